#pragma once

// The one scheduler of procedural-material work. It owns the render context, the worker thread
// "VezerSubstanceThread" and the queues between the threads that ask for work (main and loading
// threads) and the worker, which links materials and computes their outputs. The main thread
// uploads finished outputs in SubstanceSystemUpdate, the first step of every frame.
//
// Lock order, outermost first: animated, link step, the materials' inputs mutex, pending inputs,
// rebuild, then current or pending link. The finished and budget locks are never held with
// another. Waits sleep 1 ms holding no lock. Only the worker touches the output map and the
// current job's outputs.

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "External/SubstanceEngine/SubstanceEngine.h"
#include "Runtime/Procedural/SubstanceInput.h"
#include "Runtime/Serialize/SubstanceLoadScheduler.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Semaphore.h"
#include "Runtime/Utilities/Thread.h"

class ProceduralMaterial;
class ProceduralTexture;
class SubstanceArchive;
struct LoadProgress;

using SubstanceOutputMap = std::map<ProceduralTexture*, SubstanceTextureResult>;

// One request to compute one material: the input changes to apply first, and the results.
struct SubstanceJob
{
    ProceduralMaterial* material = nullptr;
    std::map<std::string, SubstanceValue> inputs;
    SubstanceOutputMap outputs;
};

// ProceduralProcessorUsage.
enum ProceduralProcessorUsage
{
    kProceduralProcessorUsageOne = 0,
    kProceduralProcessorUsageHalf = 1,
    kProceduralProcessorUsageHalfNormal = 2,
    kProceduralProcessorUsageAll = 3,
};

// Budget level or cache size to bytes: 0 128 MiB, 1 256 MiB, 2 512 MiB, 3 no limit (0), others 1.
uint32_t SubstanceBudgetBytes(int level);
// The 88-byte render options for a usage and a budget.
void FillSubstanceRenderOptions(uint8_t options[kSubstanceRenderOptionsSize], int usage, int processorCount,
                                uint32_t budget);

class SubstanceSystem final : public SubstanceLoadScheduler
{
public:
    SubstanceSystem();
    ~SubstanceSystem();
    SubstanceSystem(const SubstanceSystem&) = delete;
    SubstanceSystem& operator=(const SubstanceSystem&) = delete;

    // Main thread, or the loading scheduler: wakes the worker, drops input changes no rebuild
    // followed, feeds animated materials the time, uploads up to 40 finished jobs; with
    // discardRebuilds, empties the rebuild queue and feeds no time.
    void Update(bool discardRebuilds) override;

    void QueueInput(ProceduralMaterial& material, const std::string& name, const SubstanceValue& value);
    void QueueRebuild(ProceduralMaterial& material);
    void QueueRebuildWithBudgetReset(ProceduralMaterial& material);
    void QueueLink(ProceduralMaterial& material);
    void RegisterAnimated(ProceduralMaterial& material);

    // Each returns only when the worker no longer computes what it removes.
    void RemoveMaterial(ProceduralMaterial& material);
    void RemoveTexture(ProceduralTexture& texture);
    void RemoveArchive(SubstanceArchive& archive);
    void ClearRebuildQueue();

    // All queues empty and no current job (atomic counts, any thread).
    bool IsIdle() const;
    int GetRebuildQueueSize() const { return m_RebuildCount.load(); }
    int GetPendingInputsSize() const { return m_PendingInputsCount.load(); }
    // No material of the current load generation waits anywhere.
    bool IsLoadGenerationDone() override;
    // The material is waiting for a link, queued, computed or finished.
    bool IsProcessing(ProceduralMaterial& material);
    void WaitForMaterial(ProceduralMaterial& material);
    void WaitForLoadGeneration(LoadProgress* progress) override;

    void SetProcessorUsage(int usage);
    int GetProcessorUsage() const { return m_ProcessorUsage.load(); }

    void ApplyMemoryBudget(ProceduralMaterial& material, bool high, bool raise);
    // Worker, before each computation.
    void SwitchHighBudget();
    // Worker: the current job's outputs become a copy of these (cache reads).
    void SetCurrentJobOutputs(const SubstanceOutputMap& outputs);

    int GetLoadGeneration() const { return m_LoadGeneration.load(); }
    // Loading thread, at the start of each load operation.
    void AdvanceLoadGeneration() override { m_LoadGeneration.fetch_add(1); }

    SubstanceRenderContext* GetRenderContext() const { return m_RenderContext; }
    // Worker: the outputs the current job computes, by current output identifier.
    std::map<uint32_t, ProceduralTexture*>& GetOutputMap() { return m_OutputMap; }
    // Worker: the material of the current job, or null.
    ProceduralMaterial* GetCurrentJobMaterial();

    // The render callbacks (worker, inside RunComputation).
    void OnOutputReady(SubstanceRenderHandle* handle, uint32_t outputIndex);
    void OnRaiseBudget();
    void OnInputImage(uint32_t inputIndex, const uint8_t* descriptor);

    // Runs one step of the worker's work in the calling thread (the tests' worker that never
    // sleeps); the worker thread runs the same.
    void ProcessStep();

private:
    // Signals m_Progress when a wait is on.
    void SignalProgress();
    static void* ThreadMain(void* system);
    void DeleteJob(SubstanceJob* job);
    // A job of the material in a list, or null.
    static SubstanceJob* FindJob(std::list<SubstanceJob*>& jobs, const ProceduralMaterial& material);
    void RemoveMaterials(const std::vector<ProceduralMaterial*>& materials, bool sharesData);

    SubstanceRenderContext* m_RenderContext = nullptr;
    std::map<uint32_t, ProceduralTexture*> m_OutputMap;
    std::atomic<int> m_LoadGeneration{0};
    std::list<SubstanceJob*> m_PendingInputs;
    std::list<SubstanceJob*> m_RebuildQueue;
    std::list<SubstanceJob*> m_Finished;
    std::vector<ProceduralMaterial*> m_PendingLink;
    Thread m_Thread;
    std::atomic<bool> m_Quit{false};
    Mutex m_RebuildLock;
    Mutex m_FinishedLock;
    Mutex m_CurrentLock;
    Mutex m_PendingLinkLock;
    Mutex m_PendingInputsLock;
    Mutex m_BudgetLock;
    Mutex m_LinkStepLock;
    Mutex m_AnimatedLock;
    SubstanceJob* m_CurrentJob = nullptr;
    ProceduralMaterial* m_HighBudgetMaterial = nullptr;
    std::vector<ProceduralMaterial*> m_Animated;
    std::atomic<int> m_ProcessorUsage{1};
    std::atomic<ProceduralMaterial*> m_BudgetResetMaterial{nullptr};
    std::atomic<bool> m_Waiting{false};
    // Sizes of the four queues and the current job, written under each list's lock beside the list,
    // read without locks by IsIdle.
    std::atomic<int> m_PendingLinkCount{0};
    std::atomic<int> m_PendingInputsCount{0};
    std::atomic<int> m_RebuildCount{0};
    std::atomic<int> m_FinishedCount{0};
    std::atomic<bool> m_HasCurrentJob{false};
    // Wakes the worker; drained after each wake, so that wake-ups during one busy period give one
    // pass.
    Semaphore m_Wake;
    // Signalled by the worker, while a wait is on, when a job ends and after each pass: a wait for
    // a material looks again at once instead of at its next poll.
    Semaphore m_Progress;
};

// The system, or null before the archive class's post-initialise and after its clean-up.
SubstanceSystem* GetSubstanceSystem();
void CreateSubstanceSystem();
void DestroySubstanceSystem();
// The player loop and the loading scheduler: nothing without a system.
void SubstanceSystemUpdate(SubstanceSystem* system, bool discardRebuilds);

// Sets a usage for its life and restores the one it found.
class ProcessorUsageScope
{
public:
    explicit ProcessorUsageScope(int usage);
    ~ProcessorUsageScope();
    ProcessorUsageScope(const ProcessorUsageScope&) = delete;
    ProcessorUsageScope& operator=(const ProcessorUsageScope&) = delete;

private:
    int m_Stored;
};
