#pragma once

// A string on the screen (class 132) at its transform's position in viewport coordinates (0 to 1
// across the camera), either snapped to whole pixels or scaled with the transform. Laid out through
// the text layout cache on every draw and every screen-rect query; drawn for each camera whose GUI
// layer is enabled. Main thread.

#include <string>

#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/PPtr.h"

class Font;
class Material;
class TextGenerator;

class GUIText : public GUIElement
{
public:
    static constexpr int kClassID = kClassGUIText;

    GUIText(MemoryLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void Reset() override;

    // Version 3: the Behaviour fields, m_Text (2048), m_Anchor (2048), m_Alignment (2048),
    // m_PixelOffset (0x200000), m_LineSpacing, m_TabSize, m_Font, m_Material, m_FontSize,
    // m_FontStyle, m_Color (one UInt32 "rgba"), m_PixelCorrect, m_RichText; no alignment after the
    // last. Values a file cannot mean (an anchor outside 0 to 8, an alignment outside 0 to 2, a
    // spacing, tab size or offset that is not finite, a negative font size, style bits beyond bold
    // and italic) are reported with the object and replaced by their defaults.
    DECLARE_OBJECT_SERIALIZE()

    void Draw(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    // m_Font when it resolves, else the built-in font.
    Font* GetFont() const;
    // m_Material when it resolves, else the font's default material, else the built-in font's
    // (the component's font becomes the built-in one only when it has none). Without the built-in
    // font or its material: logged, both null.
    void GetFontAndMaterial(Font*& font, Material*& material) const;
    Material* GetMaterial() const;
    void SetFont(int32_t fontInstanceID) { m_Font = PPtr<Font>(fontInstanceID); }
    void SetMaterial(int32_t materialInstanceID) { m_Material = PPtr<Material>(materialInstanceID); }

    std::string m_Text;
    int16_t m_Alignment = 0;
    int16_t m_Anchor = 0;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    bool m_PixelCorrect = true;
    bool m_RichText = true;
    Vector2f m_PixelOffset = Vector2f(0.0f, 0.0f);
    int m_FontSize = 0;
    int m_FontStyle = 0;
    ColorRGBA32 m_Color = ColorRGBA32(255, 255, 255, 255);
    PPtr<Font> m_Font;
    PPtr<Material> m_Material;

private:
    // The layout for the fields (null for an empty text or without a font).
    TextGenerator* GetLayout(Font* font) const;
    void ReplaceWildValues();
};

void RegisterGUITextClassID();
