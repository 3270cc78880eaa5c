#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "Runtime/Scripting/ScriptingTypes.h"

class ScriptingTypeRegistry;

// A managed method as the engine holds it. Records are shared through the method registry's caches
// and destroyed only by the factory that made them; a registry Clear invalidates every record.
struct ScriptingMethod
{
    MonoMethod* monoMethod = nullptr;
    // The method's precompiled entry for a direct call, or null. This runtime compiles just in time
    // and offers no such entry, so it stays null and every call goes through the runtime's invoke.
    void* directEntry = nullptr;
    uint8_t isInstance = 0;  // 1 when the signature has a this parameter
    // The signature's parameter count and first parameter's type (null without parameters).
    uint16_t parameterCount = 0;
    MonoType* firstParameter = nullptr;
    // Whether a call without arguments may go through the runtime's unmanaged thunk of the method
    // (ScriptingThunkKind), from its signature.
    uint8_t thunkKind = 0;
    // For an overridable method (thunkKind none for it), the kind its signature would allow: its
    // thunk dispatches through the target's class, so it serves the targets whose class runs this
    // very method (an Update that no subclass overrides), and the others keep the invoke.
    uint8_t overridableThunkKind = 0;
    // Targets' type descriptors (an object's first word: one per class and domain) found to run
    // this very method (a base's Update serves every subclass that does not override it), the
    // oldest replaced when all are taken. Read straight from the object, so a call whose target's
    // type was seen asks the runtime nothing. Any attached thread.
    static constexpr int kDispatchClassSlots = 8;
    std::atomic<const void*> dispatchVTables[kDispatchClassSlots] = {};
    std::atomic<uint8_t> nextDispatchSlot{0};
    // That thunk, made after the method's first call through the runtime's invoke returned without
    // an exception (so the method is known to compile and run); null before. Any attached thread.
    std::atomic<void*> thunk{nullptr};
    // For an instance method of one parameter that returns nothing and no class can override, how
    // its unmanaged thunk takes the argument (ScriptingArgumentThunkKind), and that thunk, made as
    // the one above after a first call through the invoke; null before. Any attached thread.
    uint8_t argumentThunkKind = 0;
    std::atomic<void*> argumentThunk{nullptr};
    // The managed runner that calls this method on a run of behaviours (BehaviourRunner), main
    // thread only: its GC handle (0 without), its entry's thunk, the offset of its target array in
    // it, whether it was made (kScriptingRunner...), and how many behaviours the next run gathers at
    // most (grown while runs end at their last behaviour, cut to twice the calls of one that ended
    // early, so a method whose calls keep changing the lists does not gather in vain).
    uint32_t runnerHandle = 0;
    void* runnerThunk = nullptr;
    int32_t runnerTargetsOffset = 0;
    uint8_t runnerState = 0;
    uint16_t runnerGatherLimit = 16;
};

enum ScriptingRunnerState : uint8_t
{
    kScriptingRunnerNotMade = 0,
    kScriptingRunnerReady = 1,
    kScriptingRunnerUnavailable = 2,  // the runtime could not make it; the behaviours are called one by one
};

enum ScriptingThunkKind : uint8_t
{
    kScriptingThunkNone = 0,       // parameters, a value-type result, overridable, or of a value type
    kScriptingThunkVoid = 1,       // no parameters, no result
    kScriptingThunkReference = 2,  // no parameters, a reference result (the thunk returns it as is)
};

enum ScriptingArgumentThunkKind : uint8_t
{
    kScriptingArgumentThunkNone = 0,
    kScriptingArgumentThunkFloat = 1,      // a float, by value
    kScriptingArgumentThunkInt = 2,        // a 32-bit int, by value
    kScriptingArgumentThunkReference = 3,  // a string, class or object reference
};

// Filter bits of every method look-up.
enum ScriptingMethodFilter : uint32_t
{
    kScriptingMethodInstanceOnly = 1,
    kScriptingMethodStaticOnly = 2,
    kScriptingMethodNoParameters = 4,
    kScriptingMethodNoBaseClasses = 8,  // look-ups only; not a filter of the method itself
};

// Bit 2 rejects instance methods, bit 1 static ones, bit 4 methods with parameters.
bool MethodPassesFilter(const ScriptingMethod& method, uint32_t flags);

// Whether method records may carry a direct entry; cleared by the managed-module registration.
void SetScriptingDirectCallEnabled(bool enabled);
bool IsScriptingDirectCallEnabled();

class IScriptingMethodFactory
{
public:
    virtual ~IScriptingMethodFactory() = default;
    // The class's own methods in declaration order: the first named exactly so that passes the
    // filter, as a new record; null when none.
    virtual ScriptingMethod* FindMethod(MonoClass* klass, const char* name, uint32_t flags) = 0;
    virtual ScriptingMethod* WrapMethod(MonoMethod* method) = 0;
    virtual void ReleaseMethod(ScriptingMethod* method) = 0;
};

class ScriptingMethodFactory_Mono : public IScriptingMethodFactory
{
public:
    ScriptingMethod* FindMethod(MonoClass* klass, const char* name, uint32_t flags) override;
    ScriptingMethod* WrapMethod(MonoMethod* method) override;
    void ReleaseMethod(ScriptingMethod* method) override;
};

// Caches method look-ups per (class, name) and one record per runtime method. A failed look-up is
// remembered as a null entry of the name's list: later look-ups of that class and name answer
// null unless an earlier entry passes their filter. Main thread (or attached threads while the main
// thread leaves it alone); no locking.
class ScriptingMethodRegistry
{
public:
    ScriptingMethodRegistry(IScriptingMethodFactory* factory, ScriptingTypeRegistry* typeRegistry)
        : m_Factory(factory), m_TypeRegistry(typeRegistry) {}
    ~ScriptingMethodRegistry() { Clear(); }
    ScriptingMethodRegistry(const ScriptingMethodRegistry&) = delete;
    ScriptingMethodRegistry& operator=(const ScriptingMethodRegistry&) = delete;

    ScriptingMethod* FindScriptMethodByNames(const char* nameSpace, const char* className, const char* methodName, uint32_t flags);
    // Searches the base classes too unless flag 8 is set, caching the answer under every class asked.
    ScriptingMethod* FindScriptMethodInClass(MonoClass* klass, const char* name, uint32_t flags);
    // The one record of a runtime method, made on first use.
    ScriptingMethod* MethodOf(MonoMethod* method);
    // The record of the method the object runs for the given one (an interface's or overridable
    // method; the given one itself when nothing overrides it), null when it runs none. Kept per
    // method and the object's type descriptor (its header's first word: one per class and domain),
    // so later objects of the class ask the runtime nothing.
    ScriptingMethod* OverrideFor(const ScriptingMethod& method, MonoObject* object);
    // Appends every method of the class, then (without flag 8) of its base classes, that passes the
    // filter: the most derived class's methods first, each class's in declaration order.
    void AllMethods(MonoClass* klass, std::vector<ScriptingMethod*>& out, uint32_t flags);
    // Releases every record once and empties both caches.
    void Clear();

private:
    using MethodList = std::vector<ScriptingMethod*>;
    using MethodsByName = std::map<std::string, MethodList, std::less<>>;

    std::map<MonoClass*, MethodsByName, std::less<MonoClass*>> m_MethodsByClass;
    std::map<MonoMethod*, ScriptingMethod*, std::less<MonoMethod*>> m_WrappedMethods;
    std::map<std::pair<MonoMethod*, const void*>, ScriptingMethod*> m_Overrides;
    IScriptingMethodFactory* m_Factory;     // not owned
    ScriptingTypeRegistry* m_TypeRegistry;  // not owned
};
