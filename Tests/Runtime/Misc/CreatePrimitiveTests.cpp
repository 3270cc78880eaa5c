#include <gtest/gtest.h>

#include <algorithm>

#include "ComponentTestSupport.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Misc/CreatePrimitive.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Seams/MeshSeam.h"
#include "Runtime/Seams/PhysicsSeam.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace
{
using Strings = std::vector<std::string>;

// The mesh and physics subsystems as a primitive reaches them, recording into
// ComponentEvents() beside the stand-ins' own events.
struct RecordingMeshes : MeshSeam
{
    void MeshFilterSetSharedMesh(Component& meshFilter, Object* mesh) override
    {
        ComponentEvents().push_back(ObjectClassName(&meshFilter) + (mesh != nullptr ? " has the mesh " + std::string(mesh->GetName()) : " has no mesh"));
    }
};
struct RecordingPhysics : PhysicsSeam
{
    void SetCapsuleHeight(Component& capsule, float height) override
    {
        ComponentEvents().push_back(ObjectClassName(&capsule) + " height " + std::to_string(height));
    }
};

// Primitives with the built-in meshes in the engine's resource table (objects named after their
// rows) and recording subsystems.
class CreatePrimitiveTest : public ComponentFixture
{
protected:
    static void SetUpTestSuite()
    {
        EnsureStandInComponents();
        // The table takes its instance IDs from the persistent manager. One made here stays for the
        // rest of the program (its destruction would drop the class initialisation's field renames),
        // without becoming the object registry's store.
        if (GetPersistentManagerPtr() == nullptr)
        {
            InitPersistentManager();
            SetPersistentObjectStore(nullptr);
        }
        InitializeBuiltinResources();
        for (const BuiltinResourceTable::Entry& entry : GetBuiltinResourceTable().GetEntries())
        {
            if (entry.classID != kClassMesh)
                continue;
            auto* mesh = static_cast<NamedObject*>(CreateObjectOfClass(kClassMesh, entry.instanceID, kMemBaseObject, kCreateObjectDefault));
            mesh->SetName(entry.name);
            sMeshes.push_back(mesh->GetInstanceID());
        }
    }
    static void TearDownTestSuite()
    {
        for (int instanceID : sMeshes)
            DestroyObjectNow(FindObjectByInstanceID(instanceID));
        sMeshes.clear();
        GetBuiltinResourceTable().Clear();
    }

    void SetUp() override
    {
        ComponentFixture::SetUp();
        InstallSeam<MeshSeam>(&m_Meshes);
        InstallSeam<PhysicsSeam>(&m_Physics);
    }
    void TearDown() override
    {
        RemoveSubsystems();
        ComponentFixture::TearDown();
    }

    static void RemoveSubsystems()
    {
        InstallSeam<MeshSeam>(nullptr);
        InstallSeam<PhysicsSeam>(nullptr);
    }

    GameObject* Create(int kind)
    {
        GameObject* gameObject = GameObjectCreatePrimitive(kind);
        if (gameObject != nullptr)
            m_Made.push_back(gameObject->GetInstanceID());
        return gameObject;
    }

    static inline std::vector<int> sMeshes;
    RecordingMeshes m_Meshes;
    RecordingPhysics m_Physics;

    // The events after the game object's creation, without the stand-ins' creation and awake noise.
    static Strings SetUpEvents()
    {
        Strings kept;
        for (const std::string& event : ComponentEvents())
            if (event.find(" Awake ") == std::string::npos && event.find("-.") != 0)
                kept.push_back(event);
        return kept;
    }
};
}

TEST_F(CreatePrimitiveTest, EveryKindGetsItsNameComponentsMeshAndColliderSetUp)
{
    const struct
    {
        int kind;
        const char* name;
        const char* collider;
        const char* mesh;
        Strings colliderSetUp;
    } cases[] = {
        {0, "Sphere", "SphereCollider", "New-Sphere.fbx", {}},
        {1, "Capsule", "CapsuleCollider", "New-Capsule.fbx", {"CapsuleCollider height 2.000000"}},
        {2, "Cylinder", "CapsuleCollider", "New-Cylinder.fbx", {"CapsuleCollider height 2.000000"}},
        {3, "Cube", "BoxCollider", "Cube.fbx", {"Cube.BoxCollider Reset"}},
        {4, "Plane", "MeshCollider", "New-Plane.fbx", {"Plane.MeshCollider Reset"}},
        {5, "Quad", "MeshCollider", "Quad.fbx", {"Quad.MeshCollider Reset"}},
    };
    for (const auto& c : cases)
    {
        ComponentEvents().clear();
        GameObject* gameObject = Create(c.kind);
        ASSERT_NE(nullptr, gameObject) << c.kind;
        EXPECT_STREQ(c.name, gameObject->GetName());
        EXPECT_TRUE(IsActive(*gameObject));
        EXPECT_EQ((Strings{"Transform", "MeshFilter", c.collider, "MeshRenderer"}), ClassNames(*gameObject)) << c.name;

        // The mesh is set before the collider is set up again from it.
        Strings expected{std::string("MeshFilter has the mesh ") + c.mesh};
        expected.insert(expected.end(), c.colliderSetUp.begin(), c.colliderSetUp.end());
        Strings events = SetUpEvents();
        // Drop the resets of the components' own creation (before the mesh was asked for).
        auto firstService = std::find(events.begin(), events.end(), expected.front());
        events.erase(events.begin(), firstService);
        EXPECT_EQ(expected, events) << c.name;
        // The renderer's one slot holds the default material (none without a shader to make it).
        auto* renderer = dynamic_cast<Renderer*>(GetComponentDerived(*gameObject, kClassRenderer));
        ASSERT_NE(nullptr, renderer);
        Material* material = GetDefaultMaterial();
        EXPECT_EQ(material != nullptr ? material->GetInstanceID() : 0, renderer->GetMaterial(0)) << c.name;
    }
}

TEST_F(CreatePrimitiveTest, AKindOutsideTheTableCreatesNothing)
{
    const int before = FindAllObjectsOfClass(kClassGameObject, nullptr, false);
    EXPECT_EQ(nullptr, Create(6));
    EXPECT_EQ(nullptr, Create(-1));
    EXPECT_EQ(before, FindAllObjectsOfClass(kClassGameObject, nullptr, false));
    EXPECT_TRUE(ComponentEvents().empty());
}

TEST_F(CreatePrimitiveTest, WithoutServicesThePrimitiveKeepsItsComponents)
{
    RemoveSubsystems();
    GameObject* cube = Create(kPrimitiveCube);
    ASSERT_NE(nullptr, cube);
    EXPECT_EQ((Strings{"Transform", "MeshFilter", "BoxCollider", "MeshRenderer"}), ClassNames(*cube));
}
