#pragma once

// The look of a lens flare: one texture split into images by a fixed layout, and the elements
// drawn along the line from the flare's point to the centre of the view (which image, where on the
// line, how large, which colour).

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <cstdint>
#include <vector>

class Texture;

// 32 bytes as stored. The four switches stay bytes in memory: a block taken from a resource image
// may hold any value there, and any value other than 0 reads as on.
struct FlareElement
{
    DECLARE_SERIALIZE_FIXED_LAYOUT(FlareElement)
    uint32_t m_ImageIndex;
    float m_Position;  // 0 at the flare, 1 at the view centre
    float m_Size;
    ColorRGBAf m_Color;
    uint8_t m_UseLightColor;
    uint8_t m_Rotate;
    uint8_t m_Zoom;
    uint8_t m_Fade;
};
static_assert(sizeof(FlareElement) == 32);

class Flare : public NamedObject
{
public:
    static constexpr int kClassID = kClassFlare;

    Flare(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassID() const override { return kClassID; }
    // One element: image 0, position 0, size 0.5, colour (1, 1, 1, 0), light colour, zoom and fade
    // on, rotate off; layout 0; fog on.
    void Reset() override;
    // The half texel is measured again at the next draw.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The named-object part, m_FlareTexture, m_TextureLayout, m_Elements (from the file's resource
    // image when it has one), m_UseFog. A read that runs out of data loads empty, with an error.
    DECLARE_OBJECT_SERIALIZE()

    const std::vector<FlareElement>& GetElements() const { return m_Elements; }
    std::vector<FlareElement>& GetElements() { return m_Elements; }
    Texture* GetTexture() const;
    int GetTextureInstanceID() const { return m_FlareTexture.GetInstanceID(); }
    void SetTexture(Texture* texture);
    int GetTextureLayout() const { return m_TextureLayout; }
    void SetTextureLayout(int layout) { m_TextureLayout = layout; }
    bool GetUseFog() const { return m_UseFog; }
    void SetUseFog(bool fog) { m_UseFog = fog; }
    // Half the texture's texel size, measured on first use after each load ((0, 0) without one).
    void GetHalfTexel(float& x, float& y);

private:
    std::vector<FlareElement> m_Elements;
    PPtr<Texture> m_FlareTexture;
    int m_TextureLayout = 0;
    bool m_UseFog = true;
    float m_HalfTexelX = -1.0f;
    float m_HalfTexelY = -1.0f;
};

void RegisterFlareClassID();
