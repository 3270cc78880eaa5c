#pragma once

// A built-in shader resource made from its source file under the built-in table's instance ID, as
// the default resource file would give it: ResourceManager::GetBuiltinResource then finds it.
// Needs the persistent manager and the built-in resource table (InitializeBuiltinResources).

#include <string>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/File.h"

inline Shader* LoadBuiltinShaderForTests(const char* file)
{
    const BuiltinResourceTable::Entry* entry = GetBuiltinResourceTable().Find(kClassShader, file);
    EXPECT_NE(nullptr, entry) << file;
    if (entry == nullptr)
        return nullptr;
    if (Shader* loaded = FindObjectByInstanceIDAs<Shader>(entry->instanceID))
        return loaded;
    std::string text;
    EXPECT_TRUE(ReadTextFile(text, std::string(VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin/resources/") + file)) << file;
    auto* shader = static_cast<Shader*>(CreateObjectOfClass(kClassShader, entry->instanceID, kMemBaseObject, kCreateObjectDefault));
    shader->Reset();
    EXPECT_TRUE(shader->SetScript(text)) << file;
    shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return shader;
}
