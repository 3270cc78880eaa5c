/*
 * Finds managed methods and wraps each in a ScriptingMethod record holding the signature facts and
 * thunk kinds that a call needs. The factory reads the runtime's metadata and makes or frees
 * records; the registry decides when to ask it and keeps the results. Named searches are kept by
 * class and name, wrapped handles by method, and overrides by method and the target's vtable. The
 * maps have no lock. Records belong to the registry until Clear, which releases each one once
 * although several map entries may share it.
 */
#include "Runtime/Scripting/ScriptingMethodRegistry.h"

#include <cstring>
#include <set>

#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"

namespace
{
bool gDirectCallEnabled = true;

int ParameterCount(MonoMethod* method)
{
    MonoMethodSignature* signature = mono_method_signature(method);
    return signature != nullptr ? int(mono_signature_get_param_count(signature)) : 0;
}

// A thunk takes the this reference (for an instance method) and the exception slot, and returns
// the result unboxed: only a result of nothing or a reference reads the same as the invoke's. It
// calls a virtual method through the target's class, where the invoke runs the very method given,
// so an overridable method has the kind none here (see overridableThunkKind).
bool IsOverridable(MonoMethod* method)
{
    // A final virtual method counts as not overridable: no subclass can replace it, so dispatch
    // through the target reaches the same method.
    const uint32_t flags = mono_method_get_flags(method, nullptr);
    return (flags & MONO_METHOD_ATTR_VIRTUAL) != 0 && (flags & MONO_METHOD_ATTR_FINAL) == 0;
}

ScriptingThunkKind ThunkKindOf(MonoMethod* method, MonoMethodSignature* signature, bool overridableAllowed)
{
    if (method == nullptr || signature == nullptr || mono_signature_get_param_count(signature) != 0)
        return kScriptingThunkNone;
    if (!overridableAllowed && IsOverridable(method))
        return kScriptingThunkNone;
    MonoClass* owner = mono_method_get_class(method);
    if (owner == nullptr || mono_class_is_valuetype(owner))
        return kScriptingThunkNone;
    MonoType* result = mono_signature_get_return_type(signature);
    if (result == nullptr)
        return kScriptingThunkNone;
    // The result type decides last. A method returning the int 5 would hand back a raw 5 where the
    // caller expects a pointer to a boxed object, so it gets none and stays with the invoke.
    if (mono_type_get_type(result) == MONO_TYPE_VOID)
        return kScriptingThunkVoid;
    return mono_type_is_reference(result) ? kScriptingThunkReference : kScriptingThunkNone;
}

// The one-argument thunk of an instance method of a reference class that returns nothing: its
// parameter passed as the thunk takes it, by value for a float or an int, the reference itself for
// a string, class or object. Overridable methods keep the invoke (the thunk would dispatch).
ScriptingArgumentThunkKind ArgumentThunkKindOf(MonoMethod* method, MonoMethodSignature* signature)
{
    if (method == nullptr || signature == nullptr || !mono_signature_is_instance(signature) || mono_signature_get_param_count(signature) != 1 ||
        IsOverridable(method))
        return kScriptingArgumentThunkNone;
    MonoClass* owner = mono_method_get_class(method);
    MonoType* result = mono_signature_get_return_type(signature);
    if (owner == nullptr || mono_class_is_valuetype(owner) || result == nullptr || mono_type_get_type(result) != MONO_TYPE_VOID)
        return kScriptingArgumentThunkNone;
    void* iterator = nullptr;
    MonoType* parameter = mono_signature_get_params(signature, &iterator);
    // Must come before the switch: a ref int parameter also reports MONO_TYPE_I4, but its argument
    // is an address, not the number.
    if (parameter == nullptr || mono_type_is_byref(parameter))
        return kScriptingArgumentThunkNone;
    switch (mono_type_get_type(parameter))
    {
        case MONO_TYPE_R4: return kScriptingArgumentThunkFloat;
        case MONO_TYPE_I4: return kScriptingArgumentThunkInt;
        case MONO_TYPE_STRING:
        case MONO_TYPE_CLASS:
        case MONO_TYPE_OBJECT: return kScriptingArgumentThunkReference;
        // Takes in bool, enums, structs and the other number types, and also arrays and generic
        // instances, which are references but have type codes of their own. They all stay with the
        // invoke.
        default: return kScriptingArgumentThunkNone;
    }
}
}

bool MethodPassesFilter(const ScriptingMethod& method, uint32_t flags)
{
    if ((flags & kScriptingMethodStaticOnly) != 0 && method.isInstance)
        return false;
    if ((flags & kScriptingMethodInstanceOnly) != 0 && !method.isInstance)
        return false;
    // Counted from the runtime's signature, not from the record's parameterCount, because
    // FindMethod passes a probe in which only monoMethod and isInstance are filled.
    if ((flags & kScriptingMethodNoParameters) != 0 && ParameterCount(method.monoMethod) != 0)
        return false;
    return true;
}

void SetScriptingDirectCallEnabled(bool enabled) { gDirectCallEnabled = enabled; }
bool IsScriptingDirectCallEnabled() { return gDirectCallEnabled; }

ScriptingMethod* ScriptingMethodFactory_Mono::FindMethod(MonoClass* klass, const char* name, uint32_t flags)
{
    if (klass == nullptr || name == nullptr)
        return nullptr;
    // Walks only the methods the class itself declares; climbing to base classes is the registry's
    // part. With overloads, the first one in the runtime's order that passes the filter wins, so a
    // name with several overloads needs flags that tell them apart.
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        if (std::strcmp(mono_method_get_name(method), name) != 0)
            continue;
        // A probe on the stack lets the filter run before anything is allocated; only the accepted
        // method gets a record.
        ScriptingMethod probe;
        probe.monoMethod = method;
        MonoMethodSignature* signature = mono_method_signature(method);
        probe.isInstance = signature != nullptr && mono_signature_is_instance(signature) ? 1 : 0;
        if (MethodPassesFilter(probe, flags))
            return WrapMethod(method);
    }
    return nullptr;
}

// The caller owns the new record and gives it back through ReleaseMethod. A null method still
// yields a record, with a null monoMethod, no parameters and no thunk kind.
ScriptingMethod* ScriptingMethodFactory_Mono::WrapMethod(MonoMethod* method)
{
    auto* record = new ScriptingMethod();
    record->monoMethod = method;
    MonoMethodSignature* signature = method != nullptr ? mono_method_signature(method) : nullptr;
    record->isInstance = signature != nullptr && mono_signature_is_instance(signature) ? 1 : 0;
    if (signature != nullptr)
    {
        record->parameterCount = uint16_t(mono_signature_get_param_count(signature));
        void* iterator = nullptr;
        // Stays null for a method without parameters.
        record->firstParameter = mono_signature_get_params(signature, &iterator);
    }
    // No direct entry: this runtime has no precompiled code to hand out, whatever the option says.
    record->directEntry = nullptr;
    // The two kinds differ only for overridable methods. A virtual method without parameters that
    // returns nothing gets none here and void in overridableThunkKind; a non-virtual one gets void
    // here, and its overridableThunkKind is left alone.
    record->thunkKind = ThunkKindOf(method, signature, false);
    if (method != nullptr && IsOverridable(method))
        record->overridableThunkKind = ThunkKindOf(method, signature, true);
    record->argumentThunkKind = ArgumentThunkKindOf(method, signature);
    return record;
}

void ScriptingMethodFactory_Mono::ReleaseMethod(ScriptingMethod* method)
{
    // Through the host, which frees nothing once the runtime has shut down.
    if (method != nullptr && method->runnerHandle != 0)
        GetScriptingHost().FreeGCHandle(method->runnerHandle);
    delete method;
}

ScriptingMethod* ScriptingMethodRegistry::FindScriptMethodByNames(const char* nameSpace, const char* className, const char* methodName,
                                                                   uint32_t flags)
{
    MonoClass* klass = m_TypeRegistry != nullptr ? m_TypeRegistry->FindScriptClassByNames(nameSpace, className) : nullptr;
    // An unknown class ends the search before the method cache, so nothing is stored for it.
    return klass != nullptr ? FindScriptMethodInClass(klass, methodName, flags) : nullptr;
}

ScriptingMethod* ScriptingMethodRegistry::FindScriptMethodInClass(MonoClass* klass, const char* name, uint32_t flags)
{
    if (klass == nullptr || name == nullptr)
        return nullptr;
    auto classIt = m_MethodsByClass.find(klass);
    if (classIt != m_MethodsByClass.end())
    {
        auto nameIt = classIt->second.find(name);
        if (nameIt != classIt->second.end())
        {
            for (ScriptingMethod* entry : nameIt->second)
            {
                if (entry == nullptr || MethodPassesFilter(*entry, flags))
                    return entry;
            }
        }
    }

    // The class's own methods come before its parent's, so a method declared in a subclass hides
    // one of the same name above it, provided it passes the flags.
    ScriptingMethod* found = m_Factory->FindMethod(klass, name, flags);
    if (found == nullptr && (flags & kScriptingMethodNoBaseClasses) == 0)
    {
        if (MonoClass* parent = mono_class_get_parent(klass))
            found = FindScriptMethodInClass(parent, name, flags);
    }
    // Indexed afresh: the base-class search may have inserted into the map.
    m_MethodsByClass[klass][name].push_back(found);
    return found;
}

// Gives one record per method handle within this map. A named search wraps on its own, so the same
// managed method can have a second record there; compare monoMethod, not record addresses.
ScriptingMethod* ScriptingMethodRegistry::MethodOf(MonoMethod* method)
{
    auto it = m_WrappedMethods.find(method);
    if (it != m_WrappedMethods.end())
        return it->second;
    ScriptingMethod* record = m_Factory->WrapMethod(method);
    m_WrappedMethods.emplace(method, record);
    return record;
}

ScriptingMethod* ScriptingMethodRegistry::OverrideFor(const ScriptingMethod& method, MonoObject* object)
{
    // A managed object begins with its vtable pointer, so this reads the target's class without a
    // runtime call; the object must not be null. Objects of one class share a key, and only the
    // first of them pays for the virtual look-up.
    const std::pair<MonoMethod*, const void*> key(method.monoMethod, *reinterpret_cast<const void* const*>(object));
    auto it = m_Overrides.find(key);
    if (it != m_Overrides.end())
        return it->second;
    MonoMethod* resolved = mono_object_get_virtual_method(object, method.monoMethod);
    // Going through MethodOf lets two subclasses that inherit the same override share one record
    // under two keys. It also puts the record into m_WrappedMethods, on which Clear relies.
    ScriptingMethod* record = resolved != nullptr ? MethodOf(resolved) : nullptr;
    m_Overrides.emplace(key, record);
    return record;
}

// Appends to the list without emptying it, the class's own methods first and then each base's. An
// overridden method appears once per class that declares it. Methods the filter rejects still get
// a record, kept until Clear.
void ScriptingMethodRegistry::AllMethods(MonoClass* klass, std::vector<ScriptingMethod*>& out, uint32_t flags)
{
    for (MonoClass* current = klass; current != nullptr; current = mono_class_get_parent(current))
    {
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(current, &iterator))
        {
            ScriptingMethod* record = MethodOf(method);
            if (MethodPassesFilter(*record, flags))
                out.push_back(record);
        }
        if ((flags & kScriptingMethodNoBaseClasses) != 0)
            break;
    }
}

void ScriptingMethodRegistry::Clear()
{
    // The set removes repeats, since a method found in a base class is stored under every class
    // searched on the way. m_Overrides is not walked: its records all come from MethodOf and are
    // already in m_WrappedMethods.
    std::set<ScriptingMethod*> records;
    for (auto& byClass : m_MethodsByClass)
        for (auto& byName : byClass.second)
            for (ScriptingMethod* record : byName.second)
                if (record != nullptr)
                    records.insert(record);
    for (auto& wrapped : m_WrappedMethods)
        if (wrapped.second != nullptr)
            records.insert(wrapped.second);
    for (ScriptingMethod* record : records)
        m_Factory->ReleaseMethod(record);
    // The maps still hold released pointers up to here, so nothing may search them in between.
    // Record pointers handed out earlier are dead from now on, and callers must look their methods
    // up again.
    m_MethodsByClass.clear();
    m_WrappedMethods.clear();
    m_Overrides.clear();
}
