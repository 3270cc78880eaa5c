/*
 * Turns a script class into a record of the methods the engine can call on it, and answers later
 * lookups by name from that record. BuildMonoScriptCache first turns away classes that cannot run,
 * then fills the name map, the hashed slots, the fixed entries and the engine-message entries; the
 * order matters because the last two find their methods through the slots. Methods with arguments
 * pass CheckMessageParameters or MethodFitsMessage, and a failed check leaves a null entry and a
 * log line. Map and slots share one set of name copies, which Release frees when the last
 * reference goes.
 */
#include "Runtime/Mono/MonoScriptCache.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/RPCMethodNameSink.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Utilities/AtomicOps.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/MurmurHash.h"
#include "Runtime/Utilities/Word.h"

// Position carries the meaning: the builder looks up the name at an index and stores the method at
// the same index, so the order must match ScriptMessageIndex. A name inserted in the middle would
// shift every later message to the wrong entry.
const char* const kScriptMessageNames[kEngineMessageEntryBase] = {
    "Update", "LateUpdate", "FixedUpdate", "Awake", "Start", "Main", "OnRenderObject", "OnEnable", "OnDisable", "OnDisableINTERNAL",
    "Start", "Main", "OnRenderImage", "OnDrawGizmos", "OnGUI", "OnValidate", "OnSerializeNetworkView", "OnNetworkInstantiate", "OnDestroy",
    "OnAudioFilterRead",
};

namespace
{
// Scripting errors: an error to the log handler, printed as a log line.
constexpr int kScriptBindingLogMode = 0x804;

// Holds instance IDs taken beforehand, 0 where there is no object, so writing a message touches
// neither the context nor the manager.
struct BindingLog
{
    int contextID;
    int managerID;
    void operator()(const std::string& message) const
    {
        LogString(message.c_str(), 0, "", __LINE__, kScriptBindingLogMode, contextID, managerID);
    }
};

MonoMethodSignature* SignatureOf(ScriptingMethod* method) { return mono_method_signature(method->monoMethod); }

// The declared parameter types in order.
std::vector<MonoType*> ParameterTypes(ScriptingMethod* method)
{
    std::vector<MonoType*> types;
    MonoMethodSignature* signature = SignatureOf(method);
    // A method without a signature yields an empty list, which callers read as no parameters.
    if (signature == nullptr)
        return types;
    // A null iterator makes mono_signature_get_params start at the first parameter; each call
    // advances it, and the null after the last one ends the loop.
    void* iterator = nullptr;
    while (MonoType* type = mono_signature_get_params(signature, &iterator))
        types.push_back(type);
    return types;
}

// Only a return type that is exactly known.iEnumerator counts. A method declared to return a class
// implementing it is treated as a plain method.
bool IsCoroutine(ScriptingMethod* method, const WellKnownScriptClasses& known)
{
    MonoClass* returned = ScriptingMethodReturnClass(method);
    return returned != nullptr && returned == known.iEnumerator;
}

MonoClass* EngineAssemblyClass(const char* name)
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? manager->FindEngineScriptClass(name, true) : nullptr;
}

// Whether the method may answer the engine message; the rejection's text otherwise.
bool MethodFitsMessage(ScriptingMethod* method, const EngineMessageRecord& message, ScriptingManager& manager, std::string& rejection)
{
    const std::vector<MonoType*> parameters = ParameterTypes(method);
    // Two or more parameters never fit, whatever their types, so everything after the next two
    // tests deals with exactly one.
    if (parameters.size() >= 2)
    {
        rejection = "The message must have 0 or 1 parameters.\n";
        return false;
    }
    // A method may ignore the message's value: no parameters fit even a message that carries one.
    if (parameters.empty())
        return true;
    if (message.parameterType == kMessageParamNone)
    {
        rejection = "The message may not have any parameters.\n";
        return false;
    }

    const WellKnownScriptClasses& known = manager.GetWellKnownClasses();
    MonoClass* parameterClass = mono_class_from_mono_type(parameters[0]);
    const int elementType = mono_type_get_type(parameters[0]);
    std::string typeName = message.scriptParameterClass != nullptr ? message.scriptParameterClass : "";

    if (message.scriptParameterClass != nullptr)
    {
        // The class the message names is tried before the general rules, as it is the only one
        // that can satisfy a message with parameter type -1.
        MonoClass* named = EngineAssemblyClass(message.scriptParameterClass);
        if (named != nullptr && parameterClass == named)
            return true;
    }
    // With -1 nothing but the named class will do. The test stands before the System.Object one,
    // so even an object parameter is turned down for such a message.
    if (message.parameterType == -1)
    {
        rejection = "This message parameter has to be of type: " + typeName + "\n";
        return false;
    }
    if (parameterClass != nullptr && parameterClass == known.systemObject)
        return true;
    // Both collision kinds are compared with their well-known script class and leave here either
    // way, so they never reach the class ID test below.
    if (message.parameterType == kMessageParamCollision2D)
    {
        if (parameterClass != nullptr && parameterClass == known.collision2D)
            return true;
        rejection = "This message parameter has to be of type: Collision2D\n";
        return false;
    }
    if (message.parameterType == kMessageParamCollision)
    {
        if (parameterClass != nullptr && parameterClass == known.collision)
            return true;
        rejection = "This message parameter has to be of type: Collision\n";
        return false;
    }
    // A parameter declared as an engine base class takes every message whose class derives from it.
    const int parameterClassID = manager.ScriptClassToClassID(parameterClass);
    // The direction matters: the message's class must derive from the parameter's, so a parameter
    // declared as a base takes a derived object but not the reverse. A class ID of -1 means the
    // parameter is no engine class and must not enter the derivation test.
    if (parameterClassID != -1 && IsDerivedFromClassID(message.parameterType, parameterClassID))
        return true;
    // Any single parameter is accepted for this kind, whatever its declared type.
    if (message.parameterType == kMessageParamScriptObject)
        return true;
    // From here the rejection names the message's own value type, replacing the script class name
    // set above.
    typeName = ClassNameOfID(message.parameterType);
    if (elementType == MONO_TYPE_BOOLEAN && message.parameterType == kMessageParamBool)
        return true;
    // Element types must match exactly, with no widening: an int message fits MONO_TYPE_I4, while
    // a long parameter (MONO_TYPE_I8) or a float one (MONO_TYPE_R4) gets no match here.
    if ((elementType == MONO_TYPE_R4 && message.parameterType == kMessageParamFloat) || (elementType == MONO_TYPE_I4 && message.parameterType == kMessageParamInt))
        return true;
    rejection = "This message parameter has to be of type: " + typeName + "\n";
    return false;
}

// A generic definition carries its arity after a backquote in its name ("Pool`1"); an instantiated
// generic class is a generic instance type.
bool IsGenericClass(MonoClass* klass)
{
    return std::strchr(mono_class_get_name(klass), '`') != nullptr || mono_type_get_type(mono_class_get_type(klass)) == MONO_TYPE_GENERICINST;
}

// The cache owns the copy, and Release frees it under the same memory label. The extra byte is for
// the NUL: "Update" takes 7 bytes.
char* CopyName(const char* name)
{
    const size_t length = std::strlen(name);
    char* copy = static_cast<char*>(VEZER_MALLOC(kMemScriptManager, length + 1));
    std::memcpy(copy, name, length + 1);
    return copy;
}

// The name slots of the filled name map.
void IndexMethodNames(MonoScriptCache& cache)
{
    // Doubling from 4 keeps the length a power of two, which the mask needs. Five names ask for at
    // least 10 slots, so 4 grows to 8 and then 16; two names stay at 4. With no names there are
    // still 4 empty slots, so a lookup ends at its first probe.
    size_t length = 4;
    while (length < cache.methodsByName.size() * 2)
        length *= 2;
    cache.nameSlots.resize_initialized(length, MonoScriptCache::NameSlot{0, 0, nullptr, nullptr});
    const size_t mask = length - 1;
    for (const auto& entry : cache.methodsByName)
    {
        const ScriptMethodKey key(entry.first);
        size_t i = key.hash & mask;
        // Names are unique in the map, so the probe only seeks a free slot and compares nothing.
        // With 16 slots, a second name whose hash also ends at 15 wraps round to slot 0.
        while (cache.nameSlots[i].name != nullptr)
            i = (i + 1) & mask;
        cache.nameSlots[i] = MonoScriptCache::NameSlot{key.hash, uint32_t(key.length), entry.first, entry.second};
    }
}

// Decides whether a method found under a fixed name may be called through that index. Messages
// with arguments have their expected classes listed by case; the rest take none and share the
// default case.
void FillFixedEntry(MonoScriptCache& cache, int index, ScriptingMethod* method, Object* context, ScriptingManager& manager, const BindingLog& log)
{
    const WellKnownScriptClasses& known = manager.GetWellKnownClasses();
    const char* name = kScriptMessageNames[index];
    ScriptingMethod* accepted = nullptr;
    switch (index)
    {
        case kRenderImageMessage:
        {
            MonoClass* expected[] = {known.renderTexture, known.renderTexture};
            accepted = CheckMessageParameters(method, expected, 2, context, &manager) ? method : nullptr;
            break;
        }
        case kSerializeNetViewMessage:
        {
            MonoClass* expected[] = {known.bitStream, known.networkMessageInfo};
            // One or two parameters are allowed. Any other number is checked against 2 and so
            // fails there with a logged reason; a method with one parameter is checked against the
            // bit stream class alone.
            const int count = ScriptingMethodParameterCount(method) == 1 ? 1 : 2;
            accepted = CheckMessageParameters(method, expected, count, context, &manager) ? method : nullptr;
            break;
        }
        case kNetworkInstantiateMessage:
        {
            MonoClass* expected[] = {known.networkMessageInfo};
            accepted = CheckMessageParameters(method, expected, 1, context, &manager) ? method : nullptr;
            break;
        }
        case kAudioFilterReadMessage:
        {
            MonoClass* expected[] = {known.floatSingleArray, known.systemInt32};
            accepted = CheckMessageParameters(method, expected, 2, context, &manager) ? method : nullptr;
            break;
        }
        default:
            // Parameters are tested before the return type, so a coroutine that takes arguments is
            // reported for its arguments.
            if (ScriptingMethodParameterCount(method) > 0)
                log(std::string("Script error: ") + name + "() can not take parameters.");
            else if (IsCoroutine(method, known))
            {
                // "Start" and "Main" are each looked up at two indices. A coroutine Start fills
                // entry 10 and leaves entry 4 null without a message, since the pair together is
                // valid; a plain Start fills both 4 and 10. A coroutine under any other name in
                // this case is logged and dropped.
                if (index == kCoroutineStartMessage || index == kCoroutineMainMessage)
                    accepted = method;
                else if (index != kStartMessage && index != kMainMessage)
                    log(std::string("Script error: ") + name + "() can not be a coroutine.");
            }
            else
                accepted = method;
            break;
    }
    cache.methods[size_t(index)] = accepted;
}
}

// The names are short (method names): a plain loop finds their end sooner than a library call.
// No name finds nothing, as the empty one.
ScriptMethodKey::ScriptMethodKey(const char* name) : ScriptMethodKey(name != nullptr ? name : "", SIZE_MAX) {}

ScriptMethodKey::ScriptMethodKey(const char* name, size_t size) : text(name), length(0)
{
    // The size is tested before the byte is read, so the loop never reads past the given text. Six
    // bytes holding "Fire", a NUL and one more character give a length of 4.
    while (length < size && name[length] != '\0')
        ++length;
    // Slots and lookups both get their hash here with seed 0. A key made elsewhere with a ready
    // hash must use the same function and seed, or its name will not be found.
    hash = MurmurHash2(name, int(length), 0);
}

void MonoScriptCache::Retain() { AtomicIncrement(&refCount); }

void MonoScriptCache::Release()
{
    // Only the caller that brings the count to 0 goes on; nobody else may hold the record by then.
    if (AtomicDecrement(&refCount) != 0)
        return;
    // The map frees its nodes but not the text its keys point to, so the copies go first. The
    // slots point to the same copies and must not free them again.
    for (auto& entry : methodsByName)
        VEZER_FREE(kMemScriptManager, const_cast<char*>(entry.first));
    methodsByName.clear();
    nameSlots.clear();
    methods.clear();
    VEZER_DELETE(this, kMemScriptManager);
}

ScriptingMethod* MonoScriptCache::FindMethod(const char* name) const
{
    // Null is answered here, before the key constructor would turn it into the empty name. Caches
    // of classes that cannot run have no slots at all.
    if (name == nullptr || nameSlots.empty())
        return nullptr;
    return FindMethod(ScriptMethodKey(name));
}

ScriptingMethod* MonoScriptCache::FindMethod(const ScriptMethodKey& key) const
{
    if (nameSlots.empty())
        return nullptr;
    const size_t mask = nameSlots.size() - 1;
    // Ends at a match or at the first empty slot. One is always there because the table is at most
    // half full; filling it further could make a failed lookup loop forever.
    for (size_t i = key.hash & mask;; i = (i + 1) & mask)
    {
        const NameSlot& slot = nameSlots[i];
        if (slot.name == nullptr)
            return nullptr;
        // Hash and length are compared first, so the bytes are read only for a likely match, and
        // within both texts since the lengths agree.
        if (slot.hash == key.hash && slot.length == key.length && std::memcmp(slot.name, key.text, key.length) == 0)
            return slot.method;
    }
}

MonoScriptCache* BuildMonoScriptCache(MonoClass* klass, bool isEditorScript, Object* context)
{
    MonoScriptCache* cache = VEZER_NEW(MonoScriptCache, kMemScriptManager)();
    cache->klass = klass;
    if (klass == nullptr)
    {
        cache->scriptType = kScriptTypeClassNotFound;
        return cache;
    }
    cache->className = mono_class_get_name(klass);
    // The first test that applies decides the code: a class both abstract and generic reports -4,
    // not -6. Each early return leaves the tables empty, so GetMethod and FindMethod answer null
    // for such a class.
    if ((mono_class_get_flags(klass) & MONO_TYPE_ATTR_ABSTRACT) != 0)
    {
        cache->scriptType = kScriptTypeClassIsAbstract;
        return cache;
    }
    if (IsGenericClass(klass))
    {
        cache->scriptType = kScriptTypeClassIsGeneric;
        return cache;
    }

    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr)
    {
        cache->scriptType = kScriptTypeNotDerived;
        return cache;
    }
    const WellKnownScriptClasses& known = manager->GetWellKnownClasses();
    if (ScriptClassIsSubclassOf(klass, known.monoBehaviour))
        cache->scriptType = kScriptTypeMonoBehaviourDerived;
    else if (ScriptClassIsSubclassOf(klass, known.scriptableObject))
        cache->scriptType = kScriptTypeScriptableObjectDerived;
    else
    {
        cache->scriptType = kScriptTypeNotDerived;
        return cache;
    }

    cache->defaultConstructor = FindDefaultConstructor(klass);

    // Own methods first, then each base class's: the first of a name is the most derived.
    std::vector<ScriptingMethod*> all;
    manager->GetMethodRegistry().AllMethods(klass, all, kScriptingMethodInstanceOnly);
    for (ScriptingMethod* method : all)
    {
        const char* name = ScriptMethodName(method);
        // The first method of a name wins, so a base class's version or a later overload is passed
        // over, and no copy of its name is made.
        if (cache->methodsByName.find(name) == cache->methodsByName.end())
            cache->methodsByName.emplace(CopyName(name), method);
    }
    IndexMethodNames(*cache);

    MessageRegistry& messages = GetMessageRegistry();
    const int messageCount = messages.GetMessageCount();
    // One entry for each fixed message, then one for each registered message: with 50 registered
    // messages the table has 70 entries, and message 3 sits at 23. Entries stay null unless a
    // method is accepted below.
    cache->methods.resize_initialized(size_t(kEngineMessageEntryBase + messageCount), nullptr);

    const BindingLog log{context != nullptr ? context->GetInstanceID() : 0, manager->GetInstanceID()};
    for (int index = 0; index < kEngineMessageEntryBase; ++index)
    {
        if (ScriptingMethod* method = cache->FindMethod(kScriptMessageNames[index]))
            FillFixedEntry(*cache, index, method, context, *manager, log);
    }

    for (int messageID = 0; messageID < messageCount; ++messageID)
    {
        const EngineMessageRecord message = messages.GetEngineMessage(messageID);
        // Messages not meant for scripts keep a null entry, even if the class has a method of that
        // name.
        if ((message.options & kSendToScripts) == 0)
            continue;
        ScriptingMethod* method = cache->FindMethod(message.name.c_str());
        if (method == nullptr)
            continue;
        std::string rejection;
        if (MethodFitsMessage(method, message, *manager, rejection))
            cache->methods[size_t(kEngineMessageEntryBase + messageID)] = method;
        else
            log("Script error: " + message.name + "\n" + rejection + "The message will be ignored.");
    }

    RPCMethodNameSink* rpcNames = GetRPCMethodNameSink();
    // Runs over the name map, so a base class method hidden by one of the same name is not looked
    // at.
    if (known.rpc != nullptr && rpcNames != nullptr)
    {
        for (const auto& entry : cache->methodsByName)
            if (ScriptingMethodHasAttribute(entry.second, known.rpc))
                rpcNames->RegisterRPCMethodName(entry.first);
    }
    return cache;
}

bool CheckMessageParameters(ScriptingMethod* method, MonoClass* const* expected, int count, Object* context, ScriptingManager* manager)
{
    const BindingLog log{context != nullptr ? context->GetInstanceID() : 0, manager != nullptr ? manager->GetInstanceID() : 0};
    const std::string prefix = Format("Script error: %s.\n", ScriptMethodName(method));
    const std::vector<MonoType*> parameters = ParameterTypes(method);
    // The count is checked first because the loop below indexes parameters and expected by the
    // same position.
    if (int(parameters.size()) != count)
    {
        log(Format("%sThe function must have exactly %i parameters.\n%s", prefix.c_str(), count, "The function will be ignored."));
        return false;
    }
    MonoClass* systemObject = manager != nullptr ? manager->GetWellKnownClasses().systemObject : nullptr;
    for (int i = 0; i < count; ++i)
    {
        MonoClass* parameterClass = mono_class_from_mono_type(parameters[size_t(i)]);
        // An object parameter passes even where the expected class is unknown (null).
        if (parameterClass != nullptr && parameterClass == systemObject)
            continue;
        // The expected class is the one that must derive from the parameter's, so a method may
        // declare a base class or, through the last argument, an interface. A null class on either
        // side counts as a mismatch.
        if (expected[i] != nullptr && parameterClass != nullptr && mono_class_is_subclass_of(expected[i], parameterClass, 1))
            continue;
        // The first mismatch ends the check with a single log line, which lists all the expected
        // classes in order.
        std::string names;
        for (int k = 0; k < count; ++k)
        {
            if (k != 0)
                names += " and ";
            names += ScriptClassName(expected[k]);
        }
        log(prefix + "The function parameters have to be of type: " + names + ".\n" + "The function will be ignored.");
        return false;
    }
    return true;
}

