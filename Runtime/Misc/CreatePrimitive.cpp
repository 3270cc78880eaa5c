#include "Runtime/Misc/CreatePrimitive.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtility.h"

namespace
{
struct PrimitiveRow
{
    const char* name;
    const char* collider;
    const char* mesh;
};

const PrimitiveRow kPrimitives[] = {
    {"Sphere", "SphereCollider", "New-Sphere.fbx"},
    {"Capsule", "CapsuleCollider", "New-Capsule.fbx"},
    {"Cylinder", "CapsuleCollider", "New-Cylinder.fbx"},
    {"Cube", "BoxCollider", "Cube.fbx"},
    {"Plane", "MeshCollider", "New-Plane.fbx"},
    {"Quad", "MeshCollider", "Quad.fbx"},
};

constexpr float kCapsuleHeight = 2.0f;

Object* NoBuiltinResource(int, const char*) { return nullptr; }
void NoSharedMesh(Component&, Object*) {}
void NoCapsuleHeight(Component&, float) {}
Object* NoDefaultMaterial() { return nullptr; }
void NoMaterial(Component&, int, Object*) {}

const PrimitiveHooks kNoPrimitiveServices = {NoBuiltinResource, NoSharedMesh, NoCapsuleHeight, NoDefaultMaterial, NoMaterial};
PrimitiveHooks gHooks = kNoPrimitiveServices;
}

void SetPrimitiveHooks(const PrimitiveHooks* hooks)
{
    if (hooks == nullptr)
    {
        gHooks = kNoPrimitiveServices;
        return;
    }
    if (hooks->getBuiltinResource)
        gHooks.getBuiltinResource = hooks->getBuiltinResource;
    if (hooks->meshFilterSetSharedMesh)
        gHooks.meshFilterSetSharedMesh = hooks->meshFilterSetSharedMesh;
    if (hooks->setCapsuleHeight)
        gHooks.setCapsuleHeight = hooks->setCapsuleHeight;
    if (hooks->getDefaultMaterial)
        gHooks.getDefaultMaterial = hooks->getDefaultMaterial;
    if (hooks->rendererSetMaterial)
        gHooks.rendererSetMaterial = hooks->rendererSetMaterial;
}

GameObject* GameObjectCreatePrimitive(int kind)
{
    if (kind < kPrimitiveSphere || kind > kPrimitiveQuad)
        return nullptr;
    const PrimitiveRow& row = kPrimitives[kind];
    GameObject& gameObject = CreateGameObjectWithComponents(row.name, "MeshFilter", row.collider, "MeshRenderer", nullptr);
    // The Transform comes in as a requirement of the others; without their classes it must be added here.
    if (GetComponentExact(gameObject, kClassTransform) == nullptr)
        AddComponentToGameObject(gameObject, kClassTransform);

    if (Component* meshFilter = GetComponentDerived(gameObject, kClassMeshFilter))
        gHooks.meshFilterSetSharedMesh(*meshFilter, gHooks.getBuiltinResource(kClassMesh, row.mesh));

    if (kind == kPrimitiveCapsule || kind == kPrimitiveCylinder)
    {
        if (Component* capsule = GetComponentDerived(gameObject, kClassCapsuleCollider))
            gHooks.setCapsuleHeight(*capsule, kCapsuleHeight);
    }
    else if (kind != kPrimitiveSphere)
    {
        // Set up again from the game object's state, now that the mesh is in place.
        if (Component* collider = GetComponentDerived(gameObject, kClassCollider))
            ResetAndAwakeNewObject(*collider);
    }

    if (Component* renderer = GetComponentDerived(gameObject, kClassRenderer))
        gHooks.rendererSetMaterial(*renderer, 0, gHooks.getDefaultMaterial());
    return &gameObject;
}
