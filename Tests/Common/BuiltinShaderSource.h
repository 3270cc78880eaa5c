#pragma once

// For benchmarks: a built-in shader made from its source file under the built-in table's instance
// ID, as the default resource file would give it, so ResourceManager::GetBuiltinResource finds it.
// Needs the persistent manager and the built-in resource table (InitializeBuiltinResources). Null
// for a file the table does not list or that cannot be read; an existing shader is kept.

#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/File.h"

inline Shader* LoadBuiltinShaderFromSource(const char* file)
{
    const BuiltinResourceTable::Entry* entry = GetBuiltinResourceTable().Find(kClassShader, file);
    if (entry == nullptr)
        return nullptr;
    if (Shader* loaded = FindObjectByInstanceIDAs<Shader>(entry->instanceID))
        return loaded;
    std::string text;
    if (!ReadTextFile(text, std::string(VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin/resources/") + file))
        return nullptr;
    auto* shader = static_cast<Shader*>(CreateObjectOfClass(kClassShader, entry->instanceID, kMemBaseObject, kCreateObjectDefault));
    shader->Reset();
    shader->SetScript(text);
    shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return shader;
}
