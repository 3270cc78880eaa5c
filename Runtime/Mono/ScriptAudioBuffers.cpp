/*
 * Caches one pinned managed float array per sample count; Get creates the cache on the audio
 * manager, and GetArray fills it on demand.
 */
#include "Runtime/Mono/ScriptAudioBuffers.h"

#include <memory>

#include "Runtime/Mono/MonoIncludes.h"

ScriptAudioBuffers::~ScriptAudioBuffers()
{
    for (auto& [count, pinned] : m_Arrays)
        mono_gchandle_free(pinned.handle);
}

MonoArray* ScriptAudioBuffers::GetArray(int count)
{
    if (count <= 0 || mono_get_root_domain() == nullptr)
        return nullptr;
    const auto found = m_Arrays.find(count);
    if (found != m_Arrays.end())
        return found->second.array;
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_single_class(), uintptr_t(count));
    if (array == nullptr)
        return nullptr;
    // The collector does not see this map's raw pointer, so the pinned handle both keeps the array
    // alive and fixes its address.
    m_Arrays[count] = {array, mono_gchandle_new(reinterpret_cast<MonoObject*>(array), true)};
    return array;
}

ScriptAudioBuffers* ScriptAudioBuffers::Get()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return nullptr;
    if (manager->GetScriptAudioBuffers() == nullptr)
        manager->SetScriptAudioBuffers(std::make_unique<ScriptAudioBuffers>());
    // Unchecked downcast: the manager's slot must hold no other AudioScriptBuffers type.
    return static_cast<ScriptAudioBuffers*>(manager->GetScriptAudioBuffers());
}
