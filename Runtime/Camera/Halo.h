#pragma once

// A halo around its game object: a grey glow of half width 5 unless set otherwise, registered with
// the level's halo manager while the component is enabled on an active game object.

#include "Runtime/Math/Color32.h"
#include "Runtime/Misc/Behaviour.h"

class Halo : public Behaviour
{
public:
    static constexpr int kClassID = kClassHalo;

    Halo(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The behaviour part, then m_Color (one 32-bit "rgba") and m_Size.
    DECLARE_OBJECT_SERIALIZE()

    void AddToManager() override;
    void RemoveFromManager() override;
    // The record takes the transform's position, the colour, the size and the layer.
    void Refresh();

    ColorRGBA32 GetColor() const { return m_Color; }
    void SetColor(ColorRGBA32 color) { m_Color = color; Refresh(); }
    float GetSize() const { return m_Size; }
    void SetSize(float size) { m_Size = size; Refresh(); }
    int GetHandle() const { return m_Handle; }

private:
    ColorRGBA32 m_Color = ColorRGBA32(128, 128, 128, 255);
    float m_Size = 5.0f;
    int m_Handle = 0;
};

void RegisterHaloClassID();
