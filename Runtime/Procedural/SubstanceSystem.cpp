/*
 * Turns requests to change inputs, link or rebuild procedural materials into work for one worker
 * thread, and hands the results back to the main thread. A job carries one material's input
 * changes from the pending inputs to the rebuild queue, becomes the current job in ProcessStep,
 * and then waits in the finished list until Update uploads its textures. Materials without a
 * render handle go through the link list first. Each list has its own lock and an atomic count
 * beside it, and the system owns the jobs but not the materials. A material must therefore be
 * removed here before it is destroyed.
 */
#include "Runtime/Procedural/SubstanceSystem.h"

#include <algorithm>
#include <cstring>

#include "Platform/DeviceInfo.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Procedural/ProceduralComputation.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Runtime/Procedural/SubstanceData.h"
#include "Runtime/Procedural/SubstanceLinking.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
// Work beyond these steps waits for the next wake, which Update gives on each call while anything
// is left.
constexpr int kStepsPerWake = 40;
constexpr int kUploadsPerFrame = 40;
// A step links at most this many materials before it turns to a job, so a long link list cannot
// hold back the rebuild queue: 50 waiting materials take three steps, of 20, 20 and 10.
constexpr size_t kLinkBatch = 20;
constexpr double kPollSeconds = 0.001;

// Set after the constructor returns, although the worker already runs by then, so the callbacks
// below test it.
SubstanceSystem* gSystem = nullptr;

void* OnMalloc(size_t size, size_t alignment)
{
    // Alignments below 16 are raised to 16. The option makes a failed allocation return null,
    // which is logged and passed on to the engine.
    void* memory = LabeledAlignedAlloc(size, alignment < 16 ? 16 : alignment, kMemSubstance,
                                       kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (memory == nullptr)
        ErrorString("Could not allocate memory in OnMalloc (SubstanceSystem)");
    return memory;
}
void OnFree(void* pointer) { VEZER_FREE(kMemSubstance, pointer); }
void OnOutputReadyCallback(SubstanceRenderHandle* handle, uint32_t outputIndex)
{
    if (gSystem != nullptr)
        gSystem->OnOutputReady(handle, outputIndex);
}
void OnRaiseBudgetCallback(SubstanceRenderHandle*)
{
    if (gSystem != nullptr)
        gSystem->OnRaiseBudget();
}
void OnInputImageCallback(SubstanceRenderHandle*, void*, uint32_t inputIndex, void*, const uint8_t* descriptor)
{
    if (gSystem != nullptr)
        gSystem->OnInputImage(inputIndex, descriptor);
}
void OnIdleCallback() {}

// The engine takes one pointer type for callbacks of different signatures. The cast hides a
// mismatch from the compiler, so each function must have exactly the parameters the engine passes
// for its slot.
template<class F>
SubstanceCallback AsCallback(F function)
{
    return reinterpret_cast<SubstanceCallback>(function);
}

void FreeResults(SubstanceOutputMap& outputs)
{
    for (auto& [texture, result] : outputs)
    {
        VEZER_FREE(kMemSubstance, result.buffer);
        // Cleared because the map may outlive this call, and a later free must not see the old
        // pointer.
        result.buffer = nullptr;
    }
}

bool SharesData(const ProceduralMaterial* a, const ProceduralMaterial& b)
{
    if (a == nullptr)
        return false;
    if (a == &b)
        return true;
    // Two materials that both lack data do not count as sharing it, hence the null test before the
    // comparison.
    return a->GetData() != nullptr && a->GetData() == b.GetData();
}
} // namespace

uint32_t SubstanceBudgetBytes(int level)
{
    switch (level)
    {
    case 0: return 0x8000000u;
    case 1: return 0x10000000u;
    case 2: return 0x20000000u;
    case 3: return 0u;
    // Unknown levels must not give 0, which means no limit.
    default: return 1u;
    }
}

void FillSubstanceRenderOptions(uint8_t options[kSubstanceRenderOptionsSize], int usage, int processorCount, uint32_t budget)
{
    std::memset(options, 0, kSubstanceRenderOptionsSize);
    // At least one core stays usable: 6 processors give 3, so cores 0 to 2 pass the test below,
    // and 1 processor gives 1 rather than 0.
    const int half = std::max(1, processorCount / 2);
    for (int core = 0; core < 32; ++core)
    {
        bool usable = true;
        if (usage == kProceduralProcessorUsageHalf)
            usable = core == 0;
        else if (usage == kProceduralProcessorUsageHalfNormal)
            usable = core < half;
        options[kSubstanceRenderOptionsCores + core] = usable ? 9 : 1;
    }
    // Copied as bytes, since the option array has no alignment guarantee for a 32-bit write.
    std::memcpy(options + kSubstanceRenderOptionsBudget, &budget, sizeof(budget));
}

SubstanceSystem::SubstanceSystem()
{
    if (CreateRenderContext(&m_RenderContext, this, kSubstanceRenderVersion, 0) != 0)
    {
        ErrorString("Failed to create the substance render context");
        m_RenderContext = nullptr;
    }
    if (m_RenderContext != nullptr)
    {
        // The callbacks are in place before the worker starts, so no computation can run without
        // them.
        SetRenderCallback(m_RenderContext, kSubstanceCallbackMalloc, AsCallback(&OnMalloc));
        SetRenderCallback(m_RenderContext, kSubstanceCallbackFree, AsCallback(&OnFree));
        SetRenderCallback(m_RenderContext, kSubstanceCallbackInputImage, AsCallback(&OnInputImageCallback));
        SetRenderCallback(m_RenderContext, kSubstanceCallbackIdle, AsCallback(&OnIdleCallback));
        SetRenderCallback(m_RenderContext, kSubstanceCallbackRaiseBudget, AsCallback(&OnRaiseBudgetCallback));
        SetRenderCallback(m_RenderContext, kSubstanceCallbackOutputReady, AsCallback(&OnOutputReadyCallback));
    }
    m_Thread.SetName("VezerSubstanceThread");
    m_Thread.Start(&ThreadMain, this);
    SetProcessorUsage(kProceduralProcessorUsageHalf);
}

SubstanceSystem::~SubstanceSystem()
{
    // The flag is set before the signal, so the woken worker is sure to see it. It is read between
    // passes, not between steps, so the join may last as long as the rest of a pass.
    m_Quit.store(true);
    m_Wake.Signal();
    m_Thread.Join(true);
    // The worker computes with this context and fills these lists, so both are released after the
    // join.
    if (m_RenderContext != nullptr)
        ReleaseRenderContext(m_RenderContext);
    for (auto* list : {&m_PendingInputs, &m_RebuildQueue, &m_Finished})
    {
        for (SubstanceJob* job : *list)
            DeleteJob(job);
        list->clear();
    }
}

void* SubstanceSystem::ThreadMain(void* data)
{
    SubstanceSystem& system = *static_cast<SubstanceSystem*>(data);
    while (!system.m_Quit.load())
    {
        system.m_Wake.WaitForSignal();
        // Wake-ups that arrived while the worker was busy count as this one.
        while (system.m_Wake.TryTake())
        {
        }
        if (system.m_Quit.load())
            break;
        for (int step = 0; step < kStepsPerWake; ++step)
            system.ProcessStep();
        system.SignalProgress();
    }
    return nullptr;
}

// Frees the output buffers the job still holds as well as the job. The caller must already have
// taken it out of its list.
void SubstanceSystem::DeleteJob(SubstanceJob* job)
{
    if (job == nullptr)
        return;
    FreeResults(job->outputs);
    delete job;
}

SubstanceJob* SubstanceSystem::FindJob(std::list<SubstanceJob*>& jobs, const ProceduralMaterial& material)
{
    for (SubstanceJob* job : jobs)
        if (job->material == &material)
            return job;
    return nullptr;
}

ProceduralMaterial* SubstanceSystem::GetCurrentJobMaterial()
{
    Mutex::AutoLock lock(m_CurrentLock);
    return m_CurrentJob != nullptr ? m_CurrentJob->material : nullptr;
}

void SubstanceSystem::ProcessStep()
{
    // 1. The link step.
    if (m_PendingLinkCount.load() > 0)
    {
        // Held for the whole batch, so that RemoveMaterials cannot return while the worker still
        // has pointers to removed materials in its local copy.
        Mutex::AutoLock linkStep(m_LinkStepLock);
        std::vector<ProceduralMaterial*> batch;
        {
            Mutex::AutoLock lock(m_PendingLinkLock);
            // A copy, so that other threads can queue links while PackSubstances runs.
            batch = m_PendingLink;
        }
        if (batch.size() > kLinkBatch)
            batch.resize(kLinkBatch);
        PackSubstances(batch);
        for (ProceduralMaterial* material : batch)
        {
            if (!material->HasFlag(kProceduralBroken) &&
                (material->HasFlag(kProceduralRebuildAfterLink) || material->GetLoadingBehavior() != 0))
            {
                // Queued before the material leaves the link list, so that IsProcessing finds it
                // in one place or the other. The link lock is not held here because QueueRebuild
                // may take it itself through QueueLink.
                QueueRebuild(*material);
                m_BudgetResetMaterial.store(material);
            }
            Mutex::AutoLock lock(m_PendingLinkLock);
            // Searched again because the list was unlocked in the meantime and may have grown.
            auto at = std::find(m_PendingLink.begin(), m_PendingLink.end(), material);
            if (at != m_PendingLink.end())
            {
                m_PendingLink.erase(at);
                m_PendingLinkCount.store(int(m_PendingLink.size()));
            }
        }
    }

    // 2. The next job.
    SubstanceJob* job = nullptr;
    {
        Mutex::AutoLock lock(m_RebuildLock);
        if (m_RebuildQueue.empty())
            return;
        job = m_RebuildQueue.front();
        {
            // The job becomes current while the rebuild lock is held and before it leaves the
            // queue, so a thread that finds the queue without it can already see it as current.
            Mutex::AutoLock current(m_CurrentLock);
            m_CurrentJob = job;
            m_HasCurrentJob.store(true);
        }
        m_RebuildQueue.pop_front();
        m_RebuildCount.store(int(m_RebuildQueue.size()));
    }
    ProceduralMaterial& material = *job->material;

    // 3 to 6.
    for (const auto& [name, value] : job->inputs)
        ApplyInputValue(material, name, value);
    // Puts the budget back to the one chosen by the data's cache size, once per request.
    if (m_BudgetResetMaterial.load() == &material)
    {
        ApplyMemoryBudget(material, false, false);
        m_BudgetResetMaterial.store(nullptr);
    }
    // Emptied so that OnOutputReady cannot match an identifier left over from the previous job.
    m_OutputMap.clear();
    const bool finished = StartComputation(material, job->outputs);
    if (finished)
    {
        Mutex::AutoLock lock(m_FinishedLock);
        m_Finished.push_back(job);
        m_FinishedCount.store(int(m_Finished.size()));
    }
    {
        Mutex::AutoLock current(m_CurrentLock);
        m_CurrentJob = nullptr;
        m_HasCurrentJob.store(false);
    }
    // A job that did not finish has nothing to upload, so it skips the finished list and its
    // buffers are freed here.
    if (!finished)
        DeleteJob(job);
    SignalProgress();
}

void SubstanceSystem::SignalProgress()
{
    if (m_Waiting.load())
        m_Progress.Signal();
}

void SubstanceSystem::Update(bool discardRebuilds)
{
    if (!IsIdle())
        m_Wake.Signal();

    {
        Mutex::AutoLock lock(m_PendingInputsLock);
        // QueueRebuild takes a material's job out of this list, so what remains had no rebuild.
        // Callers must queue the rebuild before the next update or their values are lost.
        for (SubstanceJob* job : m_PendingInputs)
            DeleteJob(job);
        m_PendingInputs.clear();
        m_PendingInputsCount.store(0);
    }

    TimeManager* timeManager = GetTimeManagerPtr();
    // The wait loops call Update over and over, so animated materials get no time while a wait is
    // on.
    if (!m_Waiting.load() && !discardRebuilds && timeManager != nullptr)
    {
        const float time = float(timeManager->GetCurTime());
        Mutex::AutoLock lock(m_AnimatedLock);
        // A rebuild of an animated material never changes the list, but the copy keeps the walk safe
        // against a material that unregisters itself.
        const std::vector<ProceduralMaterial*> animated = m_Animated;
        for (ProceduralMaterial* material : animated)
            UpdateAnimation(*material, time);
    }

    for (int uploaded = 0; uploaded < kUploadsPerFrame; ++uploaded)
    {
        SubstanceJob* job = nullptr;
        {
            // The lock covers just the removal, so the worker can add finished jobs during an
            // upload.
            Mutex::AutoLock lock(m_FinishedLock);
            if (m_Finished.empty())
                break;
            job = m_Finished.front();
            m_Finished.pop_front();
            m_FinishedCount.store(int(m_Finished.size()));
        }
        // Entries without a texture or a buffer, such as an output that could not be fetched, are
        // passed over.
        for (auto& [texture, result] : job->outputs)
            if (texture != nullptr && result.buffer != nullptr)
                texture->UploadGeneratedOutput(result);
        DeleteJob(job);
    }

    if (discardRebuilds)
        ClearRebuildQueue();
}

// Merges changes so that a material has one job for many inputs: setting the same name to 0.2 and
// then 0.5 before the rebuild applies 0.5 alone. A value for a broken material is dropped. A
// material without a render handle, or one waiting for its link, takes the value directly.
void SubstanceSystem::QueueInput(ProceduralMaterial& material, const std::string& name, const SubstanceValue& value)
{
    if (material.HasFlag(kProceduralBroken))
        return;
    if (material.GetRenderHandle() == nullptr)
    {
        ApplyInputValue(material, name, value);
        return;
    }
    {
        Mutex::AutoLock lock(m_RebuildLock);
        // The job being computed has already left this queue, so its inputs are never changed
        // under the worker. A change made during the computation goes to another job.
        if (SubstanceJob* job = FindJob(m_RebuildQueue, material))
        {
            job->inputs[name] = value;
            return;
        }
    }
    {
        Mutex::AutoLock lock(m_PendingInputsLock);
        if (SubstanceJob* job = FindJob(m_PendingInputs, material))
        {
            job->inputs[name] = value;
            return;
        }
    }
    bool linking;
    {
        Mutex::AutoLock lock(m_PendingLinkLock);
        linking = std::find(m_PendingLink.begin(), m_PendingLink.end(), &material) != m_PendingLink.end();
    }
    if (linking)
    {
        ApplyInputValue(material, name, value);
        return;
    }
    auto* job = new SubstanceJob;
    job->material = &material;
    job->inputs[name] = value;
    Mutex::AutoLock lock(m_PendingInputsLock);
    m_PendingInputs.push_back(job);
    m_PendingInputsCount.store(int(m_PendingInputs.size()));
}

// Moves the material's pending inputs into the rebuild queue, or queues an empty job when there
// are none. Three QueueInput calls followed by two QueueRebuild calls give one job with three
// inputs, as the second call finds it queued. Without a render handle the material is sent to be
// linked first.
void SubstanceSystem::QueueRebuild(ProceduralMaterial& material)
{
    if (material.HasFlag(kProceduralBroken))
        return;
    if (material.GetRenderHandle() == nullptr)
    {
        // ProcessStep rebuilds materials with a non-zero loading behavior after the link anyway.
        // The others need this flag, or the request would end with the link.
        if (material.GetLoadingBehavior() == 0)
            material.AddFlags(kProceduralRebuildAfterLink);
        QueueLink(material);
        return;
    }
    // Both locks are held together, so no other thread can see the job between the two lists or
    // queue a second one. They are taken in the header's lock order.
    Mutex::AutoLock inputs(m_PendingInputsLock);
    Mutex::AutoLock lock(m_RebuildLock);
    if (FindJob(m_RebuildQueue, material) != nullptr)
        return;
    SubstanceJob* job = FindJob(m_PendingInputs, material);
    if (job != nullptr)
    {
        m_PendingInputs.remove(job);
        m_PendingInputsCount.store(int(m_PendingInputs.size()));
    }
    else
    {
        job = new SubstanceJob;
        job->material = &material;
    }
    m_RebuildQueue.push_back(job);
    m_RebuildCount.store(int(m_RebuildQueue.size()));
}

void SubstanceSystem::QueueRebuildWithBudgetReset(ProceduralMaterial& material)
{
    // Stored first, because the worker may take the job as soon as it is queued.
    m_BudgetResetMaterial.store(&material);
    QueueRebuild(material);
}

void SubstanceSystem::QueueLink(ProceduralMaterial& material)
{
    if (material.HasFlag(kProceduralBroken) || material.GetRenderHandle() != nullptr)
        return;
    SubstanceJob* pending = nullptr;
    {
        // Values waiting in a job are moved into the material itself before it is linked. The job
        // is taken out under the lock but applied after it is released, since the materials'
        // inputs mutex comes before this lock in the lock order.
        Mutex::AutoLock lock(m_PendingInputsLock);
        pending = FindJob(m_PendingInputs, material);
        if (pending != nullptr)
        {
            m_PendingInputs.remove(pending);
            m_PendingInputsCount.store(int(m_PendingInputs.size()));
        }
    }
    if (pending != nullptr)
    {
        for (const auto& [name, value] : pending->inputs)
            ApplyInputValue(material, name, value);
        DeleteJob(pending);
    }
    Mutex::AutoLock lock(m_PendingLinkLock);
    if (std::find(m_PendingLink.begin(), m_PendingLink.end(), &material) == m_PendingLink.end())
    {
        m_PendingLink.push_back(&material);
        m_PendingLinkCount.store(int(m_PendingLink.size()));
    }
}

void SubstanceSystem::RegisterAnimated(ProceduralMaterial& material)
{
    if (!material.HasFlag(kProceduralAnimated))
        return;
    Mutex::AutoLock lock(m_AnimatedLock);
    // A second entry would feed the material the time twice per update.
    if (std::find(m_Animated.begin(), m_Animated.end(), &material) == m_Animated.end())
        m_Animated.push_back(&material);
}

// Follows the path of the work from link list to finished list, so that nothing removed at one
// stage can reappear from an earlier one. It must not be called by the worker from inside a
// computation of one of these materials, as it would wait for itself.
void SubstanceSystem::RemoveMaterials(const std::vector<ProceduralMaterial*>& materials, bool sharesData)
{
    auto isRemoved = [&](const ProceduralMaterial* material) {
        return std::find(materials.begin(), materials.end(), material) != materials.end();
    };
    {
        // Waits for a running animation walk, and the link step lock below for a running link
        // batch. Both could otherwise queue new work for a removed material after its lists were
        // emptied.
        Mutex::AutoLock animated(m_AnimatedLock);
        std::erase_if(m_Animated, isRemoved);
        Mutex::AutoLock linkStep(m_LinkStepLock);
        Mutex::AutoLock lock(m_PendingLinkLock);
        std::erase_if(m_PendingLink, isRemoved);
        m_PendingLinkCount.store(int(m_PendingLink.size()));
    }
    {
        Mutex::AutoLock lock(m_PendingInputsLock);
        std::erase_if(m_PendingInputs, [&](SubstanceJob* job) {
            if (!isRemoved(job->material))
                return false;
            DeleteJob(job);
            return true;
        });
        m_PendingInputsCount.store(int(m_PendingInputs.size()));
    }
    {
        Mutex::AutoLock lock(m_RebuildLock);
        std::erase_if(m_RebuildQueue, [&](SubstanceJob* job) {
            if (!isRemoved(job->material))
                return false;
            DeleteJob(job);
            return true;
        });
        m_RebuildCount.store(int(m_RebuildQueue.size()));
    }
    // The worker may compute one of them (or a material sharing its render handle): wait, holding
    // no lock.
    for (;;)
    {
        bool busy = false;
        {
            Mutex::AutoLock lock(m_CurrentLock);
            const ProceduralMaterial* current = m_CurrentJob != nullptr ? m_CurrentJob->material : nullptr;
            for (const ProceduralMaterial* material : materials)
                if (current != nullptr && (sharesData ? SharesData(current, *material) : current == material))
                    busy = true;
        }
        if (!busy)
            break;
        Thread::SleepSeconds(kPollSeconds);
    }
    {
        // Emptied after the wait, since a job that was being computed lands here when it ends.
        Mutex::AutoLock lock(m_FinishedLock);
        std::erase_if(m_Finished, [&](SubstanceJob* job) {
            if (!isRemoved(job->material))
                return false;
            DeleteJob(job);
            return true;
        });
        m_FinishedCount.store(int(m_Finished.size()));
    }
    {
        Mutex::AutoLock lock(m_BudgetLock);
        if (isRemoved(m_HighBudgetMaterial))
            m_HighBudgetMaterial = nullptr;
    }
    ProceduralMaterial* reset = m_BudgetResetMaterial.load();
    // Exchanged only if the value is still the one read above, so a request stored by another
    // thread in between is kept.
    if (isRemoved(reset))
        m_BudgetResetMaterial.compare_exchange_strong(reset, nullptr);
}

void SubstanceSystem::RemoveMaterial(ProceduralMaterial& material) { RemoveMaterials({&material}, true); }

// Jobs key their outputs by texture pointer, so all work of the texture's material is removed, not
// just this output. A texture without a material has nothing queued.
void SubstanceSystem::RemoveTexture(ProceduralTexture& texture)
{
    if (ProceduralMaterial* material = texture.GetMaterial())
        RemoveMaterial(*material);
}

void SubstanceSystem::RemoveArchive(SubstanceArchive& archive)
{
    std::vector<Object*> objects;
    FindAllObjectsOfClassAsObjects(kClassProceduralMaterial, &objects, false);
    std::vector<ProceduralMaterial*> materials;
    for (Object* object : objects)
        if (auto* material = static_cast<ProceduralMaterial*>(object); material->GetPackage() == &archive)
            materials.push_back(material);
    if (!materials.empty())
        RemoveMaterials(materials, false);
}

void SubstanceSystem::ClearRebuildQueue()
{
    // The input changes held by these jobs are lost with them. A job already being computed is no
    // longer in this queue and runs on.
    Mutex::AutoLock lock(m_RebuildLock);
    for (SubstanceJob* job : m_RebuildQueue)
        DeleteJob(job);
    m_RebuildQueue.clear();
    m_RebuildCount.store(0);
}

bool SubstanceSystem::IsIdle() const
{
    return m_PendingLinkCount.load() == 0 && m_PendingInputsCount.load() == 0 && m_RebuildCount.load() == 0 &&
           m_FinishedCount.load() == 0 && !m_HasCurrentJob.load();
}

// Looks only at materials whose generation equals the one read at the start: with generation 5, a
// queued material of generation 4 does not hold up the wait.
bool SubstanceSystem::IsLoadGenerationDone()
{
    const int generation = m_LoadGeneration.load();
    auto ofGeneration = [generation](const ProceduralMaterial* material) {
        return material != nullptr && material->GetMaterialLoadGeneration() == generation;
    };
    auto anyJob = [&](const std::list<SubstanceJob*>& jobs) {
        return std::any_of(jobs.begin(), jobs.end(), [&](const SubstanceJob* job) { return ofGeneration(job->material); });
    };
    {
        Mutex::AutoLock lock(m_PendingLinkLock);
        if (std::any_of(m_PendingLink.begin(), m_PendingLink.end(), ofGeneration))
            return false;
    }
    {
        Mutex::AutoLock lock(m_PendingInputsLock);
        if (anyJob(m_PendingInputs))
            return false;
    }
    {
        Mutex::AutoLock lock(m_RebuildLock);
        if (anyJob(m_RebuildQueue))
            return false;
    }
    {
        Mutex::AutoLock lock(m_FinishedLock);
        if (anyJob(m_Finished))
            return false;
    }
    Mutex::AutoLock lock(m_CurrentLock);
    return !(m_CurrentJob != nullptr && ofGeneration(m_CurrentJob->material));
}

// Looks in the order the work moves, and each move enters the new stage before it leaves the old
// one, so a material that advances between two checks is met at a later one. Pending inputs do not
// count, because nothing computes them until a rebuild is queued.
bool SubstanceSystem::IsProcessing(ProceduralMaterial& material)
{
    {
        Mutex::AutoLock lock(m_PendingLinkLock);
        if (std::find(m_PendingLink.begin(), m_PendingLink.end(), &material) != m_PendingLink.end())
            return true;
    }
    {
        Mutex::AutoLock lock(m_RebuildLock);
        if (FindJob(m_RebuildQueue, material) != nullptr)
            return true;
    }
    {
        Mutex::AutoLock lock(m_CurrentLock);
        if (m_CurrentJob != nullptr && m_CurrentJob->material == &material)
            return true;
    }
    Mutex::AutoLock lock(m_FinishedLock);
    return FindJob(m_Finished, material) != nullptr;
}

// On the main thread the loop runs Update itself, which wakes the worker and uploads finished
// jobs. Any other thread relies on the main thread for both, and would wait on if no updates came.
void SubstanceSystem::WaitForMaterial(ProceduralMaterial& material)
{
    m_Waiting.store(true);
    while (IsProcessing(material))
    {
        if (CurrentThread::IsMainThread())
            Update(false);
        // Asked again because Update may just have uploaded the job, and then there is nothing
        // left to sleep for.
        if (IsProcessing(material))
            m_Progress.WaitForSignal(kPollSeconds);
    }
    m_Waiting.store(false);
    // Leftover signals are drained, or the next wait would wake at once for progress already seen.
    while (m_Progress.TryTake())
    {
    }
}

void SubstanceSystem::WaitForLoadGeneration(LoadProgress* progress)
{
    m_Waiting.store(true);
    int pending = m_PendingLinkCount.load();
    // The total grows by the links waiting now, and each pass advances by the fall in their
    // number: 10 at the start and 7 at the next look advance it by 3.
    if (progress != nullptr)
        progress->total += float(pending);
    while (!IsLoadGenerationDone())
    {
        if (CurrentThread::IsMainThread())
            Update(false);
        if (progress != nullptr)
        {
            const int now = m_PendingLinkCount.load();
            progress->Advance(float(pending - now));
            pending = now;
        }
        // The worker may sleep with work queued when no update signals it.
        m_Wake.Signal();
        Thread::SleepSeconds(kPollSeconds);
    }
    m_Waiting.store(false);
}

// The priority changes at once, but the usage reaches the render options with the next
// ApplyMemoryBudget.
void SubstanceSystem::SetProcessorUsage(int usage)
{
    m_ProcessorUsage.store(usage);
    m_Thread.ApplyPriority(usage == kProceduralProcessorUsageHalfNormal || usage == kProceduralProcessorUsageAll
                               ? kNormalPriority
                               : kLowPriority);
}

// Sends the engine a budget taken from the data's budget level when high is set, and from its
// cache size otherwise. A raise first moves the level up by one and keeps it there: level 1
// becomes 2, which gives 512 MiB. The level is stored in the data, so materials that share the
// data share it too.
void SubstanceSystem::ApplyMemoryBudget(ProceduralMaterial& material, bool high, bool raise)
{
    SubstanceData* data = material.GetData();
    if (data == nullptr || data->renderHandle == nullptr)
        return;
    if (raise)
        data->budgetLevel += 1;
    uint32_t budget;
    // A level outside 0 to 3 falls back to that of 0, 128 MiB, instead of the 1 byte given for
    // unknown levels.
    if (high)
        budget = data->budgetLevel >= 0 && data->budgetLevel <= 3 ? SubstanceBudgetBytes(data->budgetLevel) : SubstanceBudgetBytes(0);
    else
        budget = SubstanceBudgetBytes(data->cacheSize);
    uint8_t options[kSubstanceRenderOptionsSize];
    FillSubstanceRenderOptions(options, m_ProcessorUsage.load(), GetProcessorCount(), budget);
    if (SetRenderOptions(data->renderHandle, 0, options, nullptr, 0) != 0)
        ErrorStringObject("Failed to set substance memory budget", material.GetInstanceID());
    // A raise comes from a callback inside RunComputation, so it must not start another run there.
    if (!raise && RunComputation(data->renderHandle, 0) != 0)
        ErrorStringObject("Failed to update substance memory budget", material.GetInstanceID());
}

void SubstanceSystem::SwitchHighBudget()
{
    ProceduralMaterial* current = GetCurrentJobMaterial();
    Mutex::AutoLock lock(m_BudgetLock);
    if (m_HighBudgetMaterial != nullptr && current != nullptr &&
        m_HighBudgetMaterial->GetRenderHandle() != current->GetRenderHandle())
        ApplyMemoryBudget(*m_HighBudgetMaterial, true, false);
    m_HighBudgetMaterial = current;
    if (current != nullptr)
        ApplyMemoryBudget(*current, true, false);
}

void SubstanceSystem::SetCurrentJobOutputs(const SubstanceOutputMap& outputs)
{
    Mutex::AutoLock lock(m_CurrentLock);
    if (m_CurrentJob == nullptr)
        return;
    // Freed before the assignment, which would otherwise drop the last pointers to these buffers.
    FreeResults(m_CurrentJob->outputs);
    m_CurrentJob->outputs = outputs;
}

// Copies one computed output into the current job. The identifier is looked up in the output map,
// and an output the job did not ask for is ignored.
void SubstanceSystem::OnOutputReady(SubstanceRenderHandle* handle, uint32_t outputIndex)
{
    SubstanceOutputDescription description;
    if (DescribeOutput(handle, outputIndex, &description) != 0)
        return;
    auto found = m_OutputMap.find(description.identifier);
    if (found == m_OutputMap.end())
        return;
    ProceduralTexture* texture = found->second;
    SubstanceJob* job;
    {
        Mutex::AutoLock lock(m_CurrentLock);
        job = m_CurrentJob;
    }
    if (job == nullptr)
        return;
    SubstanceTextureResult& slot = job->outputs[texture];
    // An output may arrive twice in one job, so the earlier buffer is freed. The slot is then
    // reset, so that a failed fetch does not leave the freed pointer for DeleteJob to free again.
    VEZER_FREE(kMemSubstance, slot.buffer);
    slot = SubstanceTextureResult();
    if (FetchOutputs(job->material->GetRenderHandle(), kSubstanceFetchFlag, texture->GetCurrentIdentifier(), 1, &slot) != 0)
        ErrorStringObject("Failed to retrieve substance texture data", job->material->GetInstanceID());
}

void SubstanceSystem::OnRaiseBudget()
{
    ProceduralMaterial* material = GetCurrentJobMaterial();
    // Level 3 has no limit, so there is nothing to raise. From level 0, three calls reach it and
    // further ones do nothing.
    if (material != nullptr && material->GetData() != nullptr && material->GetData()->budgetLevel != 3)
        ApplyMemoryBudget(*material, true, true);
}

void SubstanceSystem::OnInputImage(uint32_t inputIndex, const uint8_t* descriptor)
{
    if (ProceduralMaterial* material = GetCurrentJobMaterial())
        ApplyTextureInput(*material, inputIndex, descriptor);
}

SubstanceSystem* GetSubstanceSystem() { return gSystem; }

void CreateSubstanceSystem()
{
    if (gSystem != nullptr)
        return;
    gSystem = new SubstanceSystem;
    SetSubstanceLoadScheduler(gSystem);
}

void DestroySubstanceSystem()
{
    // Cleared only if it is still this system, so another scheduler set since then stays.
    if (GetSubstanceLoadScheduler() == gSystem)
        SetSubstanceLoadScheduler(nullptr);
    // The pointer stays set during the delete, because a computation may still be running and
    // calling back until the destructor has joined the worker.
    delete gSystem;
    gSystem = nullptr;
}

void SubstanceSystemUpdate(SubstanceSystem* system, bool discardRebuilds)
{
    if (system != nullptr)
        system->Update(discardRebuilds);
}

ProcessorUsageScope::ProcessorUsageScope(int usage)
{
    SubstanceSystem* system = GetSubstanceSystem();
    // Without a system the default of the constructor is kept, so a system created during the
    // scope ends up with its usual usage.
    m_Stored = system != nullptr ? system->GetProcessorUsage() : kProceduralProcessorUsageHalf;
    if (system != nullptr)
        system->SetProcessorUsage(usage);
}

ProcessorUsageScope::~ProcessorUsageScope()
{
    // Fetched again, because the system may have been destroyed or created during the scope.
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->SetProcessorUsage(m_Stored);
}
