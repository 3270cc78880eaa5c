/*
 * Calls script methods from native code, by registered method, by class and method name, or as
 * constructors. An invocation collects a target and arguments, can be tested with Check, and runs
 * through ScriptingMethodInvoke or, without arguments, through ScriptingMethodInvokeNoArgs; Handle
 * then records and logs what the script threw. Methods of suitable signature get an unmanaged
 * thunk after their first successful call, cached on the method and shared by later callers. The
 * static-call and constructor helpers at the end bypass this and use the runtime's invoke
 * directly.
 */
#include "Runtime/Scripting/ScriptingInvocation.h"

#include <cstdio>
#include <cstring>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Mono/MonoAdapter.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedExceptionLog.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kNotAttachedLogMode = 0x40001;

void LogNotAttached() { LogString("Thread is not attached to scripting runtime", 0, "", __LINE__, kNotAttachedLogMode, 0); }

void LogErrorWithContext(const char* message, int instanceID) { LogString(message, 0, "", __LINE__, kLogError, instanceID); }

// Exceptions end here: they are logged without a context object and not passed on. A null result
// can thus mean an unattached thread, an exception, or a method that returned null or nothing.
MonoObject* CallStaticMethod(MonoMethod* method, void** arguments)
{
    if (!MonoIsCurrentThreadAttached())
    {
        LogNotAttached();
        return nullptr;
    }
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, &exception);
    if (exception != nullptr)
    {
        LogManagedException(exception, 0);
        return nullptr;
    }
    return result;
}

// Null while there is no scripting manager; the invocation constructors then leave their method
// unset.
ScriptingMethodRegistry* MethodRegistry()
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? &manager->GetMethodRegistry() : nullptr;
}

// Every call without arguments hands the runtime this list's (null) pointers; nothing writes it.
InvocationArgumentList gNoArguments;

// Stands in a method's thunk slot once the runtime could not make a thunk for it.
char gNoThunk;

// The runtime's unmanaged thunks: the this reference for an instance method, then the exception slot.
using InstanceVoidThunk = void (*)(MonoObject*, MonoException**);
using InstanceReferenceThunk = MonoObject* (*)(MonoObject*, MonoException**);
using StaticVoidThunk = void (*)(MonoException**);
using StaticReferenceThunk = MonoObject* (*)(MonoException**);

// A method carries its kind in one of two fields, depending on whether a class can override it.
// The result is kScriptingThunkNone when neither is set.
uint8_t ThunkKind(const ScriptingMethod& method)
{
    return method.thunkKind != kScriptingThunkNone ? method.thunkKind : method.overridableThunkKind;
}

// Whether the thunk of the method may serve this target: always for a method no class can
// override; for an overridable one, when the target's class runs this very method, which the
// method remembers for the classes it checked last.
bool ThunkServes(ScriptingMethod& method, MonoObject* object)
{
    // This must come before the header read below: static methods reach this point with a null
    // object.
    if (method.overridableThunkKind == kScriptingThunkNone)
        return true;
    // The object's type descriptor, its header's first word, read in place: the runtime's own class
    // query switches the thread's collector state each call, on every overridable Update.
    const void* vtable = *reinterpret_cast<const void* const*>(object);
    // Relaxed order is enough because the stored address is only compared and nothing is read
    // through it.
    for (const std::atomic<const void*>& slot : method.dispatchVTables)
        if (slot.load(std::memory_order_relaxed) == vtable)
            return true;
    // If a derived class overrides the method, the runtime answers the override and the thunk is
    // refused. Refusals are not remembered, so objects of such a class ask the runtime on each
    // call.
    if (mono_object_get_virtual_method(object, method.monoMethod) != method.monoMethod)
        return false;
    // Slots are filled in turn and wrap around: with 4 slots, the fifth class takes slot 0 again.
    // A class pushed out is not lost for good; its next call asks the runtime and stores it anew.
    const int slot = method.nextDispatchSlot.fetch_add(1, std::memory_order_relaxed) % ScriptingMethod::kDispatchClassSlots;
    method.dispatchVTables[slot].store(vtable, std::memory_order_relaxed);
    return true;
}

using FloatArgumentThunk = void (*)(MonoObject*, float, MonoException**);
using IntArgumentThunk = void (*)(MonoObject*, int32_t, MonoException**);
using ReferenceArgumentThunk = void (*)(MonoObject*, void*, MonoException**);

// For float and int the argument is the address of the value, which is read here because the thunk
// takes it by value. For the reference kind the argument is the object pointer itself. The
// function type must match the thunk's real signature, as a float travels differently from an
// integer or pointer.
void CallArgumentThunk(uint8_t kind, void* thunk, MonoObject* object, void* argument, MonoObject** exception)
{
    MonoException* raised = nullptr;
    switch (kind)
    {
        case kScriptingArgumentThunkFloat:
            reinterpret_cast<FloatArgumentThunk>(thunk)(object, *static_cast<float*>(argument), &raised);
            break;
        case kScriptingArgumentThunkInt:
            reinterpret_cast<IntArgumentThunk>(thunk)(object, *static_cast<int32_t*>(argument), &raised);
            break;
        default: reinterpret_cast<ReferenceArgumentThunk>(thunk)(object, argument, &raised); break;
    }
    *exception = reinterpret_cast<MonoObject*>(raised);
}

// Picks the function type from the method's kind and from whether it has a this reference. The
// exception slot is always written, with null when nothing was thrown, so the caller need not
// clear it first.
MonoObject* CallThunk(const ScriptingMethod& method, void* thunk, MonoObject* object, MonoObject** exception)
{
    MonoException* raised = nullptr;
    MonoObject* result = nullptr;
    const uint8_t kind = ThunkKind(method);
    if (method.isInstance)
    {
        if (kind == kScriptingThunkVoid)
            reinterpret_cast<InstanceVoidThunk>(thunk)(object, &raised);
        else
            result = reinterpret_cast<InstanceReferenceThunk>(thunk)(object, &raised);
    }
    else
    {
        if (kind == kScriptingThunkVoid)
            reinterpret_cast<StaticVoidThunk>(thunk)(&raised);
        else
            result = reinterpret_cast<StaticReferenceThunk>(thunk)(&raised);
    }
    *exception = reinterpret_cast<MonoObject*>(raised);
    // After an exception the thunk's return value means nothing, so it is dropped.
    return raised != nullptr ? nullptr : result;
}
}

// The runtime wants the address of a value-type argument, so the value is stored in the list and
// the pointer aims at it. The list must therefore stay where it is until the call is over; a plain
// copy would still point into the first list.
void InvocationArgumentList::AddBoolean(bool value)
{
    values[count] = value ? 1 : 0;
    pointers[count] = &values[count];
    kinds[count] = kInvocationArgumentBoolean;
    ++count;
}

void InvocationArgumentList::AddInt(int32_t value)
{
    values[count] = value;
    pointers[count] = &values[count];
    kinds[count] = kInvocationArgumentInt;
    ++count;
}

void InvocationArgumentList::AddFloat(float value)
{
    // Copies the bits rather than converting: 1.5f arrives as 0x3FC00000, where assigning it to an
    // integer slot would store 1.
    std::memcpy(&values[count], &value, sizeof(value));
    pointers[count] = &values[count];
    kinds[count] = kInvocationArgumentFloat;
    ++count;
}

void InvocationArgumentList::AddString(const char* text)
{
    // Strings, objects and arrays are references, which the runtime takes as the object pointer
    // itself, not as the address of a slot. The value slot at this index stays unused.
    pointers[count] = NewManagedString(text);
    kinds[count] = kInvocationArgumentString;
    ++count;
}

void InvocationArgumentList::AddObject(MonoObject* object)
{
    pointers[count] = object;
    kinds[count] = kInvocationArgumentObject;
    ++count;
}

void InvocationArgumentList::AddArray(MonoArray* array)
{
    pointers[count] = array;
    kinds[count] = kInvocationArgumentArray;
    ++count;
}

// Keeps the caller's address without copying the data, so the storage must stay valid until the
// invocation has run.
void InvocationArgumentList::AddValue(void* data)
{
    pointers[count] = data;
    kinds[count] = kInvocationArgumentValue;
    ++count;
}

// Does not clear the exception slot; the callers here do that first. A direct entry receives only
// the target and that slot, so the argument list plays no part in such a call.
MonoObject* ScriptingMethodInvoke(ScriptingMethod* method, MonoObject* object, InvocationArgumentList& arguments, MonoObject** exception)
{
    if (method->directEntry != nullptr)
    {
        using DirectEntry = MonoObject* (*)(MonoObject*, MonoObject**);
        return reinterpret_cast<DirectEntry>(method->directEntry)(object, exception);
    }
    return mono_runtime_invoke(method->monoMethod, object, arguments.pointers, exception);
}

// The first call finds no thunk, goes through the ordinary invoke and, if nothing was thrown,
// makes the thunk. From the second call on the thunk is used, as long as ThunkServes accepts the
// target.
MonoObject* ScriptingMethodInvokeNoArgs(ScriptingMethod* method, MonoObject* object, MonoObject** exception)
{
    void* thunk = method->thunk.load(std::memory_order_acquire);
    // A static method needs no target. An instance method without one is kept away from the thunk,
    // and from ThunkServes, which would read the null object's header.
    const bool hasTarget = object != nullptr || !method->isInstance;
    if (thunk != nullptr && thunk != &gNoThunk && hasTarget && ThunkServes(*method, object))
        return CallThunk(*method, thunk, object, exception);

    *exception = nullptr;
    MonoObject* result = ScriptingMethodInvoke(method, object, gNoArguments, exception);
    // The value loaded at the start is tested, so a method marked with gNoThunk is not tried
    // again. Methods with a direct entry never get a thunk, since ScriptingMethodInvoke already
    // calls them without the runtime's invoke.
    if (thunk == nullptr && *exception == nullptr && hasTarget && ThunkKind(*method) != kScriptingThunkNone && method->directEntry == nullptr &&
        ThunkServes(*method, object))
    {
        void* made = mono_method_get_unmanaged_thunk(method->monoMethod);
        // The release store pairs with the acquire load at the top, so a thread that sees the
        // thunk also sees what was written before it was published.
        method->thunk.store(made != nullptr ? made : &gNoThunk, std::memory_order_release);
    }
    return result;
}

// The argument has the form the runtime expects: the address of a value, or the object pointer for
// a reference. It follows the same pattern as the call without arguments, with its own kind and
// slot on the method.
MonoObject* ScriptingMethodInvokeOneArgument(ScriptingMethod* method, MonoObject* object, void* argument, MonoObject** exception)
{
    const uint8_t kind = method->argumentThunkKind;
    void* thunk = kind != kScriptingArgumentThunkNone ? method->argumentThunk.load(std::memory_order_acquire) : nullptr;
    if (thunk != nullptr && thunk != &gNoThunk && object != nullptr)
    {
        // These thunk types return nothing, so there is no result to hand on, and
        // CallArgumentThunk sets the exception slot itself.
        CallArgumentThunk(kind, thunk, object, argument, exception);
        return nullptr;
    }

    *exception = nullptr;
    InvocationArgumentList arguments;
    // Filled by hand because the pointer is already in its final form. The kind is not looked at
    // on this path: ScriptingMethodInvoke uses only the pointers.
    arguments.pointers[0] = argument;
    arguments.kinds[0] = kInvocationArgumentObject;
    arguments.count = 1;
    MonoObject* result = ScriptingMethodInvoke(method, object, arguments, exception);
    if (kind != kScriptingArgumentThunkNone && thunk == nullptr && *exception == nullptr && object != nullptr && method->directEntry == nullptr)
    {
        void* made = mono_method_get_unmanaged_thunk(method->monoMethod);
        method->argumentThunk.store(made != nullptr ? made : &gNoThunk, std::memory_order_release);
    }
    return result;
}

// Tells whether a call without arguments on this target would take the thunk now. It makes no
// thunk, so it is false until an earlier call has left one. Asking may still store the target's
// class among the method's checked classes.
bool ScriptingMethodThunkServesVoidCall(ScriptingMethod& method, MonoObject* target)
{
    void* thunk = method.thunk.load(std::memory_order_acquire);
    return thunk != nullptr && thunk != &gNoThunk && target != nullptr && method.isInstance && ThunkKind(method) == kScriptingThunkVoid &&
           ThunkServes(method, target);
}

int ScriptingInvocationNoArgs::LogContextInstanceID() const { return m_LogContext != nullptr ? m_LogContext->GetInstanceID() : 0; }

MonoObject* ScriptingInvocationNoArgs::InvokeWith(InvocationArgumentList& arguments, MonoObject** exception)
{
    *exception = nullptr;
    MonoObject* result = ScriptingMethodInvoke(m_Method, m_Object, arguments, exception);
    return Handle(result, exception);
}

// Both invoke paths end here. The exception is kept in m_Exception even when logging is off, and
// it also stays in the caller's slot, so the caller can tell a thrown exception from a null
// result.
MonoObject* ScriptingInvocationNoArgs::Handle(MonoObject* result, MonoObject** exception)
{
    if (*exception != nullptr)
    {
        m_Exception = *exception;
        if (m_LogException)
            LogManagedException(*exception, LogContextInstanceID());
        return nullptr;
    }
    return result;
}

MonoObject* ScriptingInvocationNoArgs::Invoke(MonoObject** exception)
{
    *exception = nullptr;
    MonoObject* result = ScriptingMethodInvokeNoArgs(m_Method, m_Object, exception);
    return Handle(result, exception);
}

// Target and method must agree: an instance method needs an object and a static one must have
// none. Each mismatch is logged against the context object, with ID 0 when there is none. Nothing
// is called here.
bool ScriptingInvocationNoArgs::Check()
{
    if (m_Method == nullptr)
    {
        LogErrorWithContext("Failed to call function because it was null", LogContextInstanceID());
        return false;
    }
    char message[512];
    if (m_Method->isInstance && m_Object == nullptr)
    {
        std::snprintf(message, sizeof(message), "Failed to call instance function %s because the no object was provided", ScriptMethodName(m_Method));
        LogErrorWithContext(message, LogContextInstanceID());
        return false;
    }
    if (!m_Method->isInstance && m_Object != nullptr)
    {
        std::snprintf(message, sizeof(message), "Failed to call static function %s because an object was provided", ScriptMethodName(m_Method));
        LogErrorWithContext(message, LogContextInstanceID());
        return false;
    }
    return true;
}

// Discards the exception only for the caller; Handle still logs it when m_LogException is set.
MonoObject* ScriptingInvocationNoArgs::InvokeDiscardingException()
{
    MonoObject* exception = nullptr;
    return Invoke(&exception);
}

MonoObject* ScriptingInvocationNoArgs::InvokeChecked()
{
    if (!Check())
        return nullptr;
    return InvokeDiscardingException();
}

// A failed lookup raises nothing here; Check reports the missing method later.
ScriptingInvocation::ScriptingInvocation(const char* nameSpace, const char* className, const char* methodName)
{
    if (ScriptingMethodRegistry* registry = MethodRegistry())
        m_Method = registry->FindScriptMethodByNames(nameSpace, className, methodName, 0);
}

ScriptingInvocation::ScriptingInvocation(MonoClass* klass, const char* methodName)
{
    if (ScriptingMethodRegistry* registry = MethodRegistry())
        m_Method = registry->FindScriptMethodInClass(klass, methodName, 0);
}

ScriptingInvocation::ScriptingInvocation(MonoMethod* method)
{
    if (method == nullptr)
        return;
    ScriptingMethodFactory_Mono factory;
    // A raw runtime method has no registry entry, so it gets a wrapper of its own. This invocation
    // owns the wrapper and the destructor releases it.
    m_OwnMethod = factory.WrapMethod(method);
    m_Method = m_OwnMethod;
}

ScriptingInvocation::~ScriptingInvocation()
{
    // Methods found through the registry are not released, because m_OwnMethod is set only for a
    // wrapped raw method.
    if (m_OwnMethod != nullptr)
        ScriptingMethodFactory_Mono().ReleaseMethod(m_OwnMethod);
}

MonoObject* ScriptingInvocation::Invoke(MonoObject** exception) { return InvokeWith(m_Arguments, exception); }

bool ScriptingInvocation::Check()
{
    // The base test comes first because the signature query below reads through m_Method.
    // Mismatches found after it give false without a log line.
    if (!ScriptingInvocationNoArgs::Check())
        return false;
    MonoMethodSignature* signature = mono_method_signature(m_Method->monoMethod);
    if (signature == nullptr || int(mono_signature_get_param_count(signature)) != m_Arguments.count)
        return false;
    void* iterator = nullptr;
    for (int i = 0; i < m_Arguments.count; ++i)
    {
        // Each call moves the iterator on by one parameter, so it must run before the skip below.
        // Otherwise, after a skipped int, the object at index 1 would be compared with parameter
        // 0.
        MonoType* parameter = mono_signature_get_params(signature, &iterator);
        // Only non-null objects are compared by class. A null reference has no class to test, and
        // the other kinds pass on the count alone.
        if (m_Arguments.kinds[i] != kInvocationArgumentObject || m_Arguments.pointers[i] == nullptr)
            continue;
        MonoClass* argumentClass = mono_object_get_class(static_cast<MonoObject*>(m_Arguments.pointers[i]));
        if (parameter == nullptr || mono_class_is_subclass_of(argumentClass, mono_class_from_mono_type(parameter), 0) == 0)
            return false;
    }
    return true;
}

// An exception counts as false, so the caller cannot tell it from a script that answered false;
// Handle has recorded it by then.
bool ScriptingInvocation::InvokeReturningBool()
{
    MonoObject* exception = nullptr;
    MonoObject* result = Invoke(&exception);
    if (exception != nullptr)
        return false;
    // A direct entry returns the bool itself in the pointer-sized result, while the runtime's
    // invoke returns a boxed object whose value lies behind the header. Reading the first as a box
    // would follow 0 or 1 as an address.
    if (m_Method->directEntry != nullptr)
        return reinterpret_cast<uintptr_t>(result) != 0;
    return result != nullptr && ManagedField<uint8_t>(result, GetManagedLayout().boxedValueOffset) != 0;
}

// Drops surplus trailing arguments, so a script may declare fewer than the engine offers: with 3
// added and 1 declared, the count becomes 1. It never adds any: with 1 added and 2 declared it
// stays 1, and Check then refuses the call.
void ScriptingInvocation::AdjustArgumentCount()
{
    const int parameters = ScriptingMethodParameterCount(m_Method);
    if (parameters < m_Arguments.count)
        m_Arguments.count = parameters;
}

MonoObject* CallStaticMethodByName(MonoClass* klass, const char* methodName, void** arguments)
{
    // -1 accepts any number of parameters, so overloads are not told apart and the caller's
    // arguments must fit the method found. A null class takes the not-found path.
    MonoMethod* method = klass != nullptr ? mono_class_get_method_from_name(klass, methodName, -1) : nullptr;
    if (method == nullptr)
    {
        char message[512];
        std::snprintf(message, sizeof(message), "Couldn't call method %s in class %s because it wasn't found.", methodName, ScriptClassName(klass));
        ErrorString(message);
        return nullptr;
    }
    return CallStaticMethod(method, arguments);
}

MonoObject* CallStaticMethodByClassName(const char* className, const char* methodName, void** arguments)
{
    static const char* const kNamespaces[] = {"VezerEngine", "VezerEditor", "VezerEditorInternal"};
    ScriptingManager* manager = GetScriptingManager();
    MonoMethod* method = nullptr;
    for (const char* nameSpace : kNamespaces)
    {
        MonoClass* klass = manager != nullptr ? manager->GetTypeRegistry().FindScriptClassByNames(nameSpace, className) : nullptr;
        if (klass != nullptr)
        {
            method = mono_class_get_method_from_name(klass, methodName, -1);
            // The search stops at the first namespace that has the class, even if the class lacks
            // the method. A class of the same name in a later namespace is then not tried.
            break;
        }
    }
    if (method == nullptr)
    {
        char message[512];
        std::snprintf(message, sizeof(message), "Couldn't call method %s because the class %s couldn't be found.", methodName, className);
        ErrorString(message);
        return nullptr;
    }
    return CallStaticMethod(method, arguments);
}

MonoMethod* FindDefaultConstructor(MonoClass* klass)
{
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        // The exact name leaves out the static constructor, which is called .cctor.
        if (std::strcmp(mono_method_get_name(method), ".ctor") != 0)
            continue;
        MonoMethodSignature* signature = mono_method_signature(method);
        if (signature != nullptr && mono_signature_get_param_count(signature) == 0)
            return method;
    }
    return nullptr;
}

// A class without a fitting constructor is not an error: nothing runs and the exception stays
// null. An exception from the constructor is handed back unlogged.
void CallConstructor(MonoMethod* constructor, MonoObject* object, MonoObject** exception)
{
    *exception = nullptr;
    if (constructor == nullptr)
        return;
    if (!MonoIsCurrentThreadAttached())
    {
        LogNotAttached();
        return;
    }
    // No arguments are passed, so the constructor must take none, as those from
    // FindDefaultConstructor do.
    mono_runtime_invoke(constructor, object, nullptr, exception);
}

void CallDefaultConstructor(MonoObject* object, MonoObject** exception)
{
    // The class is taken from the object itself, so the constructor is that of its actual class.
    // The object must not be null; CallDefaultConstructorLogged tests this first.
    CallConstructor(FindDefaultConstructor(mono_object_get_class(object)), object, exception);
}

void CallDefaultConstructorLogged(MonoObject* object)
{
    if (object == nullptr)
        return;
    MonoObject* exception = nullptr;
    CallDefaultConstructor(object, &exception);
    if (exception != nullptr)
        LogManagedException(exception, 0);
}
