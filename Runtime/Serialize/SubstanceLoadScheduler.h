#pragma once

struct LoadProgress;

// The procedural materials' work as the loading code sees it: each load operation starts a new
// load generation, and a load is complete only when the materials of its generation are linked and
// computed. The substance system implements it (Runtime/Procedural/SubstanceSystem.h); the
// SubstanceArchive class's post-initialisation installs it. Without one there is nothing to wait
// for.
class SubstanceLoadScheduler
{
public:
    // Loading thread, at the start of each load operation.
    virtual void AdvanceLoadGeneration() = 0;
    // No material of the current generation waits for a link or a computation.
    virtual bool IsLoadGenerationDone() = 0;
    // Wakes the worker and uploads finished outputs (main thread); discardRebuilds drops the
    // queued rebuilds (the loading code's shut-down).
    virtual void Update(bool discardRebuilds) = 0;
    // Until the current generation is done, advancing the progress (may be null) by each link.
    virtual void WaitForLoadGeneration(LoadProgress* progress) = 0;

protected:
    ~SubstanceLoadScheduler() = default;
};

// Null: none. The scheduler must outlive its setting.
void SetSubstanceLoadScheduler(SubstanceLoadScheduler* scheduler);
SubstanceLoadScheduler* GetSubstanceLoadScheduler();
