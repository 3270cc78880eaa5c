#pragma once

// The global manager listing the shaders every build carries. Its class's start-up and shut-down
// make and free the camera manager, which therefore lives as long as the class is registered.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Shaders/Shader.h"

#include <vector>

class GraphicsSettings : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassGraphicsSettings;

    GraphicsSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassID() const override { return kClassID; }

    // The manager part, then m_AlwaysIncludedShaders (count, then each reference).
    DECLARE_OBJECT_SERIALIZE()

    const std::vector<PPtr<Shader>>& GetAlwaysIncludedShaders() const { return m_AlwaysIncludedShaders; }
    void SetAlwaysIncludedShaders(const std::vector<PPtr<Shader>>& shaders) { m_AlwaysIncludedShaders = shaders; }

private:
    std::vector<PPtr<Shader>> m_AlwaysIncludedShaders;
};

void RegisterGraphicsSettingsClassID();
