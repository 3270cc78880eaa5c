#pragma once

#include <cstdint>
#include <cstring>
#include <map>

#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/dynamic_array.h"

class Object;
class ScriptingManager;

// The fixed script messages the engine calls by index; entry kEngineMessageEntryBase + m of a
// method table answers engine message m of the message registry.
enum ScriptMessageIndex
{
    kUpdateMessage = 0,
    kLateUpdateMessage = 1,
    kFixedUpdateMessage = 2,
    kAwakeMessage = 3,
    kStartMessage = 4,
    kMainMessage = 5,
    kRenderObjectMessage = 6,
    kEnableMessage = 7,
    kDisableMessage = 8,
    kDisableInternalMessage = 9,
    kCoroutineStartMessage = 10,
    kCoroutineMainMessage = 11,
    kRenderImageMessage = 12,
    kDrawGizmosMessage = 13,
    kGUIMessage = 14,
    kValidateMessage = 15,
    kSerializeNetViewMessage = 16,
    kNetworkInstantiateMessage = 17,
    kDestroyMessage = 18,
    kAudioFilterReadMessage = 19,
    kEngineMessageEntryBase = 20,
};

// The method names of the fixed messages, by index ("Start" and "Main" twice: plain and coroutine).
extern const char* const kScriptMessageNames[kEngineMessageEntryBase];

// What a script class's cache says of it.
enum ScriptType
{
    kScriptTypeNotInitialized = -1,
    kScriptTypeMonoBehaviourDerived = 0,
    kScriptTypeScriptableObjectDerived = 1,
    kScriptTypeNotDerived = -2,
    kScriptTypeClassNotFound = -3,
    kScriptTypeClassIsAbstract = -4,
    kScriptTypeClassIsGeneric = -6,
};

struct ScriptMethodNameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// A method name as the caches look it up: the text up to its first NUL, its length and its hash,
// made once for a message looked up in several behaviours' caches. The text is borrowed.
struct ScriptMethodKey
{
    explicit ScriptMethodKey(const char* name);  // null stands for the empty name
    // A text of that many bytes (it may hold a NUL, where the name then ends).
    ScriptMethodKey(const char* name, size_t size);
    // A key made before, its name's length and hash taken as they are and its text (that many
    // bytes) copied to name.
    ScriptMethodKey(const char* name, size_t length, uint32_t hash) : text(name), length(length), hash(hash) {}

    const char* text;
    size_t length;
    uint32_t hash;
};

// The record the engine keeps for one script class: its kind, the methods it calls by fixed index
// and by engine message, and every instance method by name (the most derived one of each name).
// Built once on the main thread (or the loading thread while the main thread waits), read-only
// afterwards, shared by reference count between the script asset and the behaviours running it.
// The method records belong to the scripting manager's method registry and stay valid until it
// is cleared at an assembly reload.
struct MonoScriptCache
{
    typedef dynamic_array<ScriptingMethod*> MethodTable;
    // Keys are the cache's own copies of the names.
    typedef std::map<const char*, ScriptingMethod*, ScriptMethodNameLess> MethodsByName;

    volatile int refCount = 1;
    MonoClass* klass = nullptr;
    MethodTable methods{kMemDynamicArray};
    MethodsByName methodsByName;
    // The name map's entries again, in an open-addressed table (linear probing, at most half full,
    // a power of two long) by each name's hash, for FindMethod: a message sent by name costs one
    // hash and, as a rule, one string compare. Filled with the map, read-only afterwards.
    struct NameSlot
    {
        uint32_t hash;
        uint32_t length;
        const char* name;  // the map's key; null for an empty slot
        ScriptingMethod* method;
    };
    dynamic_array<NameSlot> nameSlots{kMemScriptManager};
    int scriptType = kScriptTypeNotInitialized;
    const char* className = nullptr;  // the runtime's text, borrowed
    // The parameterless constructor the class declares (FindDefaultConstructor), found with the
    // methods for a behaviour or scriptable-object class: every instance made of the class runs it.
    // Null for none and for the other script types.
    MonoMethod* defaultConstructor = nullptr;

    void Retain();
    // Destroys the record at 0. Any thread.
    void Release();

    ScriptingMethod* GetMethod(int index) const { return index >= 0 && size_t(index) < methods.size() ? methods[size_t(index)] : nullptr; }
    ScriptingMethod* FindMethod(const char* name) const;
    ScriptingMethod* FindMethod(const ScriptMethodKey& key) const;
};

// A new cache (count 1) for the class, or for none (script type -3). Messages about rejected
// methods are logged with the context object's instance ID (0 for none); the editor-script flag
// is accepted and not used. Needs a scripting manager with its well-known classes.
MonoScriptCache* BuildMonoScriptCache(MonoClass* klass, bool isEditorScript, Object* context);

// True when the method takes exactly count parameters and each expected class derives from or
// implements the class of the parameter at its position (a System.Object parameter takes
// anything); otherwise logs why and answers false.
bool CheckMessageParameters(ScriptingMethod* method, MonoClass* const* expected, int count, Object* context, ScriptingManager* manager);
