#pragma once

// A box of the level marked as view and target volume of the occlusion data baked for it; data
// only at run time.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeMacros.h"

class OcclusionArea : public Component
{
public:
    static constexpr int kClassID = kClassOcclusionArea;

    OcclusionArea(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }

    // Size 1, centre 0, both volumes, resolution 0.
    void Reset() override;
    // Version 2: the component part, m_Size, m_Center, m_IsViewVolume, m_IsTargetVolume and
    // alignment, m_TargetResolution.
    DECLARE_OBJECT_SERIALIZE()

    const Vector3f& GetCenter() const { return m_Center; }
    const Vector3f& GetSize() const { return m_Size; }
    void SetCenter(const Vector3f& center) { m_Center = center; }
    void SetSize(const Vector3f& size) { m_Size = size; }
    bool IsViewVolume() const { return m_IsViewVolume; }
    bool IsTargetVolume() const { return m_IsTargetVolume; }
    int GetTargetResolution() const { return m_TargetResolution; }

private:
    Vector3f m_Size = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    bool m_IsViewVolume = true;
    bool m_IsTargetVolume = true;
    int m_TargetResolution = 0;
};

void RegisterOcclusionAreaClassID();
