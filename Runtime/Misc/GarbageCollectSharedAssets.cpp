/*
 * Finds loaded engine objects that nothing refers to and destroys them by mark and sweep.
 * CollectUnusedAssets lists the objects, picks roots, maps instance IDs to list positions, then
 * drains a stack of marked entries whose references mark further entries; what stays unmarked is
 * deleted. The order matters: choosing roots moves entries, so the mapping that stores positions
 * comes after it, and manager and managed-heap marking needs that mapping. Script behaviours are
 * reached through replaceable hooks, which InstallUnusedAssetCollection fills in.
 */
#include "Runtime/Misc/GarbageCollectSharedAssets.h"

#include <algorithm>

#include "Platform/AbsoluteTime.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Scripting/LivenessScan.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/LoadingServices.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Options of the collector's reference pass: bits that only the classes testing them interpret.
constexpr uint32_t kCollectorRemapOptions = 0x2002000;

void NoCoroutines(Object&, std::vector<ScriptingObjectPtr>&) {}
void NothingBeforeUnload(Object&) {}

// Both pointers are called without a null test, so they start with do-nothing functions and
// SetUnusedAssetScriptHooks never stores null.
UnusedAssetScriptHooks gScriptHooks = {&NoCoroutines, &NothingBeforeUnload};

int BehaviourScriptInstanceID(Object& behaviour) { return GetScriptingHost().GetBehaviourScriptInstanceID(behaviour); }

// Nanoseconds divided by a million: 2500000 ns gives 2.5 ms.
double TicksToMilliseconds(uint64_t ticks) { return double(TicksToNanoseconds(ticks)) / 1000000.0; }

// With a null list only the count is wanted. Class and flag match those in ListObjects, so this
// number is comparable with the listed objects.
int LoadedObjectCount() { return FindAllObjectsOfClass(kClassObject, nullptr, false); }

// The managed-scan callback: each reported object is a wrapper of an engine object.
void MarkReportedWrappers(MonoObject** objects, int count, void* userData)
{
    // userData is the collector handed to liveness_begin. Managed finds go through the same
    // MarkInstanceID as native references, so both feed one mark stack.
    UnusedAssetCollector& collector = *static_cast<UnusedAssetCollector*>(userData);
    for (int i = 0; i < count; ++i)
        collector.MarkInstanceID(ManagedWrapperInstanceID(objects[i]));
}

// The managed engine-object class, when the managed side is there to scan.
MonoClass* ManagedScanFilter()
{
    // A null result makes CollectUnusedAssets run without a managed scan.
    if (GetScriptingRootDomain() == nullptr || !IsLivenessScanInstalled())
        return nullptr;
    return ClassIDToScriptClassExport(kClassObject);
}
}

void SetUnusedAssetScriptHooks(const UnusedAssetScriptHooks* hooks)
{
    // Null puts both defaults back, whereas a null member inside hooks leaves the current function
    // in place: {f, null} replaces only the coroutine hook.
    if (hooks == nullptr)
    {
        gScriptHooks = UnusedAssetScriptHooks{&NoCoroutines, &NothingBeforeUnload};
        return;
    }
    if (hooks->coroutineObjects != nullptr)
        gScriptHooks.coroutineObjects = hooks->coroutineObjects;
    if (hooks->willUnloadScriptableObject != nullptr)
        gScriptHooks.willUnloadScriptableObject = hooks->willUnloadScriptableObject;
}

namespace
{
// The script host's behaviours: the enumerators of their coroutines (kept in place by the records'
// pinned handles) and the unload notice.
void BehaviourCoroutines(Object& object, std::vector<ScriptingObjectPtr>& out)
{
    if (MonoBehaviour* behaviour = DynamicObjectCast<MonoBehaviour>(&object))
    {
        // The enumerators become extra scan roots, since a running coroutine can hold objects that
        // the behaviour's own fields don't reach.
        behaviour->GetCoroutineList().ForEach([&out](const Coroutine& coroutine) {
            if (coroutine.enumerator != nullptr)
                out.push_back(ScriptingObjectOf(coroutine.enumerator));
        });
    }
}

void BehaviourWillUnload(Object& object)
{
    if (MonoBehaviour* behaviour = DynamicObjectCast<MonoBehaviour>(&object))
        behaviour->WillUnloadScriptableObject();
}
}

void InstallUnusedAssetCollection()
{
    LoadingServices services = {};
    services.collectUnusedAssets = &CollectUnusedAssets;
    SetLoadingServices(&services);
    // A local is enough here because SetUnusedAssetScriptHooks copies the function pointers.
    const UnusedAssetScriptHooks hooks = {&BehaviourCoroutines, &BehaviourWillUnload};
    SetUnusedAssetScriptHooks(&hooks);
}

// Called for the references that TransferRemap visits. Returning the ID unchanged makes the remap
// a pure read, so the object's references stay as they were.
int32_t GenericSlowGarbageCollector::MapInstanceID(int32_t instanceID, uint32_t)
{
    m_Collector.MarkInstanceID(instanceID);
    return instanceID;
}

// Leaf objects are marked but never pushed, so their references are not followed. The match is on
// the exact class ID, not on derivation, which is why the texture classes are listed one by one.
// Adding a class that refers to other assets would let those assets be deleted while still in use.
bool UnusedAssetCollector::IsLeafClass(int classID)
{
    switch (classID)
    {
        case kClassTexture:
        case kClassTexture2D:
        case kClassMesh:
        case kClassTagManager:
        case kClassRenderTexture:
        case kClassCubemap:
        case kClassScriptMapper:
        case kClassMonoScript:
        case kClassTexture3D:
        case kClassAssetBundle:
        case kClassResourceManager:
        case kClassNetworkManager:
        case kClassPreloadData:
        case kClassWebCamTexture:
            return true;
        default:
            return false;
    }
}

void UnusedAssetCollector::ListObjects()
{
    std::vector<Object*> objects;
    FindAllObjectsOfClassAsObjects(kClassObject, &objects, false);
    m_Objects.clear();
    m_Objects.reserve(objects.size());
    for (Object* object : objects)
    {
        // One word carries the class ID in the masked bits plus the persistent and marked flags.
        // Entries start unmarked.
        uint32_t word = uint32_t(object->GetHeaderClassID()) & kClassIDMask;
        if (object->IsPersistent())
            word |= kPersistentBit;
        m_Objects.push_back(Entry{object, word});
    }
}

// Marks by position instead of by instance ID, because the mapping does not exist yet at this
// stage.
void UnusedAssetCollector::MarkRoot(size_t index)
{
    m_Objects[index].word |= kMarkedBit;
    if (!IsLeafClass(int(m_Objects[index].word & kClassIDMask)))
        m_MarkStack.push_back(uint32_t(index));
}

void UnusedAssetCollector::ChooseRoots()
{
    // The header has no increment: k advances only when an entry is kept, so an entry moved into
    // position k is examined next.
    for (size_t k = 0; k < m_Objects.size();)
    {
        Entry& entry = m_Objects[k];
        const int classID = int(entry.word & kClassIDMask);
        const bool persistent = (entry.word & kPersistentBit) != 0;
        const bool dontSave = (entry.object->GetHideFlags() & kDontSave) != 0;

        if (!persistent && (classID == kClassGameObject || classID == kClassTransform))
        {
            // Scene hierarchy: never destroyed here and no root of its own.
            entry = m_Objects.back();
            // Filling the gap from the back shifts no position below k, so the root positions
            // already on the mark stack stay valid.
            m_Objects.pop_back();
            continue;
        }

        // A non-persistent behaviour without a game object is a root only with kDontSave;
        // otherwise something must refer to it. Other non-persistent components are roots because
        // their scene game objects are not in the list to keep them. Persistent objects other than
        // asset bundles need kDontSave, so a loaded texture without it survives only by being
        // referenced.
        bool root;
        if (!persistent && classID == kClassMonoBehaviour)
            root = static_cast<Component*>(entry.object)->GetGameObjectReference().GetInstanceID() != 0 || dontSave;
        else if (!persistent && IsDerivedFromClassID(classID, kClassComponent))
            root = true;
        else if (classID == kClassAssetBundle)
            root = true;
        else
            root = dontSave;
        if (root)
            MarkRoot(k);
        ++k;
    }
}

void UnusedAssetCollector::BuildMapping()
{
    int largest = 0;
    for (const Entry& entry : m_Objects)
    {
        // Roots are left out of the mapping: they are already marked, so looking them up would
        // change nothing.
        if ((entry.word & kMarkedBit) == 0)
            largest = std::max(largest, entry.object->GetInstanceID());
    }
    m_DirectMapping.clear();
    m_HashMapping.clear();
    const bool direct = largest < kDirectMappingLimit;
    // Unmarked IDs 12, 40 and -6 give largest 40; if that is below the limit, the table gets 41
    // slots and -6 goes to the hash map. At or above the limit all of them go to the hash map.
    if (direct)
        m_DirectMapping.assign(size_t(largest) + 1, kNone);
    for (size_t index = 0; index < m_Objects.size(); ++index)
    {
        const Entry& entry = m_Objects[index];
        if ((entry.word & kMarkedBit) != 0)
            continue;
        const int instanceID = entry.object->GetInstanceID();
        if (direct && instanceID > 0)
            m_DirectMapping[size_t(instanceID)] = uint32_t(index);
        else
            m_HashMapping[instanceID] = uint32_t(index);
    }
}

// Unknown IDs are ignored, which covers roots, dropped scene objects and references to objects
// that are not loaded.
void UnusedAssetCollector::MarkInstanceID(int instanceID)
{
    if (instanceID == 0)
        return;
    uint32_t index = kNone;
    // With a direct table of 41 slots, ID 57 is known to be absent and skips the hash lookup,
    // while -6 still needs it.
    if (instanceID > 0 && size_t(instanceID) < m_DirectMapping.size())
        index = m_DirectMapping[size_t(instanceID)];
    else if (!(UsesDirectMapping() && instanceID > 0))
    {
        auto it = m_HashMapping.find(instanceID);
        if (it != m_HashMapping.end())
            index = it->second;
    }
    if (index != kNone)
        MarkEntry(index);
}

void UnusedAssetCollector::MarkEntry(size_t index)
{
    Entry& entry = m_Objects[index];
    // Setting the bit before pushing puts an entry on the stack at most once, so reference cycles
    // come to an end.
    if ((entry.word & kMarkedBit) != 0)
        return;
    entry.word |= kMarkedBit;
    if (!IsLeafClass(int(entry.word & kClassIDMask)))
        m_MarkStack.push_back(uint32_t(index));
}

void UnusedAssetCollector::MarkObjectReferences(size_t index)
{
    Object& object = *m_Objects[index].object;
    const int classID = int(m_Objects[index].word & kClassIDMask);

    // References are read as instance IDs, never resolved: marking must not load anything.
    if (classID == kClassGameObject)
    {
        for (const GameObject::ComponentPair& pair : static_cast<GameObject&>(object).GetComponentContainer())
            MarkInstanceID(pair.component.GetInstanceID());
        return;
    }
    if (classID == kClassTransform)
    {
        // Links are followed both down and up, so reaching one transform of a persistent hierarchy
        // keeps its parents, children and their game objects.
        Transform& transform = static_cast<Transform&>(object);
        MarkInstanceID(transform.GetGameObjectReference().GetInstanceID());
        for (const ImmediatePtr<Transform>& child : transform.GetChildrenInternal())
            MarkInstanceID(child.GetInstanceID());
        MarkInstanceID(transform.GetParentInternal().GetInstanceID());
        return;
    }
    // With a scan open, the managed instance is walked instead of the serialized fields, which
    // also finds references that are not serialized. Without a scan, behaviours take the generic
    // transfer below.
    if (classID == kClassMonoBehaviour && m_Liveness != nullptr)
    {
        Component& behaviour = static_cast<Component&>(object);
        MarkInstanceID(behaviour.GetGameObjectReference().GetInstanceID());
        MarkInstanceID(BehaviourScriptInstanceID(object));
        // Only an instance that exists already: nothing is created while the scan is open.
        if (ScriptingObjectPtr instance = object.GetCachedScriptingObject())
            liveness_from_root(ManagedObjectOf(instance), m_Liveness);
        std::vector<ScriptingObjectPtr> coroutines;
        gScriptHooks.coroutineObjects(object, coroutines);
        for (ScriptingObjectPtr coroutine : coroutines)
            liveness_from_root(ManagedObjectOf(coroutine), m_Liveness);
        return;
    }

    GenericSlowGarbageCollector functor(*this);
    PPtrRemapTransfer remap(kCollectorRemapOptions, false);
    remap.SetGenerateIDFunctor(&functor);
    object.TransferRemap(remap);
}

void UnusedAssetCollector::DrainMarkStack()
{
    while (!m_MarkStack.empty())
    {
        // Copy and pop first, because MarkObjectReferences pushes onto the same stack.
        const uint32_t index = m_MarkStack.back();
        m_MarkStack.pop_back();
        MarkObjectReferences(index);
    }
}

void CollectUnusedAssets(bool scanManagedHeap)
{
    const uint64_t start = GetAbsoluteTimeTicks();
    const int countBefore = LoadedObjectCount();
    UnusedAssetCollector collector(scanManagedHeap);

    const uint64_t findStart = GetAbsoluteTimeTicks();
    // Taken just before listing and compared after marking, to detect objects that were loaded or
    // lost in between.
    const int countListed = LoadedObjectCount();
    collector.ListObjects();
    collector.ChooseRoots();
    const uint64_t findTime = GetAbsoluteTimeTicks() - findStart;

    const uint64_t mappingStart = GetAbsoluteTimeTicks();
    collector.BuildMapping();
    const uint64_t mappingTime = GetAbsoluteTimeTicks() - mappingStart;

    const uint64_t markStart = GetAbsoluteTimeTicks();
    // Managers are marked by ID, so this must follow BuildMapping. Empty slots are skipped.
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        if (Object* manager = GetManagerInSlot(slot))
            collector.MarkInstanceID(manager->GetInstanceID());
    }
    bool scanFailed = false;
    // A null filter leaves scanFailed false, so deletion goes ahead on native references alone.
    MonoClass* filter = scanManagedHeap ? ManagedScanFilter() : nullptr;
    if (filter != nullptr)
    {
        collector.m_Liveness = liveness_begin(filter, int(collector.m_Objects.size()), &MarkReportedWrappers, &collector);
        scanFailed = !liveness_is_complete(collector.m_Liveness);
        liveness_from_statics(collector.m_Liveness);
    }
    // Roots, managers and script statics are all on the stack by now. The drain must finish before
    // liveness_end, since behaviours start further scans through m_Liveness.
    collector.DrainMarkStack();
    if (collector.m_Liveness != nullptr)
    {
        liveness_end(collector.m_Liveness);
        collector.m_Liveness = nullptr;
    }
    const uint64_t markTime = GetAbsoluteTimeTicks() - markStart;

    // A difference is only logged; deletion still follows.
    if (LoadedObjectCount() != countListed)
        ErrorString("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or crashes.");

    const uint64_t deleteStart = GetAbsoluteTimeTicks();
    // Without a complete managed scan, scripts may still hold any asset: nothing is deleted.
    if (!scanFailed)
    {
        // IDs are gathered before any hook runs, because a hook or a deletion may destroy listed
        // objects and leave the entries' pointers dangling.
        std::vector<int> unused;
        std::vector<int> unusedBehaviours;
        for (const UnusedAssetCollector::Entry& entry : collector.m_Objects)
        {
            if ((entry.word & UnusedAssetCollector::kMarkedBit) != 0)
                continue;
            unused.push_back(entry.object->GetInstanceID());
            if ((entry.word & UnusedAssetCollector::kClassIDMask) == uint32_t(kClassMonoBehaviour))
                unusedBehaviours.push_back(entry.object->GetInstanceID());
        }
        // Every notice is given before the first deletion and outside the creation lock, so a
        // behaviour can still reach other unused objects. The lookup skips those that an earlier
        // notice destroyed.
        for (int instanceID : unusedBehaviours)
        {
            if (Object* behaviour = FindObjectByInstanceID(instanceID))
                gScriptHooks.willUnloadScriptableObject(*behaviour);
        }
        // Each ID is resolved right before its deletion: objects already gone give nothing.
        LockObjectCreation();
        for (int instanceID : unused)
        {
            if (Object* object = FindObjectByInstanceIDNoLock(instanceID))
                DestroyObjectUnlocked(object);
        }
        UnlockObjectCreation();
    }
    const int countAfterDelete = LoadedObjectCount();
    const uint64_t deleteTime = GetAbsoluteTimeTicks() - deleteStart;

    // Runs after the deletions, so streams that served only deleted objects can be let go.
    if (PersistentManager* persistentManager = GetPersistentManagerPtr())
        persistentManager->UnloadUnusedStreams();

    const uint64_t totalTime = GetAbsoluteTimeTicks() - start;
    // The first number is a difference of counts, not a tally of deletions: 5000 before and 4200
    // after prints 800, including whatever the hooks created or destroyed.
    ConsolePrintf("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n", countBefore - countAfterDelete,
                  LoadedObjectCount());
    ConsolePrintf("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: %f ms)\n\n",
                  TicksToMilliseconds(totalTime), TicksToMilliseconds(findTime), TicksToMilliseconds(mappingTime),
                  TicksToMilliseconds(markTime), TicksToMilliseconds(deleteTime));
}
