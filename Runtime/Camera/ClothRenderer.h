#pragma once

// Draws the simulated mesh of the interactive cloth on its game object (class 161, renderer type
// 3). It keeps a vertex buffer of its own, refilled from the cloth's arrays when new simulation
// results wait or a draw needs channels it has not uploaded, and the world-space bounds of the
// cloth's vertices; with m_PauseWhenNotVisible the cloth pauses while no camera sees the renderer.
// Without a cloth on its game object it draws nothing and keeps a zero box. Main thread only.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Math/AABB.h"

#include <cstdint>

class InteractiveClothMesh;
class VBO;

class ClothRenderer : public Renderer
{
public:
    static constexpr int kClassID = kClassClothRenderer;

    ClothRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~ClothRenderer() override;
    int GetClassID() const override { return kClassID; }

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    // The renderer fields, then m_PauseWhenNotVisible.
    DECLARE_OBJECT_SERIALIZE()

    void BecameVisible() override;
    void BecameInvisible() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const ChannelBindings& channels) override;

    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    void SetPauseWhenNotVisible(bool pause) { m_PauseWhenNotVisible = pause; }
    // The bounds are taken from the cloth again at the next transform update.
    void SetClothBoundsDirty() { m_ClothBoundsDirty = true; }

    // The interactive cloth on the game object, or null.
    InteractiveClothMesh* GetCloth() const;
    uint32_t GetUploadedChannels() const { return m_UploadedChannels; }
    uint32_t GetMissingChannels() const { return m_MissingChannels; }
    const AABB& GetClothBounds() const { return m_Bounds; }
    bool IsPausingCloth() const { return m_Paused; }
    VBO* GetVertexBuffer() const { return m_VertexBuffer; }

private:
    // The cloth's arrays brought up to date, its waiting results taken, the bounds rebuilt.
    void RefreshFromSimulation(InteractiveClothMesh& cloth);
    void UploadChannels(InteractiveClothMesh& cloth, uint32_t requested);

    VBO* m_VertexBuffer = nullptr;
    uint32_t m_UploadedChannels = 0;
    uint32_t m_MissingChannels = 0;
    AABB m_Bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    bool m_PauseWhenNotVisible = true;
    bool m_Paused = false;
    bool m_ClothBoundsDirty = true;
};

void RegisterClothRendererClassID();
