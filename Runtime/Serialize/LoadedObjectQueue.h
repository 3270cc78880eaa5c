#pragma once

#include <cstdint>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/dynamic_array.h"

// A batch of objects that arrived together (a file read on the loading thread, the managers of the
// first level, the clones of one instantiation, the components of a game object that becomes
// active), woken only once all of them exist, in six class buckets:
//   0 managers, 1 assets and other objects, 2 rigidbodies, 3 game objects and other components,
//   4 terrain data, 5 script behaviours.
// Used by one thread at a time; locks nothing but the object registry in Lock. Every wake runs on
// the main thread: an entry is looked up again by its instance ID (loading it when it is persistent
// and not in memory), so an object destroyed by an earlier entry's awake is skipped.
class LoadedObjectQueue
{
public:
    static constexpr int kBucketCount = 6;
    static constexpr int kGameObjectBucket = 3;
    static constexpr int kScriptBucket = 5;

    struct Entry
    {
        Object* object;
        int32_t instanceID;
        int32_t classID;
    };

    // Every bucket's storage under the label.
    explicit LoadedObjectQueue(MemoryLabel label);
    ~LoadedObjectQueue() { ClearAll(); }
    LoadedObjectQueue(const LoadedObjectQueue&) = delete;
    LoadedObjectQueue& operator=(const LoadedObjectQueue&) = delete;

    // The bucket of a class ID.
    static int BucketOf(int classID);

    // Capacity for at least n entries in buckets 1..5 (bucket 0 grows on demand only).
    void Reserve(size_t n);
    // Capacity for at least counts[b] entries in each bucket b: what a batch of known classes needs.
    void ReserveBuckets(const size_t (&counts)[kBucketCount]);
    // Appends {object, its instance ID, the class ID in its header} to its bucket.
    void Add(Object& object);
    // The same with the instance ID and header class ID the caller read from the object before.
    void Add(Object& object, int32_t instanceID, int32_t classID);
    // Registers every queued object with the object registry, bucket by bucket in queue order,
    // holding the object-creation lock for the whole pass (objects read off the main thread).
    void Lock();

    // Buckets 0..5, each sorted by ascending instance ID. Objects read from a file (modes 1 and 3)
    // first get their consistency check, all of them before the first awake: the game objects'
    // first, then the hierarchy part of the Transforms' (a forest results), then every other
    // object's, since those may walk the hierarchy. A component that names no game object once every
    // check has run is destroyed with one error naming its file: nothing could find its game
    // object, and scripts would meet it through searches by class.
    void AwakeAll(AwakeFromLoadMode mode);
    void AwakeBucket(int bucket, AwakeFromLoadMode mode);
    // Buckets 0..4 in the order added; bucket 5 by the scripts' execution order, equal orders by
    // descending instance ID (run-time objects: the order they were made).
    void AwakeScripts(AwakeFromLoadMode mode);

    void ClearBucket(int bucket);
    void ClearAll();

    const dynamic_array<Entry>& GetBucket(int bucket) const { return m_Buckets[bucket]; }
    size_t Size() const;

private:
    void SortBucketByInstanceID(int bucket);
    void WakeBucketInOrder(int bucket, AwakeFromLoadMode mode);
    // The checks of the game objects, then CheckGameObjectClaim and CheckHierarchyConsistency of
    // the Transforms, in the game-object bucket.
    void CheckHierarchyConsistency();
    // The check of every object of the bucket; the game objects' are left out once the hierarchy's
    // have run.
    void CheckBucketConsistency(int bucket, bool hierarchyChecked);
    void DropDetachedComponents(int bucket);

    dynamic_array<Entry> m_Buckets[kBucketCount];
};

// The awake of one object outside a queue.
void AwakeObjectAfterLoad(Object& object, AwakeFromLoadMode mode);
