/*
 * Answers small questions about script methods and classes by passing them to the Mono runtime.
 * Method questions start from the record's monoMethod or its stored fields, class questions from
 * the class handle. A null input gives false, zero, an empty string or null instead of reaching
 * the runtime. Two answers go through the scripting manager's registries: the first parameter's
 * type and the override for an object.
 */
#include "Runtime/Scripting/ScriptingQueries.h"

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"

namespace
{
MonoMethodSignature* SignatureOf(const ScriptingMethod* method)
{
    return method != nullptr && method->monoMethod != nullptr ? mono_method_signature(method->monoMethod) : nullptr;
}
}

bool ScriptingMethodIsInstance(const ScriptingMethod* method) { return method != nullptr && method->isInstance != 0; }

const char* ScriptMethodName(const ScriptingMethod* method)
{
    return method != nullptr && method->monoMethod != nullptr ? mono_method_get_name(method->monoMethod) : "";
}

int ScriptingMethodParameterCount(const ScriptingMethod* method) { return method != nullptr ? int(method->parameterCount) : 0; }

MonoClass* ScriptingMethodReturnClass(const ScriptingMethod* method)
{
    MonoMethodSignature* signature = SignatureOf(method);
    MonoType* type = signature != nullptr ? mono_signature_get_return_type(signature) : nullptr;
    // Void is a real type to the runtime, with a class of its own, so it has to be filtered out
    // here for callers to see null.
    if (type == nullptr || mono_type_get_type(type) == MONO_TYPE_VOID)
        return nullptr;
    return mono_class_from_mono_type(type);
}

MonoClass* ScriptingMethodFirstParameterType(const ScriptingMethod* method)
{
    MonoMethodSignature* signature = SignatureOf(method);
    if (signature == nullptr || mono_signature_get_param_count(signature) == 0)
        return nullptr;
    // The runtime's parameter walk starts from a null iterator, so this single call yields the
    // first parameter: for (int, string) that is int.
    void* iterator = nullptr;
    MonoType* first = mono_signature_get_params(signature, &iterator);
    if (first == nullptr)
        return nullptr;
    MonoClass* klass = mono_class_from_mono_type(first);
    ScriptingManager* manager = GetScriptingManager();
    // Before a manager exists the class itself serves as the handle.
    return manager != nullptr ? manager->GetTypeRegistry().TypeOfClass(klass) : klass;
}

bool ScriptingMethodHasAttribute(const ScriptingMethod* method, MonoClass* attributeClass)
{
    if (method == nullptr || method->monoMethod == nullptr || attributeClass == nullptr)
        return false;
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_method(method->monoMethod);
    // Null here means the method carries no attributes, so there is nothing to free.
    if (attributes == nullptr)
        return false;
    const bool has = mono_custom_attrs_has_attr(attributes, attributeClass) != 0;
    // The attribute info belongs to the caller and is freed once the answer has been read.
    mono_custom_attrs_free(attributes);
    return has;
}

ScriptingMethod* ScriptingMethodOverrideFor(const ScriptingMethod* method, MonoObject* object)
{
    ScriptingManager* manager = GetScriptingManager();
    if (method == nullptr || object == nullptr || manager == nullptr)
        return nullptr;
    return manager->GetMethodRegistry().OverrideFor(*method, object);
}

const char* ScriptClassName(MonoClass* klass) { return klass != nullptr ? mono_class_get_name(klass) : ""; }
const char* ScriptClassNamespace(MonoClass* klass) { return klass != nullptr ? mono_class_get_namespace(klass) : ""; }
MonoClass* ScriptClassParent(MonoClass* klass) { return klass != nullptr ? mono_class_get_parent(klass) : nullptr; }

bool ScriptClassIsSubclassOf(MonoClass* klass, MonoClass* base)
{
    // The last argument, 1, makes the runtime check interfaces as well as base classes.
    return klass != nullptr && base != nullptr && mono_class_is_subclass_of(klass, base, 1) != 0;
}

bool ScriptClassIsEnum(MonoClass* klass) { return klass != nullptr && mono_class_is_enum(klass) != 0; }
