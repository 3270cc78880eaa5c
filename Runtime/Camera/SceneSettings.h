#pragma once

// The level's baked occlusion data: the occlusion runtime's data block, the query mode and the
// tables that map the runtime's objects and gates to the level's renderers and portals. Loading
// it hands the block to the runtime; the renderer scene binds to it at the next camera. Its class
// start-up and clean-up make and free the renderer scene.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Serialize/PPtr.h"

#include <vector>

class OcclusionPortal;
class Renderer;
struct OcclusionData;

class SceneSettings : public LevelGameManager
{
public:
    static constexpr int kClassID = kClassSceneSettings;

    SceneSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    // Unbinds the renderer scene from this data, then frees it.
    ~SceneSettings() override;
    int GetClassID() const override { return kClassID; }

    // Offers the data to the renderer scene, which binds it at the next camera.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // m_PVSData (the runtime's bytes) and alignment, m_QueryMode, m_PVSObjectsArray, m_PVSPortalsArray.
    DECLARE_OBJECT_SERIALIZE()

    OcclusionData* GetOcclusionData() const { return m_PVSData; }
    uint32_t GetQueryMode() const { return m_QueryMode; }
    const std::vector<PPtr<Renderer>>& GetOcclusionObjects() const { return m_PVSObjectsArray; }
    const std::vector<PPtr<OcclusionPortal>>& GetOcclusionPortals() const { return m_PVSPortalsArray; }
    // Replaces the data with the runtime's copy of the bytes (none when it refuses them).
    void SetOcclusionData(const std::vector<uint8_t>& bytes);
    void SetOcclusionObjects(const std::vector<PPtr<Renderer>>& objects) { m_PVSObjectsArray = objects; }
    void SetOcclusionPortals(const std::vector<PPtr<OcclusionPortal>>& portals) { m_PVSPortalsArray = portals; }

private:
    void FreeData();

    OcclusionData* m_PVSData = nullptr;
    uint32_t m_QueryMode = 1;
    std::vector<PPtr<Renderer>> m_PVSObjectsArray;
    std::vector<PPtr<OcclusionPortal>> m_PVSPortalsArray;
    SceneOcclusionData m_Source;
};

SceneSettings* GetSceneSettingsPtr();

void RegisterSceneSettingsClassID();
