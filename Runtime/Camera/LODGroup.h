#pragma once

// Levels of detail of a group of renderers: up to eight levels, each listing the renderers that
// draw it and the screen-relative height below which it gives way to the next. While the group is
// enabled and active it has a record in the LOD manager (index 1 or more); a disabled group uses
// index 0, which never draws; -1 is not registered.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeMacros.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <vector>

struct LODRenderer
{
    DECLARE_SERIALIZE(LODRenderer)
    PPtr<Object> renderer;
};

struct LOD
{
    DECLARE_SERIALIZE(LOD)
    float screenRelativeHeight = 0.0f;
    std::vector<LODRenderer> renderers;
};

class LODGroup : public Component
{
public:
    static constexpr int kClassID = kClassLODGroup;

    LODGroup(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    ~LODGroup() override;
    int GetClassID() const override { return kClassID; }

    // Component awake, then registered again when the game object is active.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Reference point 0, size 1, transition height 0, no levels.
    void Reset() override;
    // The three default levels 0.6, 0.3 and 0.1, without renderers.
    void PostReset() override;
    // Keeps at most the first eight levels.
    void CheckConsistency() override;
    void Deactivate(DeactivateOperation operation) override { Unregister(); }

    // m_LocalReferencePoint, m_Size, m_ScreenRelativeTransitionHeight, m_LODs, m_Enabled.
    DECLARE_OBJECT_SERIALIZE()

    void SetLocalReferencePoint(const Vector3f& point);
    const Vector3f& GetLocalReferencePoint() const { return m_LocalReferencePoint; }
    void SetSize(float size);
    float GetSize() const { return m_Size; }
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled != 0; }
    void SetLODs(const std::vector<LOD>& levels);
    const std::vector<LOD>& GetLODs() const { return m_LODs; }
    int GetLODCount() const { return int(m_LODs.size()); }
    float GetScreenRelativeTransitionHeight() const { return m_ScreenRelativeTransitionHeight; }
    // The local bounds of every live renderer of every level (renderers on a game object), carried
    // into the group's space and merged: the reference point becomes their centre and the size
    // their largest edge divided by the world scale (above 0.0001); no bounds give (0, 0, 0) and 1.
    void RecalculateBounds();
    // Forces a level (a negative index ends the forcing).
    void ForceLOD(int index);

    // The largest absolute component of the transform's lossy scale.
    float GetWorldSpaceScale() const;
    Vector3f GetWorldReferencePoint() const;
    // Scale bit (8): the whole record again; otherwise the reference point only.
    void OnTransformChanged(int changeFlags);

    int GetLODGroupIndex() const { return m_LODGroupIndex; }
    void SetLODGroupIndex(int index) { m_LODGroupIndex = index; }
    // The group index and the mask of the levels whose lists hold the renderer.
    void GetLODGroupAndMask(int rendererInstanceID, int& index, int& mask) const;

    void Register();
    void Unregister();
    void Refresh();

private:
    std::vector<float> Heights() const;

    Vector3f m_LocalReferencePoint = Vector3f(0.0f, 0.0f, 0.0f);
    float m_Size = 1.0f;
    float m_ScreenRelativeTransitionHeight = 0.0f;
    std::vector<LOD> m_LODs;
    uint8_t m_Enabled = 1;
    int m_LODGroupIndex = -1;
};

void RegisterLODGroupClassID();
