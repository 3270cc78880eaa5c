#pragma once

// The navigation classes in a running object model: a scene mesh asset made from an importer
// description and handed to the level's settings, agents and obstacles on game objects, and frames
// of a fixed clock (30 per second) stepping the manager.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Common/EngineTestBoot.h"
#include "Common/FixedClockForTests.h"
#include "NavMeshTestSupport.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/NavMesh/Crowd.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"

namespace NavMeshTest
{
// A 6 x 6 room of 1-metre cells at the origin, in one tile.
inline const char* kRoom = R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 8, "height": 2, "radius": 0.5,
    "rows": ["......", "......", "......", "......", "......", "......"]})";

class EngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        StartObjectModelForTests();
        m_Clock.emplace(30);
        m_Time = &m_Clock->Time();
        m_SavedSettings = GetManagerInSlot(kNavMeshSettingsSlot);
        m_Settings = static_cast<NavMeshSettings*>(CreateObjectOfClass(kClassNavMeshSettings, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInSlot(kNavMeshSettingsSlot, m_Settings);
        if (GetNavMeshLayers() == nullptr)
        {
            m_Layers = static_cast<NavMeshLayers*>(CreateObjectOfClass(kClassNavMeshLayers, 0, kMemBaseObject, kCreateObjectDefault));
            SetManagerInSlot(kNavMeshLayersSlot, m_Layers);
        }
        else
            GetNavMeshLayers()->Reset();
    }
    void TearDown() override
    {
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            if (Object* object = FindObjectByInstanceID(*it))
                DestroyObjectChecked(object);
        GetNavMeshManager()->LoadMesh(nullptr, nullptr);
        for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
            if (Object* object = FindObjectByInstanceID(*it))
                DestroyObjectNow(object);
        if (m_Layers != nullptr)
        {
            SetManagerInSlot(kNavMeshLayersSlot, nullptr);
            DestroyObjectNow(m_Layers);
        }
        SetManagerInSlot(kNavMeshSettingsSlot, m_SavedSettings);
        DestroyObjectNow(m_Settings);
        m_Clock.reset();
    }

    // An asset of the description's data, awoken as a load does (not yet the scene's).
    NavMesh& MakeMesh(const std::string& description)
    {
        return MakeMeshOfData(WriteMeshData(description));
    }
    NavMesh& MakeMeshOfData(const std::vector<uint8_t>& data)
    {
        auto* mesh = static_cast<NavMesh*>(CreateObjectOfClass(kClassNavMesh, 0, kMemBaseObject, kCreateObjectDefault));
        m_Assets.push_back(mesh->GetInstanceID());
        mesh->GetMeshData() = data;
        mesh->AwakeAfterLoad(kDidLoadFromDisk);
        return *mesh;
    }
    // The mesh becomes the scene's: the settings hand it to the manager as a level load does.
    NavMesh& LoadScene(const std::string& description)
    {
        NavMesh& mesh = MakeMesh(description);
        m_Settings->SetNavMesh(&mesh);
        m_Settings->AwakeAfterLoad(kDidLoadFromDisk);
        return mesh;
    }

    GameObject& MakeGameObject(const char* name, const char* component, const Vector3f& position)
    {
        GameObject& g = CreateGameObjectWithComponents(name, "Transform", nullptr);
        m_Made.push_back(g.GetInstanceID());
        GetTransformOf(g)->SetPosition(position);
        AddComponentByName(g, component);
        return g;
    }
    NavMeshAgent& MakeAgent(const Vector3f& position, const char* name = "Agent")
    {
        return *GetComponent<NavMeshAgent>(MakeGameObject(name, "NavMeshAgent", position));
    }
    NavMeshObstacle& MakeObstacle(const Vector3f& position)
    {
        return *GetComponent<NavMeshObstacle>(MakeGameObject("Obstacle", "NavMeshObstacle", position));
    }

    // One frame of the fixed clock, then the manager's step.
    void Frame()
    {
        m_Time->Update();
        GetNavMeshManager()->Update();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    static Crowd& SceneCrowd() { return *GetNavMeshManager()->GetCrowd(); }
    static const CrowdAgent& CrowdAgentOf(const NavMeshAgent& agent) { return *SceneCrowd().GetAgent(agent.GetCrowdSlot()); }
    static Vector3f PositionOf(Component& component) { return GetTransformOf(component.GetGameObject())->GetPosition(); }

    TimeManager* m_Time = nullptr;
    NavMeshSettings* m_Settings = nullptr;

private:
    std::optional<FixedClockForTests> m_Clock;
    Object* m_SavedSettings = nullptr;
    NavMeshLayers* m_Layers = nullptr;
    std::vector<int> m_Made;
    std::vector<int> m_Assets;
};
} // namespace NavMeshTest
