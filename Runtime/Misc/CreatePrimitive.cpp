/*
 * Builds a primitive from one table row: a game object with a mesh filter, collider and mesh
 * renderer, then the mesh, the collider's shape and the material. The mesh is assigned before the
 * collider is touched, because box and mesh colliders are set up a second time from the finished
 * object. Each later step looks its component up again and is skipped when that component could
 * not be added.
 */
#include "Runtime/Misc/CreatePrimitive.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Shaders/Material.h"

namespace
{
struct PrimitiveRow
{
    const char* name;
    const char* collider;
    const char* mesh;
};

// Indexed directly by PrimitiveType, so the rows must stay in the order of the enum's values.
const PrimitiveRow kPrimitives[] = {
    {"Sphere", "SphereCollider", "New-Sphere.fbx"},
    {"Capsule", "CapsuleCollider", "New-Capsule.fbx"},
    {"Cylinder", "CapsuleCollider", "New-Cylinder.fbx"},
    {"Cube", "BoxCollider", "Cube.fbx"},
    {"Plane", "MeshCollider", "New-Plane.fbx"},
    {"Quad", "MeshCollider", "Quad.fbx"},
};

constexpr float kCapsuleHeight = 2.0f;
}

GameObject* GameObjectCreatePrimitive(int kind)
{
    // Also keeps the table index within its six rows.
    if (kind < kPrimitiveSphere || kind > kPrimitiveQuad)
        return nullptr;
    const PrimitiveRow& row = kPrimitives[kind];
    // The names are added from left to right, and the closing null ends the variable argument
    // list.
    GameObject& gameObject = CreateGameObjectWithComponents(row.name, "MeshFilter", row.collider, "MeshRenderer", nullptr);
    // The Transform comes in as a requirement of the others; without their classes it must be added here.
    if (GetComponentExact(gameObject, kClassTransform) == nullptr)
        AddComponentToGameObject(gameObject, kClassTransform);

    if (Component* meshFilter = GetComponentDerived(gameObject, kClassMeshFilter))
        MeshFilterSetSharedMesh(*meshFilter, ResourceManager::GetBuiltinResource(kClassMesh, row.mesh));

    // The cylinder shares the capsule collider, so both get the same height; the sphere keeps its
    // collider as added.
    if (kind == kPrimitiveCapsule || kind == kPrimitiveCylinder)
    {
        if (auto* capsule = static_cast<CapsuleCollider*>(GetComponentDerived(gameObject, kClassCapsuleCollider)))
            capsule->SetHeight(kCapsuleHeight);
    }
    else if (kind != kPrimitiveSphere)
    {
        // Set up again from the game object's state, now that the mesh is in place.
        if (Component* collider = GetComponentDerived(gameObject, kClassCollider))
            ResetAndAwakeNewObject(*collider);
    }

    if (auto* renderer = dynamic_cast<Renderer*>(GetComponentDerived(gameObject, kClassRenderer)))
    {
        Material* material = GetDefaultMaterial();
        renderer->SetMaterialPPtr(0, MaterialPPtr(material != nullptr ? material->GetInstanceID() : 0));
    }
    return &gameObject;
}
