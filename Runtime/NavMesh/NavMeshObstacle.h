#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Misc/Behaviour.h"

// A moving cylinder that agents avoid: while enabled (and a mesh is loaded) it holds an obstacle
// slot of the crowd with its position, velocity and shape; it does not change the mesh. Obstacles
// enabled before a mesh loads stay outside the crowd. Main thread.
class NavMeshObstacle : public Behaviour
{
public:
    static constexpr int kClassID = kClassNavMeshObstacle;

    NavMeshObstacle(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // Radius and height at least 1e-5.
    void CheckConsistency() override;
    uint32_t GetWantedMessageFlags() override { return kWantsVelocityChange; }
    // The behaviour's part, m_Radius, m_Height.
    DECLARE_OBJECT_SERIALIZE()
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void OnTransformChanged(int changeFlags);

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    const Vector3f& GetVelocity() const { return m_Velocity; }
    // The velocity message's effect; moving the Transform never changes the velocity.
    void SetVelocity(const Vector3f& velocity);

    int GetCrowdSlot() const { return m_CrowdSlot; }
    // The shape the crowd gets: the radius scaled by the larger horizontal scale, the height by y.
    void CrowdShape(float& radius, float& height) const;

private:
    void SendPosition();
    void SendShape();

    int m_CrowdSlot = -1;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    Vector3f m_Velocity = Vector3f(0, 0, 0);
};

void RegisterNavMeshObstacleClassID();
