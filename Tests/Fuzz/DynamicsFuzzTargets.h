#pragma once

// The entry functions of the physics fuzz targets: any bytes as the stored form of the physics
// manager, of a box, sphere or capsule collider (the first byte picks the kind), of a physic
// material, of a rigidbody or of a hinge, fixed, spring, character or configurable joint (the first
// byte picks the kind), of a character controller, of a wheel collider or of an interactive
// cloth, read
// without a game object. What a component or material read must
// write, read and write again to the same bytes; the manager's kit-held settings pass through the
// kit (squared, negated), so its bytes need only read again. None may crash, hang or read outside
// the input.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
#include "Runtime/Dynamics/FixedJoint.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Dynamics/SpringJoint.h"
#include "Runtime/Dynamics/WheelCollider.h"

namespace DynamicsFuzz
{
template <class T>
int ReadStably(const uint8_t* data, size_t size)
{
    T* object = static_cast<T*>(ProduceObject<T>(kMemDefault, kCreateObjectDefault));
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *object, false);
    RecordTransferTest::CheckWritesStably<T>(written, false);
    DeleteObjectWithLabel(object);
    return 0;
}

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
    switch (data[0] % 3)
    {
    case 0: return ReadStably<BoxCollider>(data + 1, size - 1);
    case 1: return ReadStably<SphereCollider>(data + 1, size - 1);
    default: return ReadStably<CapsuleCollider>(data + 1, size - 1);
    }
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

inline int FuzzInteractiveClothRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    return ReadStably<InteractiveCloth>(data, size);
}
} // namespace DynamicsFuzz
