#include "Runtime/Serialize/LoadedObjectQueue.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Utilities/LogAssert.h"

LoadedObjectQueue::LoadedObjectQueue(MemoryLabel label)
{
    for (dynamic_array<Entry>& bucket : m_Buckets)
        bucket.set_label(label);
}

int LoadedObjectQueue::BucketOf(int classID)
{
    // The tests run in this order: the exact classes first, then the derivation tests.
    if (classID == kClassRigidbody)
        return 2;
    if (classID == kClassMonoBehaviour)
        return kScriptBucket;
    if (classID == kClassTerrainData)
        return 4;
    if (classID == kClassGameObject || IsDerivedFromClassID(classID, kClassComponent))
        return kGameObjectBucket;
    if (IsDerivedFromClassID(classID, kClassGameManager))
        return 0;
    return 1;
}

void LoadedObjectQueue::Reserve(size_t n)
{
    for (int bucket = 1; bucket < kBucketCount; ++bucket)
        m_Buckets[bucket].reserve(n);
}

void LoadedObjectQueue::ReserveBuckets(const size_t (&counts)[kBucketCount])
{
    for (int bucket = 0; bucket < kBucketCount; ++bucket)
        m_Buckets[bucket].reserve(m_Buckets[bucket].size() + counts[bucket]);
}

void LoadedObjectQueue::Add(Object& object) { Add(object, object.GetInstanceID(), object.GetHeaderClassID()); }

void LoadedObjectQueue::Add(Object& object, int32_t instanceID, int32_t classID)
{
    m_Buckets[BucketOf(classID)].push_back(Entry{&object, instanceID, classID});
}

void LoadedObjectQueue::Lock()
{
    LockObjectCreation();
    for (dynamic_array<Entry>& bucket : m_Buckets)
        for (Entry& entry : bucket)
            RegisterObjectWithClassID(entry.object);
    UnlockObjectCreation();
}

void LoadedObjectQueue::SortBucketByInstanceID(int bucket)
{
    dynamic_array<Entry>& entries = m_Buckets[bucket];
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.instanceID < b.instanceID; });
}

void LoadedObjectQueue::WakeBucketInOrder(int bucket, AwakeFromLoadMode mode)
{
    // By index: an awake may not add to this queue, but it may destroy objects queued after it.
    dynamic_array<Entry>& entries = m_Buckets[bucket];
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (Object* object = DereferencePPtr(entries[i].instanceID))
            object->AwakeAfterLoad(mode);
    }
}

namespace
{
bool IsLoadedFromFile(AwakeFromLoadMode mode) { return (int(mode) & kDidLoadFromDisk) != 0; }
}

void LoadedObjectQueue::CheckHierarchyConsistency()
{
    // The game objects' checks leave each listing only components that name it, and one Transform;
    // the Transforms' then cut every loop of fathers and every child entry its child disagrees with.
    // The other checks may walk the hierarchy: attaching a component a game object does not list
    // asks whether the game object is active and wakes the component.
    dynamic_array<Entry>& entries = m_Buckets[kGameObjectBucket];
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].classID == kClassGameObject)
            if (Object* object = DereferencePPtr(entries[i].instanceID))
                object->CheckConsistency();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].classID != kClassTransform)
            continue;
        // By the C++ class: an object registered under the class ID need not be a Transform.
        if (auto* transform = dynamic_cast<Transform*>(DereferencePPtr(entries[i].instanceID)))
        {
            transform->CheckGameObjectClaim();
            transform->CheckHierarchyConsistency();
        }
    }
}

void LoadedObjectQueue::CheckBucketConsistency(int bucket, bool hierarchyChecked)
{
    dynamic_array<Entry>& entries = m_Buckets[bucket];
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (hierarchyChecked && entries[i].classID == kClassGameObject)
            continue;
        if (Object* object = DereferencePPtr(entries[i].instanceID))
            object->CheckConsistency();
    }
}

void LoadedObjectQueue::DropDetachedComponents(int bucket)
{
    dynamic_array<Entry>& entries = m_Buckets[bucket];
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // By the object's own type, not its class ID: a class registered under a component's ID
        // need not be one.
        auto* component = dynamic_cast<Component*>(DereferencePPtr(entries[i].instanceID));
        if (component == nullptr || component->GetGameObjectPtr() != nullptr)
            continue;
        const std::string message = "The " + ObjectClassName(component) + " at " + DescribeObjectOrigin(entries[i].instanceID) + " names no game object. Dropping it.";
        LogString(message.c_str(), 0, "", __LINE__, kLogError, 0);
        // A Transform's children and father may still name it.
        if (auto* transform = dynamic_cast<Transform*>(component))
            transform->CutFromGameObjectAndHierarchy();
        DestroyObjectNow(component);
    }
}

void LoadedObjectQueue::AwakeAll(AwakeFromLoadMode mode)
{
    // Every object of the file is repaired before any wakes: an awake walks its neighbours.
    if (IsLoadedFromFile(mode))
    {
        CheckHierarchyConsistency();
        for (int bucket = 0; bucket < kBucketCount; ++bucket)
            CheckBucketConsistency(bucket, true);
        for (int bucket = 0; bucket < kBucketCount; ++bucket)
            DropDetachedComponents(bucket);
    }
    for (int bucket = 0; bucket < kBucketCount; ++bucket)
    {
        SortBucketByInstanceID(bucket);
        WakeBucketInOrder(bucket, mode);
    }
}

void LoadedObjectQueue::AwakeBucket(int bucket, AwakeFromLoadMode mode)
{
    if (IsLoadedFromFile(mode))
    {
        if (bucket == kGameObjectBucket)
            CheckHierarchyConsistency();
        CheckBucketConsistency(bucket, bucket == kGameObjectBucket);
        DropDetachedComponents(bucket);
    }
    SortBucketByInstanceID(bucket);
    WakeBucketInOrder(bucket, mode);
}

void LoadedObjectQueue::AwakeScripts(AwakeFromLoadMode mode)
{
    dynamic_array<Entry>& scripts = m_Buckets[kScriptBucket];
    std::vector<std::pair<int, Entry>> keyed;
    keyed.reserve(scripts.size());
    for (const Entry& entry : scripts)
    {
        Object* object = DereferencePPtr(entry.instanceID);
        int order = object != nullptr && object->GetHeaderClassID() == kClassMonoBehaviour ? GetScriptingHost().GetScriptExecutionOrder(object) : 0;
        keyed.push_back({order, entry});
    }
    std::sort(keyed.begin(), keyed.end(), [](const std::pair<int, Entry>& a, const std::pair<int, Entry>& b) {
        return a.first != b.first ? a.first < b.first : a.second.instanceID > b.second.instanceID;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        scripts[i] = keyed[i].second;

    for (int bucket = 0; bucket < kBucketCount; ++bucket)
        WakeBucketInOrder(bucket, mode);
}

void LoadedObjectQueue::ClearBucket(int bucket)
{
    m_Buckets[bucket].clear();
}

void LoadedObjectQueue::ClearAll()
{
    for (int bucket = 0; bucket < kBucketCount; ++bucket)
        ClearBucket(bucket);
}

size_t LoadedObjectQueue::Size() const
{
    size_t total = 0;
    for (const dynamic_array<Entry>& bucket : m_Buckets)
        total += bucket.size();
    return total;
}

void AwakeObjectAfterLoad(Object& object, AwakeFromLoadMode mode)
{
    if (IsLoadedFromFile(mode))
        object.CheckConsistency();
    object.AwakeAfterLoad(mode);
}
