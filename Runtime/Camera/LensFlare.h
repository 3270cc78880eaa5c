#pragma once

// Shows a flare at its game object, or in its forward direction when directional, through the
// process's flare manager while enabled on an active game object.

#include "Runtime/Math/Color.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Serialize/PPtr.h"

class Flare;

class LensFlare : public Behaviour
{
public:
    static constexpr int kClassID = kClassLensFlare;

    LensFlare(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
    // No flare, colour (1, 1, 1, 0), brightness 1, ignore layers 1 and 2, not directional.
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The behaviour part, m_Flare, m_Color, m_Brightness, m_IgnoreLayers, m_Directional.
    DECLARE_OBJECT_SERIALIZE()

    void AddToManager() override;
    void RemoveFromManager() override;
    // The component's state into its slot.
    void UpdateFlare();

    Flare* GetFlare() const;
    int GetFlareInstanceID() const { return m_Flare.GetInstanceID(); }
    void SetFlare(Flare* flare);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetBrightness() const { return m_Brightness; }
    void SetBrightness(float brightness);
    uint32_t GetIgnoreLayers() const { return m_IgnoreLayers; }
    void SetIgnoreLayers(uint32_t layers) { m_IgnoreLayers = layers; }
    bool GetDirectional() const { return m_Directional; }
    void SetDirectional(bool directional) { m_Directional = directional; }
    int GetHandle() const { return m_Handle; }

private:
    PPtr<Flare> m_Flare;
    ColorRGBAf m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 0.0f);
    float m_Brightness = 1.0f;
    uint32_t m_IgnoreLayers = 6;
    int m_Handle = -1;
    bool m_Directional = false;
};

void RegisterLensFlareClassID();
