/*
 * Keeps the list of live particle systems and runs their update jobs around each frame. Begin
 * prepares the active systems, hands out the collision ray budgets and starts one job per system
 * in two groups, so that the ray-tracing ones are finished before it returns. The sync waits for
 * the second group and finishes the systems; End calls it first, then sends collision messages and
 * drops the systems that are done. A system stores its own index in the list, which makes the
 * membership test and removal constant time, but the order can change when one leaves.
 */
#include "Runtime/Particles/ParticleSystem/ParticleSystemUpdate.h"

#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"
#include "Runtime/Utilities/JobScheduler.h"
#include "Runtime/Utilities/NeverDestroyed.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr size_t kInitialListCapacity = 32;

struct UpdateList
{
    // Raw pointers that the list does not own: leaving the list deletes nothing.
    dynamic_array<ParticleSystem*> systems{kMemDynamicArray};
    // -1 means that no group is open, which is also what FinishGroup leaves behind.
    JobScheduler::JobGroupID firstGroup = -1;
    JobScheduler::JobGroupID secondGroup = -1;
    bool jobsPending = false;
    float frameDelta = 0.0f;
};

// Never destroyed: a static destructor would run after the engine's memory manager has shut down
// and drop the list's block without freeing it.
UpdateList& GetList()
{
    static NeverDestroyed<UpdateList> list;
    if (list->systems.capacity() == 0)
        list->systems.reserve(kInitialListCapacity);
    return *list;
}

void* UpdateJob(void* userData)
{
    ParticleSystem& system = *static_cast<ParticleSystem*>(userData);
    ParticleSystem::Update(system, system.GetParticles(), system.GetJobDeltaTime(), false, false, system.GetRayBudget());
    return nullptr;
}

// Without a scheduler or a free group the jobs run on the main thread at once.
JobScheduler::JobGroupID OpenGroup(int count)
{
    if (count == 0 || !HasJobScheduler())
        return -1;
    return GetJobScheduler().OpenGroup(count);
}

void AddUpdateJob(JobScheduler::JobGroupID group, ParticleSystem& system)
{
    // The group test comes first because -1 can mean that there is no scheduler to ask. A job that
    // AddJob turns away runs here, before the call returns.
    if (group < 0 || !GetJobScheduler().AddJob(group, UpdateJob, &system))
        UpdateJob(&system);
}

void FinishGroup(JobScheduler::JobGroupID& group)
{
    if (group >= 0)
        GetJobScheduler().FinishGroup(group);
    group = -1;
}
} // namespace

void AddToParticleSystemUpdateList(ParticleSystem& system)
{
    if (system.GetUpdateListIndex() >= 0)
        return;
    UpdateList& list = GetList();
    system.SetUpdateListIndex(int(list.systems.size()));
    list.systems.push_back(&system);
}

void RemoveFromParticleSystemUpdateList(ParticleSystem& system)
{
    const int index = system.GetUpdateListIndex();
    if (index < 0)
        return;
    UpdateList& list = GetList();
    ParticleSystem* last = list.systems.back();
    list.systems[index] = last;
    // When the system is itself the last entry this rewrites its own index, so the -1 below has to
    // come afterwards. Removing A from [A, B, C] gives [C, B] with C at index 0.
    last->SetUpdateListIndex(index);
    list.systems.pop_back();
    system.SetUpdateListIndex(-1);
}

int GetParticleSystemUpdateListSize() { return int(GetList().systems.size()); }

// The index is not checked, and a removal can put another system at it.
ParticleSystem& GetParticleSystemInUpdateList(int index) { return *GetList().systems[index]; }

void ParticleSystemBeginUpdateAll()
{
    TimeManager* time = GetTimeManagerPtr();
    ParticleSystemBeginUpdateAll(time != nullptr ? time->GetDeltaTime() : 0.0f);
}

void ParticleSystemBeginUpdateAll(float deltaTime)
{
    UpdateList& list = GetList();
    list.frameDelta = deltaTime;
    if (deltaTime < kParticleMinFrameDelta)
        return;
    for (size_t i = 0; i < list.systems.size();)
    {
        ParticleSystem& system = *list.systems[i];
        if (!system.IsActive())
        {
            // The system moved into this slot is visited next.
            RemoveFromParticleSystemUpdateList(system);
            continue;
        }
        system.GetState().recordSubEmits = true;
        ParticleSystem::PrepareUpdate(system, deltaTime, false);
        ++i;
    }
    // Raised for an empty list too; both groups are then -1 and the sync only clears the flag.
    list.jobsPending = true;

    QualitySettings* quality = GetQualitySettingsPtr();
    // Without quality settings the shared budget is 0, yet systems of collision quality 0 still
    // trace all their particles.
    DistributeParticleRayBudget(quality != nullptr ? quality->GetCurrent().particleRaycastBudget : 0);
    // Each group is opened for a given number of jobs, so this count and the choice of group below
    // must use the same test; for an integer, > 0 and >= 1 agree.
    int tracing = 0;
    for (ParticleSystem* system : list.systems)
        tracing += system->GetRayBudget() > 0 ? 1 : 0;
    list.firstGroup = OpenGroup(tracing);
    list.secondGroup = OpenGroup(int(list.systems.size()) - tracing);
    for (ParticleSystem* system : list.systems)
    {
        // Set before the job is added, as UpdateJob reads it and may run at once on this thread.
        system->SetJobDeltaTime(deltaTime);
        AddUpdateJob(system->GetRayBudget() >= 1 ? list.firstGroup : list.secondGroup, *system);
    }
    // The main thread helps run the systems that trace rays against the world.
    FinishGroup(list.firstGroup);
}

void DistributeParticleRayBudget(int qualityBudget)
{
    constexpr int kLowQuality = 2;
    constexpr int kLowQualityPeriod = 4;
    UpdateList& list = GetList();
    auto qualifies = [](ParticleSystem& system) {
        const CollisionModule& collision = system.GetCollisionModule();
        return system.IsActive() && collision.GetEnabled() && collision.GetType() == CollisionModule::kWorld && system.m_CollisionCountdown == 0;
    };
    int shared = 0;
    for (ParticleSystem* system : list.systems)
    {
        const int quality = system->GetCollisionModule().GetQuality();
        if (quality != system->m_CollisionQualitySeen)
        {
            system->m_CollisionQualitySeen = quality;
            // A change of quality restarts the cycle. At quality 2 the countdown runs 4, 3, 2, 1,
            // 0 and rays are traced only at 0, so the first trace comes on the fifth frame; the
            // other qualities stay at 0.
            system->m_CollisionPeriod = system->m_CollisionCountdown = quality == kLowQuality ? kLowQualityPeriod : 0;
        }
        system->SetRayBudget(0);
        if (!qualifies(*system))
            continue;
        if (quality == 0)
            system->SetRayBudget(int(system->GetParticleCount()));
        else
            ++shared;
    }
    if (shared > 0)
    {
        // With a budget of 100 and particle counts of 10, 50 and 80, per is 33: the first pass
        // gives 10, 33 and 33 and leaves 24. The second pass tops up in list order, 17 to the
        // second system and the last 7 to the third, ending at 10, 50 and 40.
        const int per = std::max(0, qualityBudget / shared);
        int remaining = qualityBudget;
        for (ParticleSystem* system : list.systems)
            if (qualifies(*system) && system->GetCollisionModule().GetQuality() >= 1)
            {
                system->SetRayBudget(std::min(per, int(system->GetParticleCount())));
                remaining = std::max(0, remaining - system->GetRayBudget());
            }
        for (ParticleSystem* system : list.systems)
            if (qualifies(*system) && system->GetCollisionModule().GetQuality() >= 1)
            {
                const int extra = std::min(int(system->GetParticleCount()) - system->GetRayBudget(), remaining);
                system->SetRayBudget(system->GetRayBudget() + extra);
                remaining -= extra;
            }
    }
    // The countdown moves only after the passes above, since qualifies reads it and they must
    // agree on which systems share.
    for (ParticleSystem* system : list.systems)
        system->m_CollisionCountdown = system->m_CollisionCountdown == 0 ? system->m_CollisionPeriod : system->m_CollisionCountdown - 1;
}

void ParticleSystemSyncJobs()
{
    UpdateList& list = GetList();
    if (!list.jobsPending)
        return;
    // Only the second group can still be open: Begin has already finished the first.
    FinishGroup(list.secondGroup);
    if (list.frameDelta < kParticleMinFrameDelta)
        return;
    // Finishing may make a system leave the list (through Clear); the index tells.
    for (size_t i = 0; i < list.systems.size(); ++i)
        ParticleSystem::FinishUpdate(*list.systems[i]);
    list.jobsPending = false;
}

bool ParticleSystemJobsPending() { return GetList().jobsPending; }

void ParticleSystemEndUpdateAll()
{
    ParticleSystemSyncJobs();
    UpdateList& list = GetList();
    // Collision messages: their handlers may destroy systems, so the list is walked as a snapshot
    // of instance IDs, each resolved before its turn.
    std::vector<int> messaging;
    for (ParticleSystem* system : list.systems)
        if (system->GetCollisionModule().GetEnabled() && system->GetCollisionModule().GetCollisionMessages())
            messaging.push_back(system->GetInstanceID());
    for (int id : messaging)
    {
        // An earlier handler may have destroyed or deactivated this system.
        auto* system = DynamicObjectCast<ParticleSystem>(FindObjectByInstanceIDNoLock(id));
        if (system == nullptr || !system->IsActive())
            continue;
        system->GetState().collisionEvents.Swap();
        system->GetState().collisionEvents.SendMessages(id);
    }
    for (size_t i = 0; i < list.systems.size();)
    {
        ParticleSystem& system = *list.systems[i];
        ParticleSystemState& state = system.GetState();
        // An empty system that may still emit stays in the list.
        if (system.GetParticleCount() == 0 && state.playing && state.stopEmitting)
        {
            state.playing = false;
            RemoveFromParticleSystemUpdateList(system);
            continue;
        }
        ++i;
    }
}
