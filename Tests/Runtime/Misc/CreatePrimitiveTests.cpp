#include <gtest/gtest.h>

#include <algorithm>

#include "ComponentTestSupport.h"
#include "Runtime/Misc/CreatePrimitive.h"

namespace
{
using Strings = std::vector<std::string>;

// Records what the primitive asks of the resource, mesh, physics and material services into
// ComponentEvents(), beside the stand-ins' own events.
class CreatePrimitiveTest : public ComponentFixture
{
protected:
    void SetUp() override
    {
        ComponentFixture::SetUp();
        sMesh = CreateObjectOfClass(kClassEditorExtension, 0, kMemBaseObject, kCreateObjectDefault);
        sMaterial = CreateObjectOfClass(kClassEditorExtension, 0, kMemBaseObject, kCreateObjectDefault);
        PrimitiveHooks hooks = {};
        hooks.getBuiltinResource = [](int classID, const char* name) -> Object* {
            ComponentEvents().push_back((classID == kClassMesh ? "builtin mesh " : "builtin other ") + std::string(name));
            return Mesh();
        };
        hooks.meshFilterSetSharedMesh = [](Component& meshFilter, Object* mesh) {
            ComponentEvents().push_back(ObjectClassName(&meshFilter) + (mesh == Mesh() ? " has the mesh" : " has no mesh"));
        };
        hooks.setCapsuleHeight = [](Component& capsule, float height) {
            ComponentEvents().push_back(ObjectClassName(&capsule) + " height " + std::to_string(height));
        };
        hooks.getDefaultMaterial = []() -> Object* { return Material(); };
        hooks.rendererSetMaterial = [](Component& renderer, int index, Object* material) {
            ComponentEvents().push_back(ObjectClassName(&renderer) + " material " + std::to_string(index) + (material == Material() ? " default" : " other"));
        };
        SetPrimitiveHooks(&hooks);
    }
    void TearDown() override
    {
        SetPrimitiveHooks(nullptr);
        ComponentFixture::TearDown();
        DestroyObjectNow(sMesh);
        DestroyObjectNow(sMaterial);
    }

    GameObject* Create(int kind)
    {
        GameObject* gameObject = GameObjectCreatePrimitive(kind);
        if (gameObject != nullptr)
            m_Made.push_back(gameObject->GetInstanceID());
        return gameObject;
    }

    // Objects that only stand for the built-in mesh and the default material.
    static inline Object* sMesh = nullptr;
    static inline Object* sMaterial = nullptr;
    static Object* Mesh() { return sMesh; }
    static Object* Material() { return sMaterial; }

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

        // The mesh is set before the collider is set up again from it; the renderer comes last.
        Strings expected{std::string("builtin mesh ") + c.mesh, "MeshFilter has the mesh"};
        expected.insert(expected.end(), c.colliderSetUp.begin(), c.colliderSetUp.end());
        expected.push_back("MeshRenderer material 0 default");
        Strings events = SetUpEvents();
        // Drop the resets of the components' own creation (before the mesh was asked for).
        auto firstService = std::find(events.begin(), events.end(), expected.front());
        events.erase(events.begin(), firstService);
        EXPECT_EQ(expected, events) << c.name;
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
    SetPrimitiveHooks(nullptr);
    GameObject* cube = Create(kPrimitiveCube);
    ASSERT_NE(nullptr, cube);
    EXPECT_EQ((Strings{"Transform", "MeshFilter", "BoxCollider", "MeshRenderer"}), ClassNames(*cube));
}
