/*
 * Keeps two process-wide tables: the classes that objects are made from, and the live objects by
 * instance ID. At start RunClassRegistration runs the stored registration callbacks, which pull in
 * their bases first, and then turns the base links into the bit matrix that type tests read.
 * CreateObjectOfClass takes the factory from a class's record, gives the new object an ID and,
 * depending on the mode, enters it in the map; destruction takes it out of the map before freeing
 * it. Lookups that miss the map fall through to the installed persistent store. One recursive
 * mutex guards map changes and the run-time ID counter, and where the store is needed as well it
 * is called before that mutex is taken.
 */
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/InstanceIDMapChanges.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>

#include "Runtime/BaseClasses/BehaviourPassChanges.h"
#include "Runtime/BaseClasses/EventManager.h"
#include "Runtime/BaseClasses/InstanceIdMap.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
// Orders the name map by text. With plain pointer comparison a caller's own copy of a name would
// never match the key stored from the record.
struct CStringLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// One row of the callback table, whose index is the class ID. A row with four null pointers counts
// as free.
struct ClassCallbacks
{
    ClassCallback registration = nullptr;
    ClassCallback initialize = nullptr;
    ClassCallback postInitialize = nullptr;
    ClassCallback cleanup = nullptr;
};

struct ModuleRegistrarEntry
{
    ModuleClassRegistrar registration;
    ModuleClassRegistrar second;
};

// Records by class ID and class IDs by name (keyed by the record's own name text), the
// registered-class set and the derivation matrix: bit (j + kClassCount * i) is set when class i is
// class j or derives from it. The records of class IDs below kClassCount are also found by index,
// without a search (every object read asks for its class's record).
struct ClassRegistry
{
    std::map<int, ClassRecord*> byID;
    ClassRecord* byIndex[kClassCount] = {};
    std::map<const char*, int, CStringLess> byName;
    std::vector<uint32_t> registered;
    std::vector<uint32_t> derivation;
};

// Both pointers start null and are filled on first use, so registration code can run before the
// engine statics have been initialised.
ClassRegistry* gClasses = nullptr;
std::vector<ClassCallbacks>* gClassCallbacks = nullptr;
std::vector<ModuleRegistrarEntry> gModuleRegistrars;

// Every lookup reads the map's pointer and every object made changes the counter: each on a
// cache line of its own.
alignas(64) InstanceIdMap* gInstanceIDMap = nullptr;
// Entries and removals of the map (and its clean-up); read on any thread.
std::atomic<uint64_t> gInstanceIDMapChanges{0};
constexpr uint32_t kInstanceIDMapBuckets = 131072;
// The next run-time object takes this value minus 2.
alignas(64) int gLowestInstanceID = -10;
int gImmediateDestroyForbidden = 0;

PersistentObjectStore gNoPersistentStore;
// Never null: it points at the do-nothing store until another is installed, so the callers below
// use it without a test.
PersistentObjectStore* gPersistentStore = &gNoPersistentStore;

// A function-local static, so the mutex exists by the time the first caller locks it, even if that
// caller runs during static initialisation.
Mutex& ObjectCreationMutex()
{
    static Mutex mutex;
    return mutex;
}

// Returned by reference for unknown classes and null objects, so it has to outlive every caller.
const std::string kEmptyName;

ClassRegistry& Classes()
{
    if (gClasses == nullptr)
        gClasses = VEZER_NEW(ClassRegistry, kMemBaseObject)();
    return *gClasses;
}

std::vector<ClassCallbacks>& CallbackTable()
{
    if (gClassCallbacks == nullptr)
        gClassCallbacks = VEZER_NEW(std::vector<ClassCallbacks>, kMemBaseObject)();
    return *gClassCallbacks;
}

// Index 443, for example, is word 13 (443 / 32) and bit 27 (443 % 32). The vector must already be
// large enough.
void SetBit(std::vector<uint32_t>& bits, size_t index) { bits[index / 32] |= 1u << (index % 32); }

// Creates the map on demand. InitializeObjectRegistry takes the object-creation mutex, which
// callers on this path may already hold; that works only because the mutex is recursive.
InstanceIdMap& IDMap()
{
    if (gInstanceIDMap == nullptr)
        InitializeObjectRegistry();
    return *gInstanceIDMap;
}

// Takes no lock, so it is for the main thread or for a caller that holds the object-creation
// mutex. Gives null for an unknown ID and before the map exists.
Object* FindInMap(int instanceID)
{
    if (gInstanceIDMap == nullptr)
        return nullptr;
    InstanceIdMap::iterator it = gInstanceIDMap->Find(instanceID);
    return it != gInstanceIDMap->end() ? it->value : nullptr;
}

// Any thread, without the mutex unless the map has no reader slot left for this thread.
Object* FindInMapAnyThread(int instanceID)
{
    if (gInstanceIDMap == nullptr)
        return nullptr;
    // Starts as null so that a completed lookup that found nothing answers null. Only a false
    // return from FindConcurrent leads to the locked path below.
    Object* object = nullptr;
    if (gInstanceIDMap->FindConcurrent(instanceID, object))
        return object;
    Mutex::AutoLock lock(ObjectCreationMutex());
    return FindInMap(instanceID);
}

// An ID already present keeps its old object.
void InsertInMap(Object* object)
{
    InstanceIdMap& map = IDMap();
    map.ResizeDelta(1);
    map.Insert(object->GetInstanceID(), object, nullptr);
    // Counted on every call, including one where the ID was already present and the old object
    // stayed. Relaxed order is enough for a bare count; it does not publish the map's contents to
    // other threads.
    gInstanceIDMapChanges.fetch_add(1, std::memory_order_relaxed);
}

// Makes sure a base has a record before its derived class looks it up, because RegisterObjectClass
// reads the base link once and does not repair it later. A negative ID, the base of Object, ends
// the climb.
void EnsureBaseRegistered(int baseClassID)
{
    if (baseClassID < 0 || GetClassRecord(baseClassID) != nullptr)
        return;
    if (baseClassID == kClassObject)
    {
        RegisterObjectBaseClass();
        return;
    }
    std::vector<ClassCallbacks>& callbacks = CallbackTable();
    // The base's own callback normally registers it, and through RegisterEngineClass that call
    // climbs to the next base in turn. The record is looked up again afterwards because the
    // callback may not have made one.
    if (size_t(baseClassID) < callbacks.size() && callbacks[baseClassID].registration != nullptr)
        callbacks[baseClassID].registration();
    if (GetClassRecord(baseClassID) != nullptr)
        return;
    // The base's code is not in this program: keep the class tree whole with a record that
    // produces nothing.
    const EngineClassInfo* info = FindEngineClassInfo(baseClassID);
    if (info == nullptr)
        return;
    // The placeholder needs its own base first, so the same climb continues from the table row
    // until it reaches a registered class or Object.
    EnsureBaseRegistered(info->baseClassID);
    RegisterObjectClass(info->classID, info->baseClassID, info->name, 0, nullptr, info->isAbstract);
}

// Calls one kind of callback, chosen by member pointer, for the whole table in ascending class ID.
// Entries added during the loop beyond the current index are still reached; the null test covers a
// table that was never made.
void RunCallbacks(ClassCallback ClassCallbacks::*which)
{
    // Re-read the table after every call: a callback may add entries.
    for (size_t i = 0; gClassCallbacks != nullptr && i < gClassCallbacks->size(); ++i)
    {
        ClassCallback callback = (*gClassCallbacks)[i].*which;
        if (callback != nullptr)
            callback();
    }
}

// Sorts only the part from the given index on, so results appended to a caller's list are ordered
// while the entries it already held stay where they are.
template<class Entry, class IDOf>
void SortByInstanceID(std::vector<Entry>& list, size_t from, IDOf idOf)
{
    std::sort(list.begin() + from, list.end(), [&](const Entry& a, const Entry& b) { return idOf(a) < idOf(b); });
}
}

// ---------------------------------------------------------------------------------------------
// Object

Object::Object(MemoryLabel label)
    : m_InstanceID(0)
    , m_Header(uint32_t(label) & kLabelMask)
    , m_EventList(nullptr)
    , m_GCHandle(0)
    , m_ScriptingObject(nullptr)
{
}

// Unlinks the managed wrapper last of all, after the derived destructors have run, so that scripts
// holding the wrapper no longer reach freed memory through its cached pointer.
Object::~Object()
{
    if (m_ScriptingObject != nullptr)
        SetCachedScriptingObject(this, nullptr);
}

void Object::SetHideFlags(int flags)
{
    // Only the low four bits are kept, so a larger value cannot spill into the persistent bit
    // above. kHideAndDontSave is 1 + 4 + 8 = 13, stored as 13 << 15, and GetHideFlags shifts it
    // back to 13.
    m_Header = (m_Header & ~kHideFlagsMask) | ((uint32_t(flags) & 15u) << kHideFlagsShift);
}

// Points into the registry's derivation vector. That vector must not be resized while this is set,
// or the inline type test would read freed words.
const uint32_t* gClassDerivation = nullptr;

// ---------------------------------------------------------------------------------------------
// Class registry

void RegisterClassCallbacks(int classID, ClassCallback registration, ClassCallback initialize, ClassCallback postInitialize, ClassCallback cleanup)
{
    if (classID < 0)
        return;
    std::vector<ClassCallbacks>& table = CallbackTable();
    // The table is indexed by class ID, so registering class 20 in an empty table makes 21 rows,
    // with the first 20 left free for classes that come later.
    if (table.size() < size_t(classID) + 1)
        table.resize(size_t(classID) + 1);
    ClassCallbacks& entry = table[classID];
    if (entry.registration || entry.initialize || entry.postInitialize || entry.cleanup)
    {
        char message[128];
        std::snprintf(message, sizeof(message), "ClassID: %d is already registered. ClassID's have to be unique", classID);
        LogString(message, 0, "", __LINE__, kLogError | kLogFatal | kLogReportBug, 0);
    }
    entry = {registration, initialize, postInitialize, cleanup};
}

void UnregisterClassCallbacks(int classID)
{
    if (gClassCallbacks != nullptr && classID >= 0 && size_t(classID) < gClassCallbacks->size())
        (*gClassCallbacks)[classID] = {};
}

void AddModuleClassRegistrar(ModuleClassRegistrar registration, ModuleClassRegistrar second)
{
    gModuleRegistrars.push_back({registration, second});
}

bool HasModuleClassRegistrars() { return !gModuleRegistrars.empty(); }

void CallModuleClassRegistrars(void* context)
{
    // Indexes and re-reads the size each time, so a registrar that adds another one does not
    // invalidate the loop, and the added one is called too.
    for (size_t i = 0; i < gModuleRegistrars.size(); ++i)
        if (gModuleRegistrars[i].registration != nullptr)
            gModuleRegistrars[i].registration(context);
}

void RegisterObjectClass(int classID, int baseClassID, const char* name, int size, ObjectFactory factory, bool isAbstract)
{
    ClassRegistry& classes = Classes();
    // The first registration wins. This is what lets a base be registered early on behalf of a
    // derived class and then come up again in its own turn without harm.
    if (classes.byID.count(classID) != 0)
        return;
    ClassRecord* record = VEZER_NEW(ClassRecord, kMemBaseObject)();
    record->base = GetClassRecord(baseClassID);
    record->factory = factory;
    record->classID = classID;
    record->name = name;
    record->size = size;
    record->isAbstract = isAbstract;
    classes.byID[classID] = record;
    if (classID >= 0 && classID < kClassCount)
        classes.byIndex[classID] = record;
    // The key is the record's own string, not the caller's pointer, so it stays valid as long as
    // the record does. Records are allocated singly and do not move when more classes are added.
    classes.byName[record->name.c_str()] = classID;

    // A class registered after the start's registration pass (WebCamTexture by the shell, a test's
    // class) enters the matrices the pass built; before it, the pass enters it.
    if (!classes.derivation.empty() && classID >= 0 && classID < kClassCount)
    {
        // Only bits are set here; neither vector changes size, so gClassDerivation stays valid. A
        // base's bits cover its own ancestors only, so the whole chain is walked for the new
        // class.
        SetBit(classes.registered, size_t(classID));
        for (const ClassRecord* base = record; base != nullptr; base = base->base)
            if (base->classID >= 0 && base->classID < kClassCount)
                SetBit(classes.derivation, size_t(base->classID) + size_t(kClassCount) * size_t(classID));
    }
}

void RegisterObjectBaseClass()
{
    RegisterObjectClass(kClassObject, -1, "Object", int(sizeof(Object)), nullptr, true);
}

void RegisterEngineClass(int classID, int size, ObjectFactory factory)
{
    const EngineClassInfo* info = FindEngineClassInfo(classID);
    if (info == nullptr)
    {
        char message[128];
        std::snprintf(message, sizeof(message), "ClassID %d is not in the engine class table", classID);
        LogString(message, 0, "", __LINE__, kLogError, 0);
        return;
    }
    // The usual case for a base that a derived class has already pulled in; its own callback then
    // ends here.
    if (GetClassRecord(classID) != nullptr)
        return;
    EnsureBaseRegistered(info->baseClassID);
    // Abstract classes get no factory whatever the caller passed, so CreateObjectOfClass answers
    // null for them.
    RegisterObjectClass(classID, info->baseClassID, info->name, size, info->isAbstract ? nullptr : factory, info->isAbstract);
}

const ClassRecord* GetClassRecord(int classID)
{
    if (gClasses == nullptr)
        return nullptr;
    // IDs in the table range are answered by the array alone, where null means not registered.
    // Only IDs outside it need the map search.
    if (classID >= 0 && classID < kClassCount)
        return gClasses->byIndex[classID];
    auto it = gClasses->byID.find(classID);
    return it != gClasses->byID.end() ? it->second : nullptr;
}

const std::string& ClassNameOfID(int classID)
{
    const ClassRecord* record = GetClassRecord(classID);
    return record != nullptr ? record->name : kEmptyName;
}

int ClassIDOfNameCString(const char* name)
{
    if (gClasses == nullptr || name == nullptr)
        return -1;
    auto it = gClasses->byName.find(name);
    return it != gClasses->byName.end() ? it->second : -1;
}

int ClassIDOfName(const std::string& name) { return ClassIDOfNameCString(name.c_str()); }

const std::string& ObjectClassName(const Object* object)
{
    return object != nullptr ? ClassNameOfID(object->GetHeaderClassID()) : kEmptyName;
}

// An answer of 0 is also the ID of Object, so it alone does not tell a direct child of Object from
// a class without a base or an unknown ID.
int BaseClassIDOf(int classID)
{
    const ClassRecord* record = GetClassRecord(classID);
    return record != nullptr && record->base != nullptr ? record->base->classID : 0;
}

void ListDerivedClasses(int baseClassID, std::vector<int>& out, bool onlyConcrete)
{
    if (gClasses == nullptr)
        return;
    // The map iterates in ascending class ID, which gives the promised order without a sort. The
    // test reads the derivation matrix, so before RunClassRegistration nothing is appended, and
    // class IDs outside the matrix are left out.
    for (const auto& [classID, record] : gClasses->byID)
    {
        if (IsDerivedFromClassID(classID, baseClassID) && !(onlyConcrete && record->isAbstract))
            out.push_back(classID);
    }
}

void RunClassRegistration()
{
    // Must come first: the matrix below is built from the records and base links that these
    // callbacks create.
    RunCallbacks(&ClassCallbacks::registration);

    ClassRegistry& classes = Classes();
    classes.registered.assign((kClassCount + 31) / 32, 0);
    // One bit for each pair of classes, rounded up to whole words. With 221 classes that is 48,841
    // bits, or 1,527 words.
    classes.derivation.assign((size_t(kClassCount) * kClassCount + 31) / 32, 0);
    // Taken after the assign, which may have moved the storage. From here on type tests stop
    // answering false for everything.
    gClassDerivation = classes.derivation.data();
    for (int i = 0; i < kClassCount; ++i)
    {
        const ClassRecord* record = GetClassRecord(i);
        if (record == nullptr)
            continue;
        SetBit(classes.registered, size_t(i));
        for (const ClassRecord* base = record; base != nullptr; base = base->base)
        {
            // Class i's row gets a bit for itself and one for each ancestor. With 221 classes,
            // class 2 deriving from class 1 sets bit 1 + 221 * 2 = 443, so a later test is one bit
            // read instead of a walk up the chain.
            if (base->classID >= 0 && base->classID < kClassCount)
                SetBit(classes.derivation, size_t(base->classID) + size_t(kClassCount) * size_t(i));
        }
    }
}

void RunClassInitialize() { RunCallbacks(&ClassCallbacks::initialize); }
void RunClassPostInitialize() { RunCallbacks(&ClassCallbacks::postInitialize); }

void RunClassCleanup()
{
    RunCallbacks(&ClassCallbacks::cleanup);
    // Freed only after the last callback has returned, since RunCallbacks reads the table on each
    // step.
    VEZER_DELETE(gClassCallbacks, kMemBaseObject);
    gClassCallbacks = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Object registry

void InitializeObjectRegistry()
{
    Mutex::AutoLock lock(ObjectCreationMutex());
    Classes();
    if (gInstanceIDMap == nullptr)
        gInstanceIDMap = VEZER_NEW(InstanceIdMap, kMemBaseObject)(kInstanceIDMapBuckets);
}

// Frees the records and both tables and sets the pointers back to null, so lookups afterwards
// answer none and a new initialisation starts with empty tables. Objects still in the map are not
// destroyed, and the run-time ID counter keeps its value.
void CleanupObjectRegistry()
{
    Mutex::AutoLock lock(ObjectCreationMutex());
    if (gClasses != nullptr)
    {
        for (auto& [classID, record] : gClasses->byID)
            VEZER_DELETE(record, kMemBaseObject);
        // Cleared before the vector it points into is freed; IsDerivedFromClassID then answers
        // false.
        gClassDerivation = nullptr;
        VEZER_DELETE(gClasses, kMemBaseObject);
        gClasses = nullptr;
    }
    VEZER_DELETE(gInstanceIDMap, kMemBaseObject);
    gInstanceIDMap = nullptr;
    gInstanceIDMapChanges.fetch_add(1, std::memory_order_relaxed);
}

static StaticInitAndCleanupRegistration s_ObjectRegistryRegistration(&InitializeObjectRegistry, &CleanupObjectRegistry);

// Makes an object of a class, or null when the class is unknown, has no factory, or the factory
// fails. A nonzero instance ID is used as given; 0 takes the next run-time ID.
Object* CreateObjectOfClass(int classID, int instanceID, MemoryLabel label, ObjectCreationMode mode)
{
    const ClassRecord* record = GetClassRecord(classID);
    if (record == nullptr || record->factory == nullptr)
        return nullptr;
    Object* object = record->factory(label, mode);
    if (object == nullptr)
        return nullptr;
    if (instanceID != 0)
    {
        object->SetInstanceID(instanceID);
        // Stamped here because RegisterObjectInstance does not do it, and type tests read the
        // header. In kCreateObjectFromNonMainThread mode the object leaves with its ID and class
        // set but outside the map.
        object->StampClassID(object->GetClassID());
        if (mode == kCreateObjectDefaultNoLock)
            RegisterObjectInstanceNoLock(object);
        else if (mode == kCreateObjectDefault)
            RegisterObjectInstance(object);
    }
    else if (mode == kCreateObjectDefaultNoLock)
        AllocateInstanceIDNoLock(object);
    else
        AllocateInstanceIDLocked(object);
    return object;
}

void AllocateInstanceIDLocked(Object* object)
{
    Mutex::AutoLock lock(ObjectCreationMutex());
    AllocateInstanceIDNoLock(object);
}

void AllocateInstanceIDNoLock(Object* object)
{
    // The counter holds the last ID given out, so the first object gets -12 and the next -14.
    // Steps of 2 keep bit 0 clear. The read and write are not atomic: the caller must hold the
    // mutex.
    gLowestInstanceID -= 2;
    object->SetInstanceID(gLowestInstanceID);
    RegisterObjectWithClassID(object);
}

void RegisterObjectInstance(Object* object)
{
    Mutex::AutoLock lock(ObjectCreationMutex());
    RegisterObjectInstanceNoLock(object);
}

void RegisterObjectInstanceNoLock(Object* object) { InsertInMap(object); }

void RegisterObjectWithClassID(Object* object)
{
    // GetClassID is virtual, so this needs a fully constructed object; called from a base
    // constructor it would stamp the base's ID.
    object->StampClassID(object->GetClassID());
    InsertInMap(object);
}

Object* FindObjectByInstanceID(int instanceID) { return FindInMapAnyThread(instanceID); }

Object* FindObjectByInstanceIDNoLock(int instanceID) { return FindInMap(instanceID); }

uint64_t InstanceIDMapChangeCount() { return gInstanceIDMapChanges.load(std::memory_order_relaxed); }

Object* DereferencePPtr(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    // Off the main thread an object read from disk must not be registered and woken there: it waits
    // for the main thread's integration (a texture reaches the device only from the main thread).
    if (!CurrentThread::IsMainThread())
        return ObjectForInstanceIDAnyThread(instanceID);
    Object* object = FindInMap(instanceID);
    // On the main thread a miss may read the object from its file right here, so this call can be
    // slow and can run loading code. Run-time objects have negative IDs and simply give null.
    return object != nullptr ? object : LoadObjectByInstanceID(instanceID);
}

Object* DereferencePPtrOfClass(int instanceID, int classID)
{
    Object* object = DereferencePPtr(instanceID);
    // A null object passes through without a message; only an object of the wrong class is
    // reported.
    if (object == nullptr || object->IsDerivedFrom(classID))
        return object;
    ErrorString(("The object referenced as a " + ClassNameOfID(classID) + " (" + DescribeObjectOrigin(instanceID) + ") is a " + ClassNameOfID(object->GetHeaderClassID()) +
                 ": the reference reads as none")
                    .c_str());
    return nullptr;
}

std::string DescribeObjectOrigin(int instanceID)
{
    std::string origin = gPersistentStore->DescribeInstanceID(instanceID);
    return origin.empty() ? "instance ID " + std::to_string(instanceID) : origin;
}

Object* LoadObjectByInstanceID(int instanceID)
{
    if (instanceID <= 0)
        return nullptr;
    return gPersistentStore->LoadObjectThreaded(instanceID);
}

Object* ObjectForInstanceIDAnyThread(int instanceID)
{
    if (CurrentThread::IsMainThread())
        return DereferencePPtr(instanceID);
    if (instanceID == 0)
        return nullptr;
    // Checks the map first, so an object that is already loaded is not read a second time.
    if (Object* object = FindInMapAnyThread(instanceID))
        return object;
    // Outside the object-creation mutex: the persistent manager's lock comes first.
    return instanceID > 0 ? gPersistentStore->LoadObject(instanceID) : nullptr;
}

bool IsInstanceIDAvailable(int instanceID)
{
    if (FindObjectByInstanceID(instanceID) != nullptr)
        return true;
    // Answers from the store without loading, so true means the object is loaded or could be read,
    // not that a pointer to it exists yet.
    return gPersistentStore->IsInstanceIdOnDisk(instanceID);
}

void MarkKnownInstanceIDs(int* instanceIDs, int count)
{
    // Works in place and keeps positions: with only 6 loaded, the list 4, 6, 8 becomes 4, 0, 8.
    for (int i = 0; i < count; ++i)
        if (FindInMap(instanceIDs[i]) != nullptr)
            instanceIDs[i] = 0;
}

// Walks the whole map under the mutex, so the cost grows with all live objects and not with the
// number of matches. The returned count covers only what this call found, even when the list
// already had entries.
int FindAllObjectsOfClassAsObjects(int classID, std::vector<Object*>* out, bool sort)
{
    Mutex::AutoLock lock(ObjectCreationMutex());
    if (gInstanceIDMap == nullptr)
        return 0;
    const size_t first = out != nullptr ? out->size() : 0;
    int count = 0;
    for (InstanceIdMap::Bucket& bucket : *gInstanceIDMap)
    {
        // Asking for kClassObject skips the type test, so it also counts objects whose header
        // class lies outside the matrix, and it works before the matrix is built.
        if (classID != kClassObject && !IsDerivedFromClassID(bucket.value->GetHeaderClassID(), classID))
            continue;
        ++count;
        if (out != nullptr)
            out->push_back(bucket.value);
    }
    if (out != nullptr && sort)
        SortByInstanceID(*out, first, [](Object* o) { return o->GetInstanceID(); });
    return count;
}

int FindAllObjectsOfClass(int classID, std::vector<int>* out, bool sort)
{
    if (out == nullptr)
        return FindAllObjectsOfClassAsObjects(classID, nullptr, false);
    std::vector<Object*> objects;
    int count = FindAllObjectsOfClassAsObjects(classID, &objects, false);
    const size_t first = out->size();
    for (Object* object : objects)
        out->push_back(object->GetInstanceID());
    // Sorted here by the final IDs, which is why the inner call above was asked not to sort.
    if (sort)
        SortByInstanceID(*out, first, [](int id) { return id; });
    return count;
}

void DestroyObjectNow(Object* object)
{
    if (object == nullptr)
        return;
    // Before the mutex is taken, because the persistent manager's lock comes first in the lock
    // order; the other way round, two threads could each wait for the other. It also needs the ID,
    // which unregistering sets to 0.
    if (object->IsPersistent())
        gPersistentStore->MakeUnpersistent(object->GetInstanceID(), 1);
    Mutex::AutoLock lock(ObjectCreationMutex());
    DestroyObjectUnlocked(object);
}

void DestroyObjectLocked(Object* object)
{
    if (object == nullptr)
        return;
    Mutex::AutoLock lock(ObjectCreationMutex());
    DestroyObjectUnlocked(object);
}

void DestroyObjectUnlocked(Object* object)
{
    if (object == nullptr)
        return;
    // Unregistering must precede the delete: listeners receive a whole object, and the map never
    // holds a pointer to freed memory.
    UnregisterObjectInstance(object);
    DeleteObjectWithLabel(object);
}

void UnregisterObjectInstance(Object* object)
{
    if (object->GetEventList() != nullptr)
    {
        EventManager& events = GetEventManager();
        // Sent while the object is still in the map and keeps its ID, so a listener can look it
        // up. The list is freed only after they have all been told.
        events.InvokeEvent(*object, kWillDestroyEvent);
        events.RemoveAllEvents(*object);
    }
    if (gInstanceIDMap != nullptr)
        gInstanceIDMap->Erase(object->GetInstanceID());
    gInstanceIDMapChanges.fetch_add(1, std::memory_order_relaxed);
    // Only after the erase, which needs the old ID as its key.
    object->SetInstanceID(0);
}

void DeleteObjectWithLabel(Object* object)
{
    if (object == nullptr)
        return;
    // Read before the destructor runs, because the label lives in the object's own header. The
    // virtual destructor and the labelled free take the place of delete.
    const MemoryLabel label = object->GetMemoryLabel();
    object->~Object();
    LabeledFree(object, label);
}

void UnloadObjectByInstanceID(int instanceID)
{
    // Mode 0 leaves the object in its file's object table, unlike the mode 1 used by
    // DestroyObjectNow. With the persistent step done here, DestroyObjectLocked is enough for the
    // loaded copy.
    gPersistentStore->MakeUnpersistent(instanceID, 0);
    if (Object* object = FindObjectByInstanceID(instanceID))
        DestroyObjectLocked(object);
}

void SetCachedScriptingObject(Object* object, ScriptingObjectPtr wrapper)
{
    // Linking the same wrapper again does nothing, so no second handle is made. A different
    // wrapper first goes through the unlink below, then the link.
    if (object == nullptr || object->m_ScriptingObject == wrapper)
        return;
    if (object->m_ScriptingObject != nullptr)
    {
        CountBehaviourPassChange();
        ScriptingHost& host = GetScriptingHost();
        // The wrapper's pointer is cleared while the handle still keeps the wrapper alive. Once
        // the handle is freed the collector may reclaim it.
        host.SetManagedWrapperCachedPointer(object->m_ScriptingObject, nullptr);
        host.FreeGCHandle(object->m_GCHandle);
        object->m_ScriptingObject = nullptr;
        object->m_GCHandle = 0;
    }
    if (wrapper != nullptr)
    {
        object->m_GCHandle = GetScriptingHost().NewPinnedGCHandle(wrapper);
        object->m_ScriptingObject = wrapper;
    }
}

void SetImmediateDestroyForbidden(int value) { gImmediateDestroyForbidden = value; }
// Only bit 0 counts: 1 or 3 forbids immediate destruction, 0 or 2 does not.
bool IsImmediateDestroyForbidden() { return (gImmediateDestroyForbidden & 1) != 0; }

void ReserveLowInstanceIDs()
{
    Mutex::AutoLock lock(ObjectCreationMutex());
    // The counter only ever moves down. From -10 it jumps to -10000 and the next object gets
    // -10002; if it is already lower it stays, since raising it would hand out IDs already in use.
    if (gLowestInstanceID > -10000)
        gLowestInstanceID = -10000;
}

void InstanceIDToFileAndLocalID(int instanceID, FileAndLocalID& out) { gPersistentStore->InstanceIdToFileObjectId(instanceID, out); }

void LocalIDToInstanceID(const FileAndLocalID& in, int& outInstanceID) { outInstanceID = gPersistentStore->FileObjectIdToInstanceId(in); }

void LocalIDToInstanceIDOfClass(const FileAndLocalID& in, int classID, int& outInstanceID)
{
    outInstanceID = gPersistentStore->FileObjectIdToInstanceIdOfClass(in, classID);
}

// The mutex is recursive, so functions here that lock it themselves may be called in between. Each
// call needs its own UnlockObjectCreation on the same thread.
void LockObjectCreation() { ObjectCreationMutex().Lock(); }
void UnlockObjectCreation() { ObjectCreationMutex().Unlock(); }

// The store is borrowed, not owned: it must outlive its use here, and its owner passes null before
// destroying it.
void SetPersistentObjectStore(PersistentObjectStore* store) { gPersistentStore = store != nullptr ? store : &gNoPersistentStore; }
PersistentObjectStore& GetPersistentObjectStore() { return *gPersistentStore; }
