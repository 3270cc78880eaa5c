#include "Runtime/Scripting/ScriptingTypeRegistry.h"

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
    return TypeOfClass(mono_class_from_mono_type(mono_reflection_type_get_type(type)));
}

void ScriptingTypeRegistry::Clear()
{
    m_ClassesByName.clear();
    m_TypesByClass.clear();
}
