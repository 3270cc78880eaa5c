#include <gtest/gtest.h>

#include <algorithm>

#include "ComponentTestSupport.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Misc/CreatePrimitive.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace
{
using Strings = std::vector<std::string>;

// "MeshFilter has the mesh <name>" or "MeshFilter has no mesh": the game object's filter now.
std::string FilterMesh(GameObject& gameObject)
{
    auto* filter = dynamic_cast<MeshFilter*>(GetComponentExact(gameObject, kClassMeshFilter));
    Object* mesh = filter != nullptr ? FindObjectByInstanceID(filter->GetSharedMesh().GetInstanceID()) : nullptr;
    return mesh != nullptr ? "MeshFilter has the mesh " + std::string(mesh->GetName()) : "MeshFilter has no mesh";
}

// Primitives with the built-in meshes in the engine's resource table (meshes named after their
// rows).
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
            auto* mesh = dynamic_cast<NamedObject*>(CreateObjectOfClass(kClassMesh, entry.instanceID, kMemBaseObject, kCreateObjectDefault));
            ASSERT_NE(nullptr, mesh);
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
        // At each set-up of a collider stand-in, the mesh its filter holds then.
        StandInCallback() = [](Component& component, const std::string& what) {
            if (what == "Reset" && component.GetGameObjectPtr() != nullptr)
                ComponentEvents().push_back(FilterMesh(*component.GetGameObjectPtr()));
        };
    }
    void TearDown() override { ComponentFixture::TearDown(); }

    GameObject* Create(int kind)
    {
        GameObject* gameObject = GameObjectCreatePrimitive(kind);
        if (gameObject != nullptr)
            m_Made.push_back(gameObject->GetInstanceID());
        return gameObject;
    }

    static inline std::vector<int> sMeshes;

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
        float capsuleHeight;
    } cases[] = {
        {0, "Sphere", "SphereCollider", "New-Sphere.fbx", {}, 0.0f},
        {1, "Capsule", "CapsuleCollider", "New-Capsule.fbx", {}, 2.0f},
        {2, "Cylinder", "CapsuleCollider", "New-Cylinder.fbx", {}, 2.0f},
        {3, "Cube", "BoxCollider", "Cube.fbx", {}, 0.0f},
        {4, "Plane", "MeshCollider", "New-Plane.fbx", {}, 0.0f},
        {5, "Quad", "MeshCollider", "Quad.fbx", {}, 0.0f},
    };
    for (const auto& c : cases)
    {
        ComponentEvents().clear();
        GameObject* gameObject = Create(c.kind);
        ASSERT_NE(nullptr, gameObject) << c.kind;
        EXPECT_STREQ(c.name, gameObject->GetName());
        EXPECT_TRUE(IsActive(*gameObject));
        EXPECT_EQ((Strings{"Transform", "MeshFilter", c.collider, "MeshRenderer"}), ClassNames(*gameObject)) << c.name;
        EXPECT_EQ(std::string("MeshFilter has the mesh ") + c.mesh, FilterMesh(*gameObject)) << c.name;

        // The mesh is set before the collider is set up again from it: what follows the set-ups
        // of the components' own creation (which see no mesh yet).
        Strings events = SetUpEvents();
        auto lastWithout = std::find(events.rbegin(), events.rend(), std::string("MeshFilter has no mesh"));
        events.erase(events.begin(), lastWithout.base());
        EXPECT_EQ(c.colliderSetUp, events) << c.name;
        if (auto* capsule = dynamic_cast<CapsuleCollider*>(GetComponentExact(*gameObject, kClassCapsuleCollider)))
            EXPECT_EQ(c.capsuleHeight, capsule->GetHeight()) << c.name;
        // A mesh collider is set up again from the filter's mesh once the mesh is in place.
        if (auto* meshCollider = dynamic_cast<MeshCollider*>(GetComponentExact(*gameObject, kClassMeshCollider)))
            EXPECT_EQ(GetComponent<MeshFilter>(*gameObject)->GetSharedMesh().GetInstanceID(), meshCollider->GetSharedMesh().GetInstanceID()) << c.name;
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

TEST_F(CreatePrimitiveTest, WithoutResourcesThePrimitiveKeepsItsComponents)
{
    GameObject* cube = Create(kPrimitiveCube);
    ASSERT_NE(nullptr, cube);
    EXPECT_EQ((Strings{"Transform", "MeshFilter", "BoxCollider", "MeshRenderer"}), ClassNames(*cube));
}
