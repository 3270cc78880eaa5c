#pragma once

// A material of a physics scene: friction, restitution, anisotropy and combine modes, known to
// shapes by its index. Index 0 is the scene's default material. Main thread.

#include <cstdint>

#include "External/Physics/PhysicsTypes.h"

// A scene's default material (index 0) as a scene starts, and as the physics manager resets it
// when no physic material of its own stands in: friction 0.6 (dynamic and static), no restitution,
// no anisotropy, averaged combines.
inline PhysicsMaterialDescription DefaultPhysicsMaterialDescription()
{
    PhysicsMaterialDescription description;
    description.dynamicFriction = description.staticFriction = 0.6f;
    return description;
}

class PhysicsMaterial
{
public:
    PhysicsMaterial(uint16_t index, const PhysicsMaterialDescription& description) : m_Index(index), m_Description(description) {}

    uint16_t GetMaterialIndex() const { return m_Index; }
    void LoadFromDesc(const PhysicsMaterialDescription& description) { m_Description = description; }
    void SaveToDesc(PhysicsMaterialDescription& description) const { description = m_Description; }
    const PhysicsMaterialDescription& GetDescription() const { return m_Description; }

    void SetDynamicFriction(float value) { m_Description.dynamicFriction = value; }
    void SetStaticFriction(float value) { m_Description.staticFriction = value; }
    void SetRestitution(float value) { m_Description.restitution = value; }
    void SetDynamicFrictionV(float value) { m_Description.dynamicFrictionV = value; }
    void SetStaticFrictionV(float value) { m_Description.staticFrictionV = value; }
    void SetDirOfAnisotropy(const Vector3f& value) { m_Description.dirOfAnisotropy = value; }
    uint32_t GetFlags() const { return m_Description.flags; }
    void SetFlags(uint32_t flags) { m_Description.flags = flags; }
    void SetFrictionCombineMode(int mode) { m_Description.frictionCombineMode = mode; }
    void SetRestitutionCombineMode(int mode) { m_Description.restitutionCombineMode = mode; }

private:
    uint16_t m_Index;
    PhysicsMaterialDescription m_Description;
};
