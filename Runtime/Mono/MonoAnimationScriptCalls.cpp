/*
 * Lets the animation code reach script behaviours: it reports where a behaviour's managed instance
 * lies in memory and calls the script method that an animation event names. Every entry point asks
 * first whether the runtime is running. For an event, the type of the method's single parameter
 * selects which field of the event is passed, and an enumerator that comes back is offered to the
 * behaviour as a coroutine.
 */
#include "Runtime/Mono/MonoAnimationScriptCalls.h"

#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// Outside the runtime's life the calls answer as without scripts.
bool RuntimeRunning() { return GetMonoScriptingHost().IsRuntimeRunning(); }
}

// Writes start and size only when it returns true. The size is the runtime's instance size, which
// counts the object header, so it fits a start at the object itself and not at its first field.
bool MonoAnimationScriptCalls::GetInstanceExtent(Component& behaviour, const void*& start, size_t& size)
{
    if (!RuntimeRunning())
        return false;
    MonoObject* instance = static_cast<MonoBehaviour&>(behaviour).GetInstance();
    if (instance == nullptr)
        return false;
    start = instance;
    size = size_t(mono_class_instance_size(mono_object_get_class(instance)));
    return true;
}

MonoAnimationScriptCalls::CallResult MonoAnimationScriptCalls::CallEventMethod(Component& component, AnimationEvent& event)
{
    if (!RuntimeRunning())
        return kNoMethod;
    auto& behaviour = static_cast<MonoBehaviour&>(component);
    MonoObject* instance = behaviour.GetInstance();
    if (instance == nullptr)
        return kNoMethod;
    ScriptingMethod* method = behaviour.FindMethodByName(event.functionName.c_str());
    if (method == nullptr || method->monoMethod == nullptr)
        return kNoMethod;
    // Without a manager there are no classes to compare with, so only a method without parameters
    // can be called.
    const ScriptingManager* manager = GetScriptingManager();
    const WellKnownScriptClasses* classes = manager != nullptr ? &manager->GetWellKnownClasses() : nullptr;

    ScriptingInvocation invocation(method);
    invocation.SetObject(instance);
    invocation.SetLogContext(&behaviour);
    MonoMethodSignature* signature = mono_method_signature(method->monoMethod);
    const uint32_t parameterCount = signature != nullptr ? mono_signature_get_param_count(signature) : 0;
    MonoObject* managedEvent = nullptr;
    bool supported = parameterCount == 0;
    if (parameterCount == 1 && classes != nullptr)
    {
        void* iterator = nullptr;
        MonoClass* parameter = mono_class_from_mono_type(mono_signature_get_params(signature, &iterator));
        supported = true;
        // Float, int, string and the event class must match exactly; engine objects match by
        // inheritance, and the enum test comes last. For example, a method taking an enum gets
        // intParameter, while one taking a double matches nothing and ends as kBadSignature.
        if (parameter == classes->systemSingle)
            invocation.AddFloat(event.floatParameter);
        else if (parameter == classes->systemInt32)
            invocation.AddInt(event.intParameter);
        else if (parameter == classes->systemString)
            invocation.AddString(event.data.c_str());
        else if (parameter != nullptr && parameter == classes->animationEvent)
        {
            managedEvent = NewManagedObject(classes->animationEvent);
            // The first field after the object header holds the address of the native event, so
            // the managed event reads the caller's record and is no copy of it.
            if (managedEvent != nullptr)
                ManagedField<AnimationEvent*>(managedEvent, GetManagedLayout().objectHeaderSize) = &event;
            invocation.AddObject(managedEvent);
        }
        else if (parameter != nullptr && ScriptClassIsSubclassOf(parameter, classes->object))
        {
            // An object of another class than the parameter's passes null.
            MonoObject* wrapper = ObjectToManagedWrapper(event.objectReferenceParameter.Get());
            // A reference to a wrong class must not reach the method, whose compiled code relies
            // on its parameter's type. A Texture set on the event for a method that wants a
            // GameObject arrives as null.
            if (wrapper != nullptr && !ScriptClassIsSubclassOf(mono_object_get_class(wrapper), parameter))
                wrapper = nullptr;
            invocation.AddObject(wrapper);
        }
        else if (parameter != nullptr && ScriptClassIsEnum(parameter))
            invocation.AddInt(event.intParameter);
        else
            supported = false;
    }
    if (!supported)
    {
        // Reached with two or more parameters, or with one of another type. Nothing has been
        // invoked by then.
        ErrorStringObject(Format("Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 parameters and the "
                                 "parameter can only be: string, float, int, enum, Object and AnimationEvent.",
                                 event.functionName.c_str(), behaviour.GetScriptClassName().c_str())
                              .c_str(),
                          behaviour.GetInstanceID());
        return kBadSignature;
    }
    MonoObject* returned = invocation.InvokeDiscardingException();
    if (returned != nullptr)
        behaviour.StartCoroutineIfEnumerator(method, returned);
    // The script may have kept the managed event, while the native one belongs to the caller and
    // may end after this call. Clearing the field leaves no stale address behind.
    if (managedEvent != nullptr)
        ManagedField<AnimationEvent*>(managedEvent, GetManagedLayout().objectHeaderSize) = nullptr;
    return kCalled;
}

// Once the runtime no longer runs, the handle is left alone.
void MonoAnimationScriptCalls::ReleaseStateWrapper(uint32_t handle)
{
    if (RuntimeRunning())
        ReleaseTrackedReference(handle);
}

MonoAnimationScriptCalls& GetMonoAnimationScriptCalls()
{
    static MonoAnimationScriptCalls calls;
    return calls;
}
