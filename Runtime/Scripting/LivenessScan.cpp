/*
 * Finds the managed objects reachable from static fields or from a given root and reports those
 * matching a class filter. InstallLivenessScan hooks the runtime's profiler, and from then on the
 * static storage of classes is recorded in a region table. Beginning a scan forces a full
 * collection, during which callbacks gather static slots and walk the heap into a Capture while
 * threads are stopped. TakeSnapshot then turns that into an address-sorted graph in LivenessState,
 * with references held as node indices. Each scan follows the graph from its starting nodes and
 * hands new matches to the callback in batches, until liveness_end frees the state.
 */
#include "Runtime/Scripting/LivenessScan.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include <mono/metadata/profiler.h>

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Mutex.h"

namespace
{
// ---------------------------------------------------------------------------------------------
// Memory for the code that runs while the world is stopped. A stopped thread may hold the C
// library's allocator lock, so that code takes memory straight from the kernel.

template<class T>
class MappedArray
{
public:
    MappedArray() = default;
    ~MappedArray() { Release(); }
    MappedArray(const MappedArray&) = delete;
    MappedArray& operator=(const MappedArray&) = delete;

    // Grows by mapping a new block, copying the used part and unmapping the old one, so pointers
    // and references into the array are invalid after a successful growth. On failure the old
    // contents stay untouched.
    bool Reserve(size_t capacity)
    {
        if (capacity <= m_Capacity)
            return true;
        const size_t bytes = RoundToPages(capacity * sizeof(T));
        // Without reserved swap, untouched pages cost next to nothing, which is what makes the
        // generous estimates in TakeSnapshot affordable.
        void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (memory == MAP_FAILED)
            return false;
        if (m_Size != 0)
            std::memcpy(memory, m_Data, m_Size * sizeof(T));
        Unmap();
        m_Data = static_cast<T*>(memory);
        m_Capacity = bytes / sizeof(T);
        return true;
    }
    // Growth starts at 1024 elements and doubles from there. False means the value was not stored.
    bool Push(const T& value)
    {
        if (m_Size == m_Capacity && !Reserve(m_Capacity < 1024 ? 1024 : m_Capacity * 2))
            return false;
        m_Data[m_Size++] = value;
        return true;
    }
    void Clear() { m_Size = 0; }
    void Release()
    {
        Unmap();
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    T* Data() { return m_Data; }
    size_t Size() const { return m_Size; }
    T& operator[](size_t index) { return m_Data[index]; }
    // Needs at least one element; callers test Size first.
    T& Back() { return m_Data[m_Size - 1]; }

private:
    static size_t RoundToPages(size_t bytes)
    {
        const size_t page = 4096;
        return (bytes + page - 1) / page * page;
    }
    // The mapped length is recovered from the capacity: what the division in Reserve cuts off is
    // smaller than one element, so rounding up restores it. For a 24-byte element, one page gives
    // 170 elements, 4080 bytes, which rounds back to 4096.
    void Unmap()
    {
        if (m_Data != nullptr)
            munmap(m_Data, RoundToPages(m_Capacity * sizeof(T)));
    }

    T* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};

// ---------------------------------------------------------------------------------------------
// Static-field storage. The runtime registers each class's static storage as a root keyed by the
// class's vtable when the vtable is made (any thread); the table follows those registrations.

struct StaticRegion
{
    uintptr_t start;
    // One past the last byte, so the range is half open.
    uintptr_t end;
    MonoVTable* vtable;
};

struct RegionTable
{
    Mutex mutex;
    std::map<uintptr_t, StaticRegion> regions;
};

MonoProfilerHandle gProfiler = nullptr;
RegionTable* gRegionTable = nullptr;

void OnRootRegistered(MonoProfiler*, const mono_byte* start, uintptr_t size, MonoGCRootSource source, const void* key, const char*)
{
    if (source != MONO_ROOT_SOURCE_STATIC || start == nullptr || key == nullptr)
        return;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(start);
    Mutex::AutoLock lock(gRegionTable->mutex);
    // Keyed by start address, which keeps the map in the order InStaticRegion needs and lets a new
    // registration at the same address replace the old entry.
    gRegionTable->regions[begin] = StaticRegion{begin, begin + size, static_cast<MonoVTable*>(const_cast<void*>(key))};
}

void OnRootUnregistered(MonoProfiler*, const mono_byte* start)
{
    Mutex::AutoLock lock(gRegionTable->mutex);
    // This is told of roots of other kinds too; erasing an address that was never recorded does
    // nothing.
    gRegionTable->regions.erase(reinterpret_cast<uintptr_t>(start));
}

// ---------------------------------------------------------------------------------------------
// The snapshot.

struct SnapshotNode
{
    MonoObject* object;
    MonoClass* klass;
    uint32_t firstRef;   // into the reference list; after sorting, into the resolved list
    uint32_t refCount;
    uint8_t matches;     // of the filter class or derived from it
};

constexpr uint32_t kNoNode = 0xFFFFFFFFu;
// CachedMatch masks with this size minus one, which covers every slot only for a power of two.
constexpr size_t kClassCacheSize = 4096;  // a power of two

// What one armed collection fills, from the runtime's callbacks with the world stopped. Everything
// it touches there is allocated before the collection or mapped from the kernel.
struct Capture
{
    std::thread::id thread;
    MonoClass* filter = nullptr;
    MonoClass* stringClass = nullptr;  // strings hold no references and are never reported
    std::vector<StaticRegion> regions;  // sorted by start; script classes of the current domain only
    std::vector<std::pair<MonoClass*, uint8_t>> classCache;
    MappedArray<uintptr_t> staticSlots;
    MappedArray<SnapshotNode> nodes;
    MappedArray<MonoObject*> refs;
    MappedArray<MonoObject*> staticObjects;
    bool taken = false;
    // Set when a list could not grow and not cleared again, so a partial snapshot is thrown away
    // as a whole.
    bool failed = false;
};

// Points to a local of TakeSnapshot and is set only around its forced collection; the callbacks do
// nothing while it is null.
Capture* gArmedCapture = nullptr;

bool ClassMatchesFilter(MonoClass* klass, MonoClass* filter)
{
    if (filter == nullptr)
        return true;
    // The class chain only: interfaces do not count. Pure reads of class data.
    for (MonoClass* current = klass; current != nullptr; current = mono_class_get_parent(current))
    {
        if (current == filter)
            return true;
    }
    return false;
}

// A direct-mapped cache: a class landing on an occupied slot replaces the entry, which costs a
// repeated parent walk but gives no wrong answer. A class at 0x12340 shifts to 0x1234 and is
// masked to 0x234, slot 564.
bool CachedMatch(Capture& capture, MonoClass* klass)
{
    const size_t slot = (reinterpret_cast<uintptr_t>(klass) >> 4) & (kClassCacheSize - 1);
    std::pair<MonoClass*, uint8_t>& entry = capture.classCache[slot];
    if (entry.first != klass)
        entry = std::make_pair(klass, uint8_t(ClassMatchesFilter(klass, capture.filter) ? 1 : 0));
    return entry.second != 0;
}

// Takes the last region starting at or before the address and tests its end. With regions 100 to
// 200 and 300 to 400, address 250 selects the first and fails, as 250 is not below 200.
bool InStaticRegion(const Capture& capture, uintptr_t address)
{
    auto it = std::upper_bound(capture.regions.begin(), capture.regions.end(), address,
                               [](uintptr_t value, const StaticRegion& region) { return value < region.start; });
    if (it == capture.regions.begin())
        return false;
    --it;
    return address >= it->start && address < it->end;
}

// Keeps the addresses of the slots rather than the objects in them, because the collection may
// still move those objects. The slots are read once it has finished.
void OnGCRoots(MonoProfiler*, uint64_t count, const mono_byte* const* addresses, MonoObject* const*)
{
    Capture* capture = gArmedCapture;
    if (capture == nullptr)
        return;
    for (uint64_t i = 0; i < count; ++i)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(addresses[i]);
        if (InStaticRegion(*capture, address) && !capture->staticSlots.Push(address))
            capture->failed = true;
    }
}

int OnHeapObject(MonoObject* object, MonoClass* klass, uintptr_t, uintptr_t count, MonoObject** refs, uintptr_t*, void* data)
{
    Capture& capture = *static_cast<Capture*>(data);
    // An object with many references comes in several calls, one after the other.
    const bool continued = capture.nodes.Size() != 0 && capture.nodes.Back().object == object;
    if (!continued)
    {
        if (klass == capture.stringClass)
            return 0;
        const bool matches = CachedMatch(capture, klass);
        // An object with no references that does not match can neither be reported nor lead
        // anywhere, so it gets no node; references to it later resolve to kNoNode.
        if (count == 0 && !matches)
            return 0;
        if (!capture.nodes.Push(SnapshotNode{object, klass, uint32_t(capture.refs.Size()), 0, uint8_t(matches ? 1 : 0)}))
        {
            capture.failed = true;
            return 0;
        }
    }
    // This reference stays valid through the loop because only the reference list can grow there,
    // not the node list.
    SnapshotNode& node = capture.nodes.Back();
    for (uintptr_t i = 0; i < count; ++i)
    {
        if (refs[i] == nullptr)
            continue;
        if (!capture.refs.Push(refs[i]))
        {
            capture.failed = true;
            return 0;
        }
        // Counted after the push and not for nulls, so refCount is the number of entries really
        // stored.
        ++node.refCount;
    }
    return 0;
}

void OnGCEvent(MonoProfiler*, MonoProfilerGCEvent event, uint32_t, mono_bool)
{
    Capture* capture = gArmedCapture;
    if (capture == nullptr || std::this_thread::get_id() != capture->thread)
        return;
    if (event == MONO_GC_EVENT_START)
    {
        // If more than one collection runs while armed, only the slots of the latest remain.
        capture->staticSlots.Clear();
    }
    else if (event == MONO_GC_EVENT_PRE_START_WORLD)
    {
        // After the collection, before any thread runs again: every object sits where the
        // snapshot records it, and the static slots hold the moved addresses.
        capture->nodes.Clear();
        capture->refs.Clear();
        capture->staticObjects.Clear();
        mono_gc_walk_heap(0, &OnHeapObject, capture);
        for (size_t i = 0; i < capture->staticSlots.Size(); ++i)
        {
            MonoObject* target = *reinterpret_cast<MonoObject* const*>(capture->staticSlots[i]);
            if (target != nullptr && !capture->staticObjects.Push(target))
                capture->failed = true;
        }
        capture->taken = true;
    }
}

// The sum rises with a minor or a major collection, so comparing it with a stored value shows
// whether either has happened.
int CollectionCount()
{
    return mono_gc_collection_count(0) + mono_gc_collection_count(mono_gc_max_generation());
}
}

// ---------------------------------------------------------------------------------------------

struct LivenessState
{
    MonoClass* filter = nullptr;
    LivenessReportCallback callback = nullptr;
    void* userData = nullptr;
    size_t expected = 1000;

    bool complete = false;
    int collectionCount = 0;
    std::vector<SnapshotNode> nodes;      // sorted by object address
    std::vector<uint32_t> refNodes;       // node index of each reference, kNoNode for none
    std::vector<uint32_t> staticNodes;    // node index of each object a static field holds

    // Kept between scans of one state, so an object found by an earlier scan is not reported again
    // by a later one unless a new snapshot was taken in between.
    std::vector<uint8_t> visited;         // per node
    std::vector<uint32_t> reported;       // matching nodes in visiting order
    // Index in reported where the current scan's own matches begin.
    size_t reportStart = 0;
    std::vector<uint32_t> queue;
};

namespace
{
// Binary search, valid only once the nodes are sorted by address. Strings and other objects left
// out of the snapshot give kNoNode.
uint32_t FindNode(const LivenessState& state, MonoObject* object)
{
    auto it = std::lower_bound(state.nodes.begin(), state.nodes.end(), object,
                               [](const SnapshotNode& node, MonoObject* value) { return std::less<MonoObject*>()(node.object, value); });
    return it != state.nodes.end() && it->object == object ? uint32_t(it - state.nodes.begin()) : kNoNode;
}

void TakeSnapshot(LivenessState& state)
{
    // Everything is reset first, so a failure below leaves an empty, incomplete state instead of a
    // mix with the previous snapshot.
    state.complete = false;
    state.nodes.clear();
    state.refNodes.clear();
    state.staticNodes.clear();
    state.visited.clear();
    state.reported.clear();
    state.reportStart = 0;
    state.queue.clear();

    Capture capture;
    capture.thread = std::this_thread::get_id();
    capture.filter = state.filter;
    capture.stringClass = mono_get_string_class();
    capture.classCache.assign(kClassCacheSize, std::make_pair(nullptr, uint8_t(0)));
    if (gRegionTable != nullptr)
    {
        MonoDomain* domain = mono_domain_get();
        MonoImage* corlib = mono_get_corlib();
        // The regions are copied so that the callbacks can search them without this mutex, which a
        // stopped thread might be holding. Map order leaves the copy sorted by start.
        Mutex::AutoLock lock(gRegionTable->mutex);
        capture.regions.reserve(gRegionTable->regions.size());
        for (const auto& entry : gRegionTable->regions)
        {
            MonoVTable* vtable = entry.second.vtable;
            MonoClass* klass = mono_vtable_class(vtable);
            if (mono_vtable_domain(vtable) == domain && klass != nullptr && mono_class_get_image(klass) != corlib)
                capture.regions.push_back(entry.second);
        }
    }
    // Room for the whole heap at the smallest object size, reserved (not committed) up front so
    // that the walk rarely has to grow its lists.
    const size_t estimate = size_t(std::max<int64_t>(mono_gc_get_used_size(), 0)) / 32 + state.expected * 4;
    if (!capture.nodes.Reserve(estimate) || !capture.refs.Reserve(estimate * 2) || !capture.staticSlots.Reserve(4096) ||
        !capture.staticObjects.Reserve(4096))
        capture.failed = true;

    if (gProfiler != nullptr && !capture.failed)
    {
        // Armed before the callbacks are set and disarmed after they are removed, so they never
        // see a capture that is not ready.
        gArmedCapture = &capture;
        mono_profiler_set_gc_roots_callback(gProfiler, &OnGCRoots);
        mono_profiler_set_gc_event_callback(gProfiler, &OnGCEvent);
        mono_gc_collect(mono_gc_max_generation());
        mono_profiler_set_gc_event_callback(gProfiler, nullptr);
        mono_profiler_set_gc_roots_callback(gProfiler, nullptr);
        gArmedCapture = nullptr;
    }
    // Read after the forced collection, so that the snapshot's own collection does not make it
    // look outdated.
    state.collectionCount = CollectionCount();

    if (!capture.taken || capture.failed)
    {
        ErrorString("The managed heap could not be scanned: the collection's heap walk did not complete.");
        return;
    }

    state.nodes.assign(capture.nodes.Data(), capture.nodes.Data() + capture.nodes.Size());
    std::sort(state.nodes.begin(), state.nodes.end(),
              [](const SnapshotNode& a, const SnapshotNode& b) { return std::less<MonoObject*>()(a.object, b.object); });
    state.refNodes.resize(capture.refs.Size());
    // Sorting moves the nodes but not their references, so the runs are rewritten in node order.
    // If A had entries 0 to 1 and B entries 2 to 4, and B sorts first, B now starts at 0 and A at
    // 3.
    uint32_t next = 0;
    for (SnapshotNode& node : state.nodes)
    {
        const uint32_t first = node.firstRef;
        node.firstRef = next;
        for (uint32_t i = 0; i < node.refCount; ++i)
            state.refNodes[next++] = FindNode(state, capture.refs[first + i]);
    }
    state.staticNodes.reserve(capture.staticObjects.Size());
    for (size_t i = 0; i < capture.staticObjects.Size(); ++i)
    {
        const uint32_t index = FindNode(state, capture.staticObjects[i]);
        if (index != kNoNode)
            state.staticNodes.push_back(index);
    }
    state.visited.assign(state.nodes.size(), 0);
    state.reported.reserve(state.expected * 4);
    state.queue.reserve(state.expected);
    state.complete = true;
}

// Before a scan: a collection since the snapshot may have moved objects, so take a new one.
void EnsureCurrentSnapshot(LivenessState& state)
{
    // A snapshot that failed is not retried here; the state stays incomplete and its scans report
    // nothing.
    if (state.complete && state.collectionCount != CollectionCount())
        TakeSnapshot(state);
}

// Nodes are marked when queued, not when processed, so shared objects are added once and cycles
// end.
void AddNode(LivenessState& state, uint32_t index)
{
    if (index == kNoNode || state.visited[index] != 0)
        return;
    state.visited[index] = 1;
    const SnapshotNode& node = state.nodes[index];
    if (node.matches)
        state.reported.push_back(index);
    if (node.refCount != 0)
        state.queue.push_back(index);
}

// Takes from the back, so the walk is depth first. An explicit list also keeps long reference
// chains from using up the call stack.
void ProcessQueue(LivenessState& state)
{
    while (!state.queue.empty())
    {
        const uint32_t index = state.queue.back();
        state.queue.pop_back();
        const SnapshotNode& node = state.nodes[index];
        for (uint32_t i = 0; i < node.refCount; ++i)
            AddNode(state, state.refNodes[node.firstRef + i]);
    }
}

void Report(LivenessState& state)
{
    MonoObject* batch[kLivenessReportBatch];
    int count = 0;
    for (size_t i = state.reportStart; i < state.reported.size(); ++i)
    {
        batch[count++] = state.nodes[state.reported[i]].object;
        if (count == kLivenessReportBatch)
        {
            state.callback(batch, count, state.userData);
            count = 0;
        }
    }
    // Sends the last, partly filled batch; an exact multiple of the batch size causes no extra
    // empty call.
    if (count != 0)
        state.callback(batch, count, state.userData);
    state.reportStart = state.reported.size();
}
}

// Regions are recorded only from this call on, so it has to run before the classes whose statics
// matter get their storage. A second call does nothing.
void InstallLivenessScan()
{
    if (gProfiler != nullptr)
        return;
    // Created before the callbacks are set, since they use the table without a null check.
    gRegionTable = VEZER_NEW(RegionTable, kMemMono)();
    gProfiler = mono_profiler_create(nullptr);
    mono_profiler_set_gc_root_register_callback(gProfiler, &OnRootRegistered);
    mono_profiler_set_gc_root_unregister_callback(gProfiler, &OnRootUnregistered);
}

bool IsLivenessScanInstalled() { return gProfiler != nullptr; }

// A null filter matches everything but strings. The state is returned even if the snapshot failed,
// so check liveness_is_complete, and release it with liveness_end in either case.
LivenessState* liveness_begin(MonoClass* filter, int expectedCount, LivenessReportCallback callback, void* userData)
{
    LivenessState* state = VEZER_NEW(LivenessState, kMemMono)();
    state->filter = filter;
    state->callback = callback;
    state->userData = userData;
    state->expected = size_t(std::max(expectedCount, 1000));
    TakeSnapshot(*state);
    return state;
}

void liveness_from_statics(LivenessState* state)
{
    EnsureCurrentSnapshot(*state);
    if (!state->complete)
        return;
    // Must follow EnsureCurrentSnapshot, which may empty the reported list.
    state->reportStart = state->reported.size();
    state->queue.clear();
    for (uint32_t index : state->staticNodes)
        AddNode(*state, index);
    ProcessQueue(*state);
    Report(*state);
}

void liveness_from_root(MonoObject* root, LivenessState* state)
{
    EnsureCurrentSnapshot(*state);
    if (!state->complete || root == nullptr)
        return;
    state->reportStart = state->reported.size();
    state->queue.clear();
    // The root is followed without being recorded itself.
    const uint32_t index = FindNode(*state, root);
    // The root is queued without being marked visited, so it can still be reported if one of the
    // objects it reaches refers back to it.
    if (index != kNoNode && state->nodes[index].refCount != 0)
        state->queue.push_back(index);
    ProcessQueue(*state);
    Report(*state);
}

void liveness_end(LivenessState* state)
{
    VEZER_DELETE(state, kMemMono);
}

bool liveness_is_complete(const LivenessState* state) { return state != nullptr && state->complete; }

bool class_is_interface(MonoClass* klass)
{
    if (klass == nullptr)
        return false;
    if ((mono_class_get_flags(klass) & MONO_TYPE_ATTR_INTERFACE) != 0)
        return true;
    // Generic type parameters, of a type or of a method, count as interfaces here too.
    const int type = mono_type_get_type(mono_class_get_type(klass));
    return type == MONO_TYPE_VAR || type == MONO_TYPE_MVAR;
}

// Metadata flags interfaces as abstract as well, so they also answer true; null answers false.
bool class_is_abstract(MonoClass* klass)
{
    return klass != nullptr && (mono_class_get_flags(klass) & MONO_TYPE_ATTR_ABSTRACT) != 0;
}
