#pragma once

// A door of the baked occlusion data that scripts open and close. The renderer scene maps it to a
// gate of the occlusion runtime and keeps the gate's state equal to the portal's.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeMacros.h"

class OcclusionPortal : public Component
{
public:
    static constexpr int kClassID = kClassOcclusionPortal;

    OcclusionPortal(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }

    // The component's awake, then the gate's state (when the portal has one).
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // A deactivated portal leaves its gate open.
    void Deactivate(DeactivateOperation operation) override;
    // Open, centre and size as after a reset.
    void Reset() override;
    // The component part, m_Open and alignment, m_Center, m_Size.
    DECLARE_OBJECT_SERIALIZE()

    // The stored state while the game object is active; open otherwise.
    bool IsOpen() const;
    bool GetStoredOpen() const { return m_Open; }
    void SetOpen(bool open);
    const Vector3f& GetCenter() const { return m_Center; }
    const Vector3f& GetSize() const { return m_Size; }
    void SetCenter(const Vector3f& center) { m_Center = center; }
    void SetSize(const Vector3f& size) { m_Size = size; }

    // The runtime gate (-1: none), written when the renderer scene binds the occlusion data.
    int GetPortalIndex() const { return m_PortalIndex; }
    void SetPortalIndex(int index) { m_PortalIndex = index; }

private:
    bool m_Open = true;
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_Size = Vector3f(1.0f, 1.0f, 1.0f);
    int m_PortalIndex = -1;
};

void RegisterOcclusionPortalClassID();
