#pragma once

#include "Runtime/Seams/Seam.h"

struct LoadProgress;

// Procedural materials (the substance system). Filled by the procedural-material subsystem when it
// is built; until then there is no substance system and nothing waits for one.
class ProceduralMaterialSeam
{
public:
    virtual ~ProceduralMaterialSeam() = default;

    // Whether the substance system exists; the other members are called only when it does.
    virtual bool HasSubstanceSystem() { return false; }
    // Per frame (flags as the player passes them) and during loads (force: finish what is queued).
    virtual void SubstanceSystemUpdate(int flags) {}
    // Loading thread: the next generation of substances belongs to the load that starts now.
    virtual void AdvanceSubstanceLoadStamp() {}
    virtual bool IsSubstanceSystemIdle() { return true; }
    // Loading thread: waits until the substances of the current stamp are generated.
    virtual void WaitForPendingSubstances(LoadProgress* progress) {}
};
