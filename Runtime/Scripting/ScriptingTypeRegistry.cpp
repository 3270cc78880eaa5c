#include "Runtime/Scripting/ScriptingTypeRegistry.h"

#include "Runtime/Scripting/ManagedLayout.h"

#include "Runtime/Mono/MonoIncludes.h"

MonoClass* ScriptingTypeRegistry::FindScriptClassByNames(const char* nameSpace, const char* name)
{
    std::pair<std::string, std::string> key(nameSpace != nullptr ? nameSpace : "", name != nullptr ? name : "");
    auto it = m_ClassesByName.find(key);
    if (it != m_ClassesByName.end())
        return it->second;
    MonoClass* klass = m_Provider != nullptr ? m_Provider->FindClass(key.first.c_str(), key.second.c_str()) : nullptr;
    MonoClass* type = m_Provider != nullptr ? m_Provider->TypeOfClass(klass) : klass;
    m_ClassesByName.emplace(std::move(key), type);
    return type;
}

MonoClass* ScriptingTypeRegistry::TypeOfClass(MonoClass* klass)
{
    auto it = m_TypesByClass.find(klass);
    if (it != m_TypesByClass.end())
        return it->second;
    MonoClass* type = m_Provider != nullptr ? m_Provider->TypeOfClass(klass) : klass;
    m_TypesByClass.emplace(klass, type);
    return type;
}

MonoClass* ScriptingTypeRegistry::SystemTypeToScriptClass(MonoReflectionType* type)
{
    if (type == nullptr)
        return nullptr;
    MonoType* runtimeType = RuntimeTypeOfSystemType(type);
    if (runtimeType != m_LastRuntimeType || runtimeType == nullptr)
    {
        m_LastRuntimeTypeClass = TypeOfClass(mono_class_from_mono_type(runtimeType));
        m_LastRuntimeType = runtimeType;
    }
    return m_LastRuntimeTypeClass;
}

MonoClass* ScriptingTypeRegistry::ClassOfObject(MonoObject* object)
{
    const void* vtable = object->vtable;
    if (vtable != m_LastVTable)
    {
        m_LastVTableClass = mono_object_get_class(object);
        m_LastVTable = vtable;
    }
    return m_LastVTableClass;
}

const std::vector<MonoClass*>* ScriptingTypeRegistry::FindRequiredClasses(MonoClass* klass) const
{
    auto it = m_RequiredClasses.find(klass);
    return it != m_RequiredClasses.end() ? &it->second : nullptr;
}

void ScriptingTypeRegistry::KeepRequiredClasses(MonoClass* klass, std::vector<MonoClass*> required)
{
    m_RequiredClasses[klass] = std::move(required);
}

void ScriptingTypeRegistry::Clear()
{
    m_LastRuntimeType = nullptr;
    m_LastRuntimeTypeClass = nullptr;
    m_LastVTable = nullptr;
    m_LastVTableClass = nullptr;
    m_ClassesByName.clear();
    m_TypesByClass.clear();
    m_RequiredClasses.clear();
}
