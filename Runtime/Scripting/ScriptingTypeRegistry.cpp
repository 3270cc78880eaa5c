/*
 * Answers class look-ups from caches and asks the provider or the runtime only on a miss. Names
 * and class handles go into maps that grow until Clear, while runtime types, subclass pairs and
 * the last vtable use fixed slots that newer questions overwrite. The caches are keyed by runtime
 * addresses, so Clear must run before classes are unloaded and their addresses can be reused.
 */
#include "Runtime/Scripting/ScriptingTypeRegistry.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ScriptingQueries.h"

#include "Runtime/Mono/MonoIncludes.h"

MonoClass* ScriptingTypeRegistry::FindScriptClassByNames(const char* nameSpace, const char* name)
{
    // Null and empty names share one key, so a null namespace finds classes of the global
    // namespace.
    std::pair<std::string, std::string> key(nameSpace != nullptr ? nameSpace : "", name != nullptr ? name : "");
    auto it = m_ClassesByName.find(key);
    if (it != m_ClassesByName.end())
        return it->second;
    MonoClass* klass = m_Provider != nullptr ? m_Provider->FindClass(key.first.c_str(), key.second.c_str()) : nullptr;
    MonoClass* type = m_Provider != nullptr ? m_Provider->TypeOfClass(klass) : klass;
    // A null result is stored too, which makes a repeated miss cheap. The key is moved only now,
    // after the provider has read its strings.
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
    if (runtimeType == nullptr)
        return TypeOfClass(mono_class_from_mono_type(runtimeType));
    const uintptr_t address = reinterpret_cast<uintptr_t>(runtimeType);
    // Low address bits barely vary because of alignment, so they are shifted out. For address
    // 0x1238 this is 0x247 ^ 0x24 = 0x263, and the mask 15 picks slot 3.
    RuntimeTypeAnswer& slot = m_RuntimeTypeAnswers[((address >> 3) ^ (address >> 7)) & (kRuntimeTypeAnswerSlots - 1)];
    // Two types may share a slot; the full pointer is compared, so a collision costs a new look-up
    // and not a wrong answer.
    if (slot.type != runtimeType)
        slot = {runtimeType, TypeOfClass(mono_class_from_mono_type(runtimeType))};
    return slot.klass;
}

MonoClass* ScriptingTypeRegistry::ClassOfObject(MonoObject* object)
{
    // Objects of one class share a vtable, so runs of the same class skip the runtime call.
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
    // The pointer leads into the map: other insertions leave it valid, Clear does not. An empty
    // list means nothing is required, unlike null.
    return it != m_RequiredClasses.end() ? &it->second : nullptr;
}

void ScriptingTypeRegistry::KeepRequiredClasses(MonoClass* klass, std::vector<MonoClass*> required)
{
    m_RequiredClasses[klass] = std::move(required);
}

bool ScriptingTypeRegistry::IsSubclassOf(MonoClass* klass, MonoClass* base)
{
    if (klass == nullptr || base == nullptr)
        return false;
    // Shifting only the base keeps (A, B) and (B, A) from mixing to the same value by symmetry.
    const uint64_t pair = (reinterpret_cast<uintptr_t>(klass) >> 3) ^ (uint64_t(reinterpret_cast<uintptr_t>(base)) << 17);
    SubclassAnswer& slot = m_SubclassAnswers[(pair * 0x9E3779B97F4A7C15ull) >> 55];
    static_assert(kSubclassAnswerSlots == 512, "the slot is the product's top nine bits");
    if (slot.klass != klass || slot.base != base)
        slot = {klass, base, ScriptClassIsSubclassOf(klass, base)};
    return slot.answer;
}

void ScriptingTypeRegistry::Clear()
{
    std::fill(std::begin(m_SubclassAnswers), std::end(m_SubclassAnswers), SubclassAnswer{});
    std::fill(std::begin(m_RuntimeTypeAnswers), std::end(m_RuntimeTypeAnswers), RuntimeTypeAnswer{});
    // A vtable created after a reload could land on the remembered address and be given the old
    // class.
    m_LastVTable = nullptr;
    m_LastVTableClass = nullptr;
    m_ClassesByName.clear();
    m_TypesByClass.clear();
    m_RequiredClasses.clear();
}
