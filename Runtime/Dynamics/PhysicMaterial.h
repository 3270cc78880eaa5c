#pragma once

// A physic material (asset): friction, bounce, anisotropy and combine modes, mirrored into one kit
// material of the main scene whose index the colliders put on their shapes. The fields are the
// truth; the kit material exists from the first AwakeAfterLoad until the resources are released.
// Main thread.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/Vector3.h"

class Collider;
class PhysicsMaterial;
struct PhysicsMaterialDescription;

class PhysicMaterial : public NamedObject
{
public:
    static constexpr int kClassID = kClassPhysicMaterial;

    PhysicMaterial(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~PhysicMaterial() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // Makes or updates the kit material.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    bool ReleaseExternalResources() override;
    // The named object's part, then dynamicFriction, staticFriction, bounciness, frictionCombine,
    // bounceCombine, frictionDirection2, dynamicFriction2, staticFriction2.
    DECLARE_OBJECT_SERIALIZE()

    float GetDynamicFriction() const { return m_DynamicFriction; }
    void SetDynamicFriction(float value);
    float GetStaticFriction() const { return m_StaticFriction; }
    void SetStaticFriction(float value);
    float GetBounciness() const { return m_Bounciness; }
    // Passed to the kit unclamped (loading clamps to 0..1).
    void SetBounciness(float value);
    Vector3f GetFrictionDirection2() const { return m_FrictionDirection2; }
    void SetFrictionDirection2(const Vector3f& value);
    float GetDynamicFriction2() const { return m_DynamicFriction2; }
    void SetDynamicFriction2(float value);
    float GetStaticFriction2() const { return m_StaticFriction2; }
    void SetStaticFriction2(float value);
    int GetFrictionCombine() const { return m_FrictionCombine; }
    void SetFrictionCombine(int mode);
    int GetBounceCombine() const { return m_BounceCombine; }
    void SetBounceCombine(int mode);

    // The kit material's index for shapes; -1 before the kit material exists.
    int GetMaterialIndex() const { return m_MaterialIndex; }
    PhysicsMaterial* GetKitMaterial() const { return m_KitMaterial; }
    // Scene recreation hands the material a new kit material (or takes it away).
    void SetKitMaterial(PhysicsMaterial* material);
    int GetOwnerInstanceID() const { return m_Owner; }
    // Copies the kit material into the scene's material 0.
    void CopyIntoDefaultMaterial() const;

private:
    void UpdateAnisotropy();
    void RefreshDefaultMaterial() const;

    Vector3f m_FrictionDirection2 = Vector3f(0.0f, 0.0f, 0.0f);
    int m_FrictionCombine = 0;
    int m_BounceCombine = 0;
    float m_DynamicFriction = 0.0f;
    float m_StaticFriction = 0.0f;
    float m_Bounciness = 0.0f;
    float m_DynamicFriction2 = 0.0f;
    float m_StaticFriction2 = 0.0f;
    int m_MaterialIndex = -1;
    PhysicsMaterial* m_KitMaterial = nullptr;
    int m_Owner = 0;

    friend PhysicMaterial* GetPhysicMaterialInstance(PhysicMaterial* material, Collider& collider);
};

// The material of this collider alone: the collider's own instance, or a new one named
// "Default (Instance)" (no material) or "<name> (Instance)" copying the material's values.
PhysicMaterial* GetPhysicMaterialInstance(PhysicMaterial* material, Collider& collider);

void RegisterPhysicMaterialClassID();
