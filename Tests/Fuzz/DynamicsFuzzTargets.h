#pragma once

// The entry functions of the physics fuzz targets: any bytes as the stored form of the physics
// manager, of a box, sphere, capsule, mesh or raycast collider (the first byte picks the kind), of
// a physic material, of a rigidbody, of a constant force, of a hinge, fixed, spring, character or
// configurable joint (the first byte picks the kind), of a character controller, of a wheel
// collider or of an interactive or skinned cloth (the first byte picks the kind), read without a game object; or as a cooked triangle or
// convex mesh (the first byte picks the kind), whose mesh, when the kit makes one, answers a ray
// and an overlap. What a component or material read must
// write, read and write again to the same bytes; the manager's kit-held settings pass through the
// kit (squared, negated), so its bytes need only read again. None may crash, hang or read outside
// the input.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "External/Physics/PhysicsConvexMesh.h"
#include "External/Physics/PhysicsCooking.h"
#include "External/Physics/PhysicsTriangleMesh.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/FixedJoint.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Dynamics/SpringJoint.h"
#include "Runtime/Dynamics/WheelCollider.h"

namespace DynamicsFuzz
{
using RecordTransferTest::ReadStably;

inline int FuzzPhysicsManagerRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    auto* manager = static_cast<PhysicsManager*>(ProduceObject<PhysicsManager>(kMemDefault, kCreateObjectDefault));
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *manager, false);
    if (manager->GetLayerCollisionMatrix().size() != 32 || manager->GetSolverIterationCount() < 1 || manager->GetSolverIterationCount() > 100)
        __builtin_trap();
    RecordTransferTest::ReadObjectFromBytes(written.data(), written.size(), *manager);
    DeleteObjectWithLabel(manager);
    return 0;
}

inline int FuzzColliderRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    if (size == 0)
        return 0;
    switch (data[0] % 5)
    {
    case 0: return ReadStably<BoxCollider>(data + 1, size - 1);
    case 1: return ReadStably<SphereCollider>(data + 1, size - 1);
    case 2: return ReadStably<CapsuleCollider>(data + 1, size - 1);
    case 3: return ReadStably<MeshCollider>(data + 1, size - 1);
    default: return ReadStably<RaycastCollider>(data + 1, size - 1);
    }
}

inline int FuzzConstantForceRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    return ReadStably<ConstantForce>(data, size);
}

// A ray straight down through the middle of the mesh's bounds and a sphere there.
template <class Mesh>
void Probe(const Mesh& mesh)
{
    const PhysicsBounds& bounds = mesh.GetBounds();
    const Vector3f middle = (bounds.min + bounds.max) * 0.5f;
    PhysicsRaycastHit hit;
    mesh.Raycast(Vector3f(middle.x, bounds.max.y + 1.0f, middle.z), Vector3f(0.0f, -1.0f, 0.0f), kPhysicsLargestDistance, hit);
    mesh.OverlapsSphere(middle, 0.5f);
}

inline int FuzzCookedMesh(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 0xFFFFFFFFu)
        return 0;
    PhysicsCooking cooking;
    PhysicsMemoryStream stream(data + 1, uint32_t(size - 1));
    if (data[0] % 2 == 0)
    {
        if (PhysicsTriangleMesh* mesh = cooking.CreateTriangleMesh(stream))
        {
            Probe(*mesh);
            cooking.ReleaseTriangleMesh(mesh);
        }
    }
    else if (PhysicsConvexMesh* mesh = cooking.CreateConvexMesh(stream))
    {
        Probe(*mesh);
        cooking.ReleaseConvexMesh(mesh);
    }
    return 0;
}

inline int FuzzPhysicMaterialRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    return ReadStably<PhysicMaterial>(data, size);
}

inline int FuzzRigidbodyRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    return ReadStably<Rigidbody>(data, size);
}

inline int FuzzJointRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    if (size == 0)
        return 0;
    switch (data[0] % 5)
    {
    case 0: return ReadStably<HingeJoint>(data + 1, size - 1);
    case 1: return ReadStably<FixedJoint>(data + 1, size - 1);
    case 2: return ReadStably<SpringJoint>(data + 1, size - 1);
    case 3: return ReadStably<CharacterJoint>(data + 1, size - 1);
    default: return ReadStably<ConfigurableJoint>(data + 1, size - 1);
    }
}

inline int FuzzCharacterControllerRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    return ReadStably<CharacterController>(data, size);
}

inline int FuzzWheelColliderRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    return ReadStably<WheelCollider>(data, size);
}

inline int FuzzClothRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    if (size == 0)
        return 0;
    return data[0] % 2 == 0 ? ReadStably<InteractiveCloth>(data + 1, size - 1) : ReadStably<SkinnedCloth>(data + 1, size - 1);
}
} // namespace DynamicsFuzz
