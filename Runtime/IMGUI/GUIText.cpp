/*
 * Places a component's string over a camera's picture and reports the screen rectangle it covers.
 * Loading ends by replacing stored values outside their ranges, so loaded fields reach the layout
 * cache in range. Drawing resolves font and material as a pair, fetches the layout for the current
 * fields, sets up either a pixel or a 0-to-1 projection, and renders the layout once per material
 * pass. The screen-rect query repeats the same placement arithmetic without the device, so a
 * change to one placement must be made in the other as well.
 */
#include "Runtime/IMGUI/GUIText.h"

#include <cmath>
#include <string>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextGenerator.h"
#include "Runtime/Filters/Misc/TextGeneratorCache.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/UTF16String.h"

namespace
{
constexpr uint32_t kGUITextFieldFlag = 2048;
constexpr uint32_t kPixelOffsetNodeFlag = 0x200000;
constexpr int kKnownFontStyleBits = 3; // 1 bold, 2 italic

// Without a transform the text sits at the viewport origin. The depth is dropped, as placement
// uses x and y alone.
Vector2f WorldPositionXY(const GUIText& text)
{
    GameObject* gameObject = text.GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
    if (transform == nullptr)
        return Vector2f(0.0f, 0.0f);
    const Vector3f position = transform->GetPosition();
    return Vector2f(position.x, position.y);
}

// The fallback is 1 and not 0, so text without a transform keeps its natural size.
Vector2f LossyScaleXY(const GUIText& text)
{
    GameObject* gameObject = text.GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
    if (transform == nullptr)
        return Vector2f(1.0f, 1.0f);
    const Vector3f scale = transform->GetLossyScale();
    return Vector2f(scale.x, scale.y);
}

// GetScreenRect measures against this window rect and ignores its argument, while Draw uses the
// camera rect it is given. Without a camera manager the area is empty.
Rectf RenderArea()
{
    CameraManager* manager = GetCameraManagerPtr();
    return manager != nullptr ? manager->GetWindowRect() : Rectf(0, 0, 0, 0);
}

// Halves go up for negative values too (2.5 gives 3, -2.5 gives -2), so moving a text by whole
// pixels does not change how it rounds.
float Snap(float value) { return std::floor(value + 0.5f); }
} // namespace

// Restores layout settings only: the text, font, material, font size, font style, colour and
// rich-text flag keep their values.
void GUIText::Reset()
{
    GUIElement::Reset();
    m_PixelCorrect = true;
    m_Anchor = 0;
    m_Alignment = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelOffset = Vector2f(0.0f, 0.0f);
}

IMPLEMENT_OBJECT_SERIALIZE(GUIText)

template<class TransferFunction>
void GUIText::Transfer(TransferFunction& transfer)
{
    GUIElement::Transfer(transfer);
    transfer.SetVersion(3);
    // Remapping visits object references alone, so a newly added reference field has to be listed
    // in both branches.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Font, "m_Font");
        transfer.Transfer(m_Material, "m_Material");
    }
    else
    {
        // The order of these calls is the order of the stored data; moving one changes the format.
        transfer.Transfer(m_Text, "m_Text", kGUITextFieldFlag);
        transfer.Transfer(m_Anchor, "m_Anchor", kGUITextFieldFlag);
        transfer.Transfer(m_Alignment, "m_Alignment", kGUITextFieldFlag);
        transfer.Transfer(m_PixelOffset, "m_PixelOffset", kPixelOffsetNodeFlag);
        transfer.Transfer(m_LineSpacing, "m_LineSpacing");
        transfer.Transfer(m_TabSize, "m_TabSize");
        transfer.Transfer(m_Font, "m_Font");
        transfer.Transfer(m_Material, "m_Material");
        transfer.Transfer(m_FontSize, "m_FontSize");
        transfer.Transfer(m_FontStyle, "m_FontStyle");
        transfer.Transfer(m_Color, "m_Color");
        transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
        transfer.Transfer(m_RichText, "m_RichText");
        // Correction runs after the last field has been read; writing stores the fields as they
        // are.
        if constexpr (TransferFunction::IsReading())
            ReplaceWildValues();
    }
}

// The template's body is in this source file, so each transfer type used elsewhere needs its
// instantiation here to link.
template void GUIText::Transfer(BinaryWriteTransfer& transfer);
template void GUIText::Transfer(BinaryReadTransfer& transfer);
template void GUIText::Transfer(PPtrRemapTransfer& transfer);
template void GUIText::Transfer(TypeTreeTransfer& transfer);

// Each field is checked on its own, so one bad value does not discard the others. The message is
// built before the assignment because it quotes the old value.
void GUIText::ReplaceWildValues()
{
    // Callers pass the middle of the sentence, ending with the replacement: "anchor 12 is not 0 to
    // 8; 0" becomes "The GUIText's stored anchor 12 is not 0 to 8; 0 is used instead".
    auto report = [this](const std::string& what) {
        ErrorStringObject(("The GUIText's stored " + what + " is used instead").c_str(), GetInstanceID());
    };
    if (m_Anchor < 0 || m_Anchor > 8)
    {
        report("anchor " + std::to_string(m_Anchor) + " is not 0 to 8; 0");
        m_Anchor = 0;
    }
    if (m_Alignment < 0 || m_Alignment > 2)
    {
        report("alignment " + std::to_string(m_Alignment) + " is not 0 to 2; 0");
        m_Alignment = 0;
    }
    // Rejects infinities as well as NaN; zero and negative spacings are kept.
    if (!std::isfinite(m_LineSpacing))
    {
        report("line spacing is not a number; 1");
        m_LineSpacing = 1.0f;
    }
    if (!std::isfinite(m_TabSize))
    {
        report("tab size is not a number; 4");
        m_TabSize = 4.0f;
    }
    // One bad coordinate resets both.
    if (!std::isfinite(m_PixelOffset.x) || !std::isfinite(m_PixelOffset.y))
    {
        report("pixel offset is not a number; (0, 0)");
        m_PixelOffset = Vector2f(0.0f, 0.0f);
    }
    if (m_FontSize < 0)
    {
        report("font size " + std::to_string(m_FontSize) + " is negative; 0 (the font's own size)");
        m_FontSize = 0;
    }
    // The mask leaves the bits beyond bold and italic: 3 passes, 4 does not, and a negative number
    // fails through its high bits.
    if ((m_FontStyle & ~kKnownFontStyleBits) != 0)
    {
        report("font style " + std::to_string(m_FontStyle) + " is not 0 to 3; 0");
        m_FontStyle = 0;
    }
}

Font* GUIText::GetFont() const
{
    Font* font = m_Font;
    return font != nullptr ? font : GetBuiltinFont();
}

// Results come as a pair, both set or both null, so callers need test only one of them.
void GUIText::GetFontAndMaterial(Font*& font, Material*& material) const
{
    font = m_Font;
    material = m_Material;
    if (material == nullptr && font != nullptr)
        material = font->m_DefaultMaterial;
    // The built-in font is not looked up when the component's own references are enough.
    if (font != nullptr && material != nullptr)
        return;
    Font* builtin = GetBuiltinFont();
    if (builtin == nullptr)
    {
        ErrorString("Couldn't load default font!");
        font = nullptr;
        material = nullptr;
        return;
    }
    Material* builtinMaterial = builtin->m_DefaultMaterial;
    // This failure also clears a material the component did have, which keeps the pair rule above.
    if (builtinMaterial == nullptr)
    {
        ErrorString("Couldn't load default font material!");
        font = nullptr;
        material = nullptr;
        return;
    }
    // Only the missing half is filled in: a font without a default material stays and is drawn
    // with the built-in font's material.
    if (font == nullptr)
        font = builtin;
    if (material == nullptr)
        material = builtinMaterial;
}

Material* GUIText::GetMaterial() const
{
    Font* font = nullptr;
    Material* material = nullptr;
    GetFontAndMaterial(font, material);
    return material;
}

TextGenerator* GUIText::GetLayout(Font* font) const
{
    if (m_Text.empty() || font == nullptr)
        return nullptr;
    const UTF16String text(m_Text);
    // The 0 is the wrap width, so lines break only where the text itself breaks them.
    return TextGeneratorCache(text, font, m_Anchor, m_Alignment, 0.0f, m_TabSize, m_LineSpacing, m_RichText, m_PixelCorrect, m_Color,
                              m_FontSize, unsigned(m_FontStyle));
}

void GUIText::Draw(const Rectf& cameraRect)
{
    Font* font = nullptr;
    Material* material = nullptr;
    GetFontAndMaterial(font, material);
    GfxDevice* device = GetGfxDevicePtr();
    // A non-null material implies a non-null font, which the later read of the font's pixel scale
    // relies on. All early exits come before the matrices are saved.
    TextGenerator* layout = material != nullptr && device != nullptr ? GetLayout(font) : nullptr;
    if (layout == nullptr)
        return;
    TextGeneratorTouch(*layout);
    DeviceMatrices saved;
    SaveDeviceMatrices(*device, saved);
    const float w = layout->bounds.width, h = layout->bounds.height;
    // GetScreenRect passes the same rect, so both start from the same anchor offset.
    Vector2f o = TextGeneratorGetTextOffset(*layout, Rectf(0, 0, -w, 2 * h));
    // Centred text moves by half its width and right-aligned text by all of it. In pixel mode the
    // half is rounded to keep glyphs on whole pixels: a width of 101 shifts by 51.
    if (m_Alignment == 1)
        o.x += m_PixelCorrect ? Snap(w / 2.0f) : w / 2.0f;
    else if (m_Alignment == 2)
        o.x += w;
    const Vector2f position = WorldPositionXY(*this);
    Matrix4x4f view;
    if (m_PixelCorrect)
    {
        LoadPixelMatrix(Rectf(0, 0, cameraRect.width, cameraRect.height), *device, 1, 0);
        // At 800 pixels wide, x 0.5 and a pixel offset of 3.3 give 403.3, snapped to 403.
        const Vector3f P(Snap(cameraRect.width * position.x + m_PixelOffset.x), Snap(cameraRect.height * position.y + m_PixelOffset.y), 0.0f);
        view.SetTranslate(P);
        // Layout y runs downwards and screen y upwards, hence the flip. A layout point y ends up
        // at P.y + o.y - y, which is why the offset is negated in the next step.
        view.Scale(Vector3f(1.0f, -1.0f, 1.0f));
        view.Translate(Vector3f(o.x, -o.y, 0.0f));
    }
    else
    {
        Matrix4x4f projection;
        // Viewport coordinates serve directly as units here, so a position of 0.5 is the middle at
        // any resolution and the pixel offset is not used.
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        device->SetProjectionMatrix(projection);
        const Vector2f scale = LossyScaleXY(*this);
        const float k = font->m_PixelScale * 0.05f;
        // The y factor is negative for a positive scale, which does the flip that the pixel branch
        // makes with -1.
        const float e = scale.x * k, f = -scale.y * k;
        view.SetTranslate(Vector3f(position.x + e * o.x, position.y - f * o.y, 0.0f));
        view.Scale(Vector3f(e, f, 1.0f));
    }
    device->SetViewMatrix(view.GetPtr());
    device->SetWorldMatrix(Matrix4x4f::identity().GetPtr());
    // The text's material may depth-test (the font's does, for text meshes in the scene): a GUI
    // text draws over the finished scene whatever its depth.
    const GfxDepthState overTheScene = {0, kFuncAlways};
    DeviceDepthState* noDepthTest = device->CreateDepthState(overTheScene);
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
        if (const ChannelBindings* channels = material->SetPass(pass))
        {
            // Set after SetPass, because applying the pass can set the material's own depth state
            // and would override an earlier choice.
            device->SetDepthState(noDepthTest);
            TextGeneratorDraw(*layout, *channels);
        }
    // Later drawing on this device expects the matrices it had before, so every path after the
    // save has to reach this line.
    RestoreDeviceMatrices(*device, saved);
}

Rectf GUIText::GetScreenRect(const Rectf&)
{
    Font* font = GetFont();
    TextGenerator* layout = GetLayout(font);
    if (layout == nullptr)
        return Rectf(0, 0, 0, 0);
    const float w = layout->bounds.width, h = layout->bounds.height;
    const Vector2f o = TextGeneratorGetTextOffset(*layout, Rectf(0, 0, -w, 2 * h));
    const Rectf area = RenderArea();
    const Vector2f position = WorldPositionXY(*this);
    if (m_PixelCorrect)
    {
        const float X = Snap(area.width * position.x + m_PixelOffset.x);
        const float Y = Snap(area.height * position.y + m_PixelOffset.y);
        // Y + o.y is the top edge; taking off the height gives the lower edge, as y grows upwards.
        return Rectf(X + o.x, Y + o.y - h, w, h);
    }
    const Vector2f scale = LossyScaleXY(*this);
    const float k = font->m_PixelScale * 0.05f;
    const float e = scale.x * k, f = -scale.y * k;
    Rectf rect((position.x + o.x * e) * area.width, (position.y - o.y * f) * area.height, w * e * area.width, h * f * area.height);
    // A positive y scale makes the height negative. With 20 layout units, a factor of -0.005 and
    // an area 600 high it is -60, so y moves down by 60 and the height becomes 60.
    if (rect.height < 0.0f)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

void RegisterGUITextClassID()
{
    RegisterClassCallbacks(GUIText::kClassID, [] { RegisterEngineClass<GUIText>(); }, nullptr, nullptr, nullptr);
}
