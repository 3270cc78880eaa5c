#pragma once

// A terrain collider gives a terrain's height map to physics: a height-field shape at its game
// object's world position (axis-aligned: the transform's rotation and scale do not apply), rebuilt
// whenever the height map changes, and, when asked, one static capsule actor per tree whose
// prototype prefab carries a capsule collider. Static only: a non-kinematic rigidbody gets no
// shape. Main thread.

#include <vector>

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Utilities/LinkedList.h"

class TerrainData;

class TerrainCollider : public Collider
{
public:
    static constexpr int kClassID = kClassTerrainCollider;

    TerrainCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode), m_HeightmapNode(this) {}
    ~TerrainCollider() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // The collider's part (aligned to 4), m_TerrainData, m_CreateTreeColliders.
    DECLARE_OBJECT_SERIALIZE()

    void CreateShape(Rigidbody* ignoreRigidbody) override;
    // Terrain ignores the transform's scale.
    void ScaleChanged() override {}
    void ReleaseShape() override;
    void TransformChanged(uint32_t flags) override;
    // Identity rotation at the game object's world position.
    void SetStaticPose() override;

    TerrainData* GetTerrainData() const;
    // Nothing for the current data; else stores it and builds the shape.
    void SetTerrainData(int instanceID);
    bool GetCreateTreeColliders() const { return m_CreateTreeColliders; }
    void SetCreateTreeColliders(bool create) { m_CreateTreeColliders = create; }
    const std::vector<PhysicsShape*>& GetTreeShapes() const { return m_TreeShapes; }

    // "OnTerrainChanged": 256 (the data is going) releases the shape; other flags reach the shape
    // through the height map instead.
    void OnTerrainChanged(int flags);

private:
    void CreateTreeColliders();
    void ReleaseTreeColliders();

    PPtr<TerrainData> m_TerrainData;
    bool m_CreateTreeColliders = true;
    ListNode<TerrainCollider> m_HeightmapNode;
    std::vector<PhysicsShape*> m_TreeShapes;
};

void RegisterTerrainColliderClassID();
