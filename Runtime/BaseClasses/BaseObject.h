#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/Utilities/MemoryManager.h"

// The engine object base, the class registry and the object registry (instance ID -> object).
//
// Every engine thing that can be saved, loaded, referenced by scripts or destroyed is an Object.
// Objects are made through their class factory under a memory label, registered under an instance
// ID and destroyed through DestroyObjectNow (or DestroyObjectLocked), which frees them with the label
// kept in their header. Never `delete` an Object.
//
// Instance IDs are even: run-time objects count down from -12 in steps of 2, objects of serialized
// files get positive IDs from the persistent manager. Bit 0 is therefore free for references that
// hold an instance ID until first use (ImmediatePtr.h).

class Object;
class BinaryWriteTransfer;
class BinaryReadTransfer;
class PPtrRemapTransfer;
class TypeTreeTransfer;


enum ObjectCreationMode
{
    kCreateObjectDefault = 0,            // registered under the object-creation mutex
    kCreateObjectFromNonMainThread = 1,  // given its instance ID but not entered in the map; its creator enters it later
    kCreateObjectDefaultNoLock = 2,      // the caller already holds the object-creation mutex
};

// Awake modes passed to Object::AwakeAfterLoad. Bit 0 set (modes 1 and 3) means loaded from a file.
enum AwakeFromLoadMode
{
    kDefaultAwakeFromLoad = 0,                      // e.g. attached to an inactive game object
    kDidLoadFromDisk = 1,
    kDidLoadThreaded = 2,
    kDidLoadFromDiskThreaded = 3,                   // integrated from the loading thread
    kInstantiateOrCreateFromCodeAwakeFromLoad = 4,  // made by a creation helper or added as a component
    kActivateAwakeFromLoad = 8,                     // attached to, or activated with, an active game object
};

// Hide flags, header bits 15..18.
enum HideFlags
{
    kHideInHierarchy = 1,
    kHideInspector = 2,
    kDontSave = 4,
    kNotEditable = 8,
    // The flags of objects the engine makes for itself (default shader and material).
    kHideAndDontSave = kHideInHierarchy | kDontSave | kNotEditable,
};

// Object event types of the EventManager's callback lists.
enum ObjectEventType
{
    kBecameVisibleEvent = 0,
    kBecameInvisibleEvent = 1,
    kWillDestroyEvent = 2,
};

struct EventListNode;

class Object
{
public:
    static constexpr int kClassID = kClassObject;

    // The header word: label bits 0..13 (bit 14 always 0), hide flags 15..18, persistent 19, class ID 20..31.
    static constexpr uint32_t kLabelMask = 0x3FFF;
    static constexpr int kHideFlagsShift = 15;
    static constexpr uint32_t kHideFlagsMask = 0xFu << kHideFlagsShift;
    static constexpr uint32_t kPersistentBit = 1u << 19;
    static constexpr int kClassIDShift = 20;

    explicit Object(MemoryLabel label);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The 19 virtual operations, in their order.
    virtual ~Object();
    // Releases what the object holds in other systems; true when it did. The base holds nothing.
    virtual bool ReleaseExternalResources() { return false; }
    virtual void AwakeAfterLoad(AwakeFromLoadMode mode) {}
    virtual void AwakeOnLoadingThread() {}
    virtual void CheckConsistency() {}
    virtual void Reset() {}
    virtual void PostReset() {}
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char* name) {}
    virtual bool QueryClassFlag() const { return false; }
    virtual void SetHideFlags(int flags);
    virtual int GetMemoryFootprint() const { return 0; }
    virtual int GetClassID() const { return kClassID; }
    virtual bool HasInstanceTypeTree() const { return false; }
    virtual void TransferWrite(BinaryWriteTransfer& transfer) {}
    virtual void TransferRead(BinaryReadTransfer& transfer) {}
    virtual void TransferRemap(PPtrRemapTransfer& transfer) {}
    virtual void TransferTypeTree(TypeTreeTransfer& transfer) {}

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }

    uint32_t GetHeaderWord() const { return m_Header; }
    MemoryLabel GetMemoryLabel() const { return MemoryLabel(m_Header & kLabelMask); }
    int GetHideFlags() const { return int((m_Header & kHideFlagsMask) >> kHideFlagsShift); }
    bool IsPersistent() const { return (m_Header & kPersistentBit) != 0; }
    // The class ID stamped into the header at registration (0 before).
    int GetHeaderClassID() const { return int(m_Header >> kClassIDShift); }
    void StampClassID(int classID) { m_Header = (m_Header & ~(0xFFFu << kClassIDShift)) | (uint32_t(classID) << kClassIDShift); }
    bool IsDerivedFrom(int classID) const;

    // The managed wrapper and the pinned collection handle that keeps it alive while linked.
    ScriptingObjectPtr GetCachedScriptingObject() const { return m_ScriptingObject; }
    uint32_t GetGCHandle() const { return m_GCHandle; }

    EventListNode* GetEventList() const { return m_EventList; }
    void SetEventList(EventListNode* head) { m_EventList = head; }

protected:
    void SetPersistentFlag(bool persistent) { m_Header = persistent ? (m_Header | kPersistentBit) : (m_Header & ~kPersistentBit); }

private:
    friend void SetCachedScriptingObject(Object* object, ScriptingObjectPtr wrapper);
    friend void SetPersistentBit(Object* object, bool persistent);

    int32_t m_InstanceID;
    uint32_t m_Header;
    EventListNode* m_EventList;
    uint32_t m_GCHandle;
    ScriptingObjectPtr m_ScriptingObject;
};

// The derivation matrix's words (bit j + kClassCount * i: class i derives from or is class j),
// from RunClassRegistration until the registry is cleaned up; null otherwise.
extern const uint32_t* gClassDerivation;

// Whether a class derives from (or is) another: one bit of the derivation matrix. False for numbers
// outside 0..220 and before registration. Inline: every typed lookup of the bindings asks it.
inline bool IsDerivedFromClassID(int classID, int baseClassID)
{
    if (gClassDerivation == nullptr || unsigned(classID) >= unsigned(kClassCount) || unsigned(baseClassID) >= unsigned(kClassCount))
        return false;
    const size_t index = size_t(baseClassID) + size_t(kClassCount) * size_t(classID);
    return (gClassDerivation[index / 32] >> (index % 32) & 1u) != 0;
}

inline bool Object::IsDerivedFrom(int classID) const { return IsDerivedFromClassID(GetHeaderClassID(), classID); }

// The object as T when its class derives from T's class ID, else null (null for null).
// A class whose class ID no other registered class derives from (it says so with
// kClassIDHasNoDerivedClasses) is tested by its class ID alone.
template<class T>
T* DynamicObjectCast(Object* object)
{
    if constexpr (requires { requires T::kClassIDHasNoDerivedClasses; })
        return object != nullptr && object->GetHeaderClassID() == T::kClassID ? static_cast<T*>(object) : nullptr;
    else
        return object != nullptr && object->IsDerivedFrom(T::kClassID) ? static_cast<T*>(object) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Class registry

using ObjectFactory = Object* (*)(MemoryLabel label, ObjectCreationMode mode);
using ClassCallback = void (*)();

struct ClassRecord
{
    const ClassRecord* base;  // none for Object and for a class whose base is not registered
    ObjectFactory factory;    // none for a class that cannot be produced (Object, every abstract class)
    int classID;
    std::string name;
    int size;
    bool isAbstract;
};

// Stores the registration, initialise, post-initialise and clean-up functions of a class (each may be
// none). A second call for one class ID logs and replaces the first. Every engine class has one call,
// made by the player's class list (Runtime/Misc/RegisterEngineClasses.h).
void RegisterClassCallbacks(int classID, ClassCallback registration, ClassCallback initialize, ClassCallback postInitialize, ClassCallback cleanup);
// Forgets the callbacks stored for one class ID, so a later RegisterClassCallbacks for it is a first
// one again. For tests that register a class of their own.
void UnregisterClassCallbacks(int classID);

using ModuleClassRegistrar = void (*)(void* context);
void AddModuleClassRegistrar(ModuleClassRegistrar registration, ModuleClassRegistrar second);
bool HasModuleClassRegistrars();
// Calls each registrar's registration function, in the order they were added.
void CallModuleClassRegistrars(void* context);

// Does nothing when the class ID is already registered. The base record is looked up now; a base
// that is not registered yet leaves it none.
void RegisterObjectClass(int classID, int baseClassID, const char* name, int size, ObjectFactory factory, bool isAbstract);
// Registers "Object": class ID 0, base -1, no factory, abstract.
void RegisterObjectBaseClass();
// Registers an engine class with the name, base and abstract flag of its row in the class table,
// after its base: the base's own registration function runs when the base is not registered yet;
// a base whose code is not in this program is registered from its row without a factory.
void RegisterEngineClass(int classID, int size, ObjectFactory factory);

// Allocates T under the label (this file and line) and constructs it with (label, mode).
template<class T>
Object* ProduceObject(MemoryLabel label, ObjectCreationMode mode);

template<class T>
void RegisterEngineClass()
{
    if constexpr (std::is_abstract_v<T>)
        RegisterEngineClass(T::kClassID, int(sizeof(T)), nullptr);
    else
    {
        const EngineClassInfo* info = FindEngineClassInfo(T::kClassID);
        RegisterEngineClass(T::kClassID, int(sizeof(T)), info != nullptr && info->isAbstract ? nullptr : &ProduceObject<T>);
    }
}

const ClassRecord* GetClassRecord(int classID);
// The empty string for an unknown ID.
const std::string& ClassNameOfID(int classID);
// -1 when unknown.
int ClassIDOfName(const std::string& name);
int ClassIDOfNameCString(const char* name);
const std::string& ObjectClassName(const Object* object);
// 0 for a class whose base record is none (and for unknown IDs).
int BaseClassIDOf(int classID);
// Appends, ascending, every registered class derived from the base (the base included); with
// onlyConcrete, abstract classes are skipped.
void ListDerivedClasses(int baseClassID, std::vector<int>& out, bool onlyConcrete);

// Runs every registration function in class-ID order (the table is re-read after each call), then
// builds the registered-class set and the derivation matrix.
void RunClassRegistration();
void RunClassInitialize();
void RunClassPostInitialize();
// Runs the clean-up functions in class-ID order, then frees the callback table.
void RunClassCleanup();

// ---------------------------------------------------------------------------------------------
// Object registry. The recursive object-creation mutex guards every change of the instance-ID map
// and the run-time counter. Only the main thread changes the map without it being held elsewhere:
// other threads make objects with kCreateObjectFromNonMainThread and the main thread registers
// them, so main-thread lookups (DereferencePPtr, FindObjectByInstanceIDNoLock) do not lock.
// FindObjectByInstanceID and ObjectForInstanceIDAnyThread do not take the mutex either, on any
// thread: they see the map as it was at one instant while a writer changes it. A thread that needs
// the object found to stay alive holds the mutex around the lookup and its use. When the
// persistent manager's lock is also needed, it is taken first.

// Creates the class maps, the bit sets and the instance-ID map (131,072 buckets); run by the engine
// statics (RunStaticInits). Idempotent; the registry also calls it on first use.
void InitializeObjectRegistry();
void CleanupObjectRegistry();

Object* CreateObjectOfClass(int classID, int instanceID, MemoryLabel label, ObjectCreationMode mode);

void AllocateInstanceIDLocked(Object* object);
void AllocateInstanceIDNoLock(Object* object);
void RegisterObjectInstance(Object* object);
void RegisterObjectInstanceNoLock(Object* object);
// Stamps the class ID from Object::GetClassID into the header, then enters the object without locking.
void RegisterObjectWithClassID(Object* object);

Object* FindObjectByInstanceID(int instanceID);
Object* FindObjectByInstanceIDNoLock(int instanceID);
// How many objects have left the instance-ID map so far (any thread). While it stays the same, every
// object a main-thread caller found in the map is still there: a caller that must notice an
// object destroyed under it (by a message handler, say) looks it up again only when it moved.
uint64_t GetUnregisteredObjectCount();
// 0 gives none. On the main thread the map, else LoadObjectByInstanceID; on any other thread
// ObjectForInstanceIDAnyThread (an object read from disk then waits, unregistered, for the main
// thread's integration and awake).
Object* DereferencePPtr(int instanceID);
// DereferencePPtr, but none (with an error naming where the object came from) when the object does
// not derive from classID: a reference in a file may name an object of any class.
Object* DereferencePPtrOfClass(int instanceID, int classID);
// None for 0 or negative IDs; otherwise the persistent store loads it.
Object* LoadObjectByInstanceID(int instanceID);
Object* ObjectForInstanceIDAnyThread(int instanceID);
bool IsInstanceIDAvailable(int instanceID);
// Sets to 0 every ID present in the map. The caller holds the object-creation mutex.
void MarkKnownInstanceIDs(int* instanceIDs, int count);

// Live objects whose class derives from the class ID (0: every object); with no list they only
// count. With sort, ascending by instance ID.
int FindAllObjectsOfClass(int classID, std::vector<int>* out, bool sort);
int FindAllObjectsOfClassAsObjects(int classID, std::vector<Object*>* out, bool sort);

template<class T>
T* FindObjectByInstanceIDAs(int instanceID)
{
    return DynamicObjectCast<T>(FindObjectByInstanceID(instanceID));
}

// None is ignored. A persistent object is first removed from its file; then, under the mutex,
// unregistered (listeners get kWillDestroyEvent while the ID still finds the object), destructed
// and freed with the label in its header.
void DestroyObjectNow(Object* object);
// Unregister, destruct and free under the mutex, without the persistent step.
void DestroyObjectLocked(Object* object);
// The same; the caller holds the mutex or is the only thread touching objects.
void DestroyObjectUnlocked(Object* object);
// Listeners get kWillDestroyEvent, the event list is freed, the ID leaves the map and becomes 0.
void UnregisterObjectInstance(Object* object);
// Destructor and free only, for objects never registered (or already unregistered).
void DeleteObjectWithLabel(Object* object);
// Forgets the ID in the persistent store, then destroys the loaded object if there is one.
void UnloadObjectByInstanceID(int instanceID);

// Links (or, with none, unlinks) the managed wrapper. Unlinking clears the wrapper's cached native
// pointer, so scripts see the object as destroyed, and frees the collection handle.
void SetCachedScriptingObject(Object* object, ScriptingObjectPtr wrapper);
inline void SetPersistentBit(Object* object, bool persistent)
{
    if (object != nullptr)
        object->SetPersistentFlag(persistent);
}

// Set while physics contact and trigger, character-controller and animation-event callbacks run.
void SetImmediateDestroyForbidden(int value);
bool IsImmediateDestroyForbidden();

// After the global managers are loaded: the run-time counter moves to -10,000 unless already below
// -9,999, so later objects never take an ID whose magnitude is below 10,000.
void ReserveLowInstanceIDs();

// A persistent reference as the serialized files hold it.
struct FileAndLocalID
{
    int32_t fileID = 0;  // m_FileID: 0 the same file, k the k-th external reference
    int32_t pathID = 0;  // m_PathID: 0 for a null reference
};
void InstanceIDToFileAndLocalID(int instanceID, FileAndLocalID& out);
void LocalIDToInstanceID(const FileAndLocalID& in, int& outInstanceID);
// The same for a reference declared to a classID: 0 (with an error) when the file says the object
// it names is of a class that does not derive from classID.
void LocalIDToInstanceIDOfClass(const FileAndLocalID& in, int classID, int& outInstanceID);

void LockObjectCreation();
void UnlockObjectCreation();

// ---------------------------------------------------------------------------------------------
// Seams to later subsystems. Each does nothing until its owner installs it.

// What the object registry asks of the persistent manager (the owner of the serialized files and of
// the instance IDs of loaded objects). The defaults answer none, false or (0, 0).
class PersistentObjectStore
{
public:
    virtual ~PersistentObjectStore() = default;
    // Main thread, the object is not in the map: integrate a thread-loaded copy or read it now.
    virtual Object* LoadObjectThreaded(int instanceID) { return nullptr; }
    // Any other thread: read it without registering it.
    virtual Object* LoadObject(int instanceID) { return nullptr; }
    virtual bool IsInstanceIdOnDisk(int instanceID) { return false; }
    // Mode 1 also drops the object from its file's object table.
    virtual void MakeUnpersistent(int instanceID, int mode) {}
    virtual void InstanceIdToFileObjectId(int instanceID, FileAndLocalID& out) { out = FileAndLocalID(); }
    virtual int FileObjectIdToInstanceId(const FileAndLocalID& in) { return 0; }
    virtual int FileObjectIdToInstanceIdOfClass(const FileAndLocalID& in, int classID) { return FileObjectIdToInstanceId(in); }
    // Where the object of the ID was read from, for messages ("path ID 3 of 'level0'"), or empty.
    virtual std::string DescribeInstanceID(int instanceID) { return std::string(); }
};
// Null restores the store that does nothing.
void SetPersistentObjectStore(PersistentObjectStore* store);
PersistentObjectStore& GetPersistentObjectStore();
// The store's DescribeInstanceID of the ID, or "instance ID <id>" for an object read from no file.
std::string DescribeObjectOrigin(int instanceID);

// ---------------------------------------------------------------------------------------------

template<class T>
Object* ProduceObject(MemoryLabel label, ObjectCreationMode mode)
{
    void* memory = VEZER_MALLOC_ALIGNED(label, sizeof(T), alignof(T));
    return memory != nullptr ? new (memory) T(label, mode) : nullptr;
}
