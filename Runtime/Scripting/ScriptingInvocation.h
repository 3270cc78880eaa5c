#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

class Object;

// Every engine-to-script call ends here: a method record, the target object (null for a static
// method), up to ten arguments, the engine object whose instance ID goes with logged messages, and
// the exception the last call raised. Invocations live on the stack for one call (or several calls
// of one method) and own nothing. Main thread or attached threads.

enum InvocationArgumentKind : int32_t
{
    kInvocationArgumentBoolean = 0,
    kInvocationArgumentInt = 1,
    kInvocationArgumentFloat = 2,
    kInvocationArgumentString = 3,
    kInvocationArgumentObject = 4,
    kInvocationArgumentArray = 6,
    kInvocationArgumentValue = 7,
};

struct InvocationArgumentList
{
    static constexpr int kMaxArguments = 10;

    // Booleans, ints and floats are kept here; their argument pointer points at their slot.
    int32_t values[kMaxArguments] = {};
    // The array handed to the runtime: value slots, or the managed objects themselves.
    void* pointers[kMaxArguments] = {};
    int32_t kinds[kMaxArguments] = {};
    int32_t count = 0;

    InvocationArgumentList() = default;
    // The pointers point into this list, so it is neither copied nor moved.
    InvocationArgumentList(const InvocationArgumentList&) = delete;
    InvocationArgumentList& operator=(const InvocationArgumentList&) = delete;

    void AddBoolean(bool value);
    void AddInt(int32_t value);
    void AddFloat(float value);
    // A NUL-terminated UTF-8 text, made into a managed string.
    void AddString(const char* text);
    void AddObject(MonoObject* object);
    void AddArray(MonoArray* array);
    // A value-type argument (a struct, a long, a double) by the address of its data, which must
    // outlive the call.
    void AddValue(void* data);
};

// The runtime's invoke of the method (its direct entry when it has one) with the list's pointers.
// The managed result (boxed for a value type), null for none and after an exception.
MonoObject* ScriptingMethodInvoke(ScriptingMethod* method, MonoObject* object, InvocationArgumentList& arguments, MonoObject** exception);
// The same without arguments (one empty list, made once, for every such call). Once the method has
// run through the runtime's invoke without an exception, a method without parameters that returns
// nothing or a reference goes through the runtime's unmanaged thunk of the method instead, which
// gives the same result and catches an exception into the slot the same way. An instance method
// without target object keeps the invoke (which refuses the call).
MonoObject* ScriptingMethodInvokeNoArgs(ScriptingMethod* method, MonoObject* object, MonoObject** exception);
// The same with one argument as the invoke's list holds it: the address of the value for a value
// type, the reference itself for a reference type. A method with an argument thunk kind
// (ScriptingArgumentThunkKind) goes through that thunk from its second call on, once its first,
// through the invoke, returned without an exception; a target of null keeps the invoke.
MonoObject* ScriptingMethodInvokeOneArgument(ScriptingMethod* method, MonoObject* object, void* argument, MonoObject** exception);
// Whether ScriptingMethodInvokeNoArgs of the instance method on the target would go through the
// method's thunk now (made, and serving the target's class), and the method returns nothing.
bool ScriptingMethodThunkServesVoidCall(ScriptingMethod& method, MonoObject* target);

class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ScriptingMethod* method) : m_Method(method) {}

    // Calls without checking. An exception is stored, logged (LogManagedException with the log
    // context's instance ID) when logging is on, and gives a null result.
    virtual MonoObject* Invoke(MonoObject** exception);
    // Logs and answers false for a missing method, an instance method without target object and
    // a static method with one.
    virtual bool Check();

    MonoObject* InvokeDiscardingException();
    // Check, then InvokeDiscardingException; null when the check fails.
    MonoObject* InvokeChecked();

    ScriptingMethod* GetMethod() const { return m_Method; }
    void SetMethod(ScriptingMethod* method) { m_Method = method; }
    MonoObject* GetObject() const { return m_Object; }
    void SetObject(MonoObject* object) { m_Object = object; }
    Object* GetLogContext() const { return m_LogContext; }
    void SetLogContext(Object* context) { m_LogContext = context; }
    bool GetLogException() const { return m_LogException; }
    void SetLogException(bool log) { m_LogException = log; }
    MonoObject* GetException() const { return m_Exception; }

protected:
    MonoObject* InvokeWith(InvocationArgumentList& arguments, MonoObject** exception);
    // Keeps and logs the call's exception; the result, null after one.
    MonoObject* Handle(MonoObject* result, MonoObject** exception);
    int LogContextInstanceID() const;

    ScriptingMethod* m_Method = nullptr;
    MonoObject* m_Object = nullptr;
    Object* m_LogContext = nullptr;
    bool m_LogException = true;
    MonoObject* m_Exception = nullptr;
};

class ScriptingInvocation : public ScriptingInvocationNoArgs
{
public:
    ScriptingInvocation() = default;
    explicit ScriptingInvocation(ScriptingMethod* method) : ScriptingInvocationNoArgs(method) {}
    // The method through the scripting manager's method registry, no filter flags.
    ScriptingInvocation(const char* nameSpace, const char* className, const char* methodName);
    ScriptingInvocation(MonoClass* klass, const char* methodName);
    // A method found without the method registry (which is main thread only), for a call from any
    // attached thread: the invocation holds the method's record itself. Null: no method.
    explicit ScriptingInvocation(MonoMethod* method);
    ~ScriptingInvocation();

    MonoObject* Invoke(MonoObject** exception) override;
    // The base check, then: as many arguments as the method has parameters, and every object
    // argument of a class derived from its parameter's class (interfaces do not count; a null
    // object fits any reference parameter). No message for these.
    bool Check() override;

    // False after an exception; otherwise the returned boolean.
    bool InvokeReturningBool();
    // Drops the arguments beyond the method's parameter count.
    void AdjustArgumentCount();

    InvocationArgumentList& Arguments() { return m_Arguments; }
    void AddBoolean(bool value) { m_Arguments.AddBoolean(value); }
    void AddInt(int32_t value) { m_Arguments.AddInt(value); }
    void AddFloat(float value) { m_Arguments.AddFloat(value); }
    void AddString(const char* text) { m_Arguments.AddString(text); }
    void AddObject(MonoObject* object) { m_Arguments.AddObject(object); }
    void AddArray(MonoArray* array) { m_Arguments.AddArray(array); }
    void AddValue(void* data) { m_Arguments.AddValue(data); }

private:
    InvocationArgumentList m_Arguments;
    ScriptingMethod* m_OwnMethod = nullptr; // the record made for a method found without the registry
};

// A static method of the class found by name with any parameter count, called with the pointer
// array (null for none); its result, or null after a message ("Couldn't call method ..."), an
// unattached calling thread or an exception (logged).
MonoObject* CallStaticMethodByName(MonoClass* klass, const char* methodName, void** arguments);
// The class is searched in the namespaces "VezerEngine", "VezerEditor" and "VezerEditorInternal".
MonoObject* CallStaticMethodByClassName(const char* className, const char* methodName, void** arguments);

// Runs the parameterless constructor the object's own class declares (base classes are not
// searched); nothing when it declares none (the exception is then null).
void CallDefaultConstructor(MonoObject* object, MonoObject** exception);
// The parameterless constructor the class itself declares, or null: what CallDefaultConstructor
// runs for an object of the class.
MonoMethod* FindDefaultConstructor(MonoClass* klass);
// CallDefaultConstructor with the constructor found before for the object's class (null: none).
void CallConstructor(MonoMethod* constructor, MonoObject* object, MonoObject** exception);
// The same for a non-null object, logging an exception.
void CallDefaultConstructorLogged(MonoObject* object);
