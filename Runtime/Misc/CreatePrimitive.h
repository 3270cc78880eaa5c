#pragma once

class Component;
class GameObject;
class Object;

// Ready-made primitive game objects for scripts ("VezerEngine.GameObject::CreatePrimitive"): a
// mesh filter with one of the built-in meshes, a matching collider and a mesh renderer with the
// default material, in that order after the Transform. Main thread only.

enum PrimitiveType
{
    kPrimitiveSphere = 0,
    kPrimitiveCapsule = 1,
    kPrimitiveCylinder = 2,
    kPrimitiveCube = 3,
    kPrimitivePlane = 4,
    kPrimitiveQuad = 5,
};

// What primitives need of the resource, mesh, physics and material subsystems. Each owner installs
// its part; until then a primitive gets no mesh, keeps its collider defaults and gets no material.
struct PrimitiveHooks
{
    // The built-in resource of that name and class (the resource manager); none when missing.
    Object* (*getBuiltinResource)(int classID, const char* name);
    // The mesh filter's shared mesh (none clears it).
    void (*meshFilterSetSharedMesh)(Component& meshFilter, Object* mesh);
    void (*setCapsuleHeight)(Component& capsuleCollider, float height);
    // The material renderers get when nothing else is set.
    Object* (*getDefaultMaterial)();
    void (*rendererSetMaterial)(Component& renderer, int index, Object* material);
};
// Takes the non-null hooks of the struct and keeps the others; null restores every default.
void SetPrimitiveHooks(const PrimitiveHooks* hooks);

// The new game object, or none (and nothing created) for a kind outside 0 to 5. Components whose
// classes are not built into the program are left out (each such add logs why); the game object
// has a Transform whatever is missing.
GameObject* GameObjectCreatePrimitive(int kind);
