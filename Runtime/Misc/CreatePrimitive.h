#pragma once

class GameObject;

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

// The mesh comes from the built-in resources and goes to the mesh filter through the mesh seam;
// the capsule's height is set through the physics seam (without physics a primitive keeps its
// collider defaults). The renderer gets the default material, none when no shader makes one.

// The new game object, or none (and nothing created) for a kind outside 0 to 5. Components whose
// classes are not built into the program are left out (each such add logs why); the game object
// has a Transform whatever is missing.
GameObject* GameObjectCreatePrimitive(int kind);
