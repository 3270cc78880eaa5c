#include "Runtime/IMGUI/GUIStyle.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextGenerator.h"
#include "Runtime/Filters/Misc/TextGeneratorCache.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

void GUIStyleConstruct(GUIStyle& record) { record = GUIStyle(); }

void GUIStyleAssign(GUIStyle& destination, const GUIStyle& source)
{
    if (&destination == &source)
        return;
    destination = source;
    destination.wordWrap = source.wordWrap != 0;
    destination.richText = source.richText != 0;
    destination.stretchWidth = source.stretchWidth != 0;
    destination.stretchHeight = source.stretchHeight != 0;
}

namespace
{
int32_t gDefaultFont = 0;
constexpr float kAlignX[9] = {0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f};
constexpr float kAlignY[9] = {0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f};

ColorRGBAf Multiply(const ColorRGBAf& a, const ColorRGBAf& b) { return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

bool HasBackground(const GUIStyleState& state) { return GUIStyleResolveTexture(state.background) != nullptr; }

bool Contains(const Rectf& rect, const Vector2f& point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

Rectf Inset(const Rectf& rect, const RectOffset& offset)
{
    return Rectf(rect.x + float(offset.left), rect.y + float(offset.top), rect.width - float(offset.left + offset.right),
                 rect.height - float(offset.top + offset.bottom));
}

Rectf Intersect(const Rectf& a, const Rectf& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rectf(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

Font* ResolveFont(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = DereferencePPtr(instanceID);
    return object != nullptr && object->IsDerivedFrom(kClassFont) ? static_cast<Font*>(object) : nullptr;
}

float Floor(float value) { return std::floor(value + 0.5f); }
} // namespace

Texture* GUIStyleResolveTexture(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = DereferencePPtr(instanceID);
    return object != nullptr && object->IsDerivedFrom(kClassTexture) ? static_cast<Texture*>(object) : nullptr;
}

void GUIStyleSetDefaultFont(Font* font)
{
    if (font == nullptr)
        font = GetBuiltinFont();
    gDefaultFont = font != nullptr ? font->GetInstanceID() : 0;
}

Font* GUIStyleGetFont(const GUIStyle& style)
{
    if (Font* font = ResolveFont(style.font))
        return font;
    if (Font* font = ResolveFont(gDefaultFont))
        return font;
    if (Font* font = GetBuiltinFont())
        return font;
    LogString("Couldn't load default font or font material!", 0, "", __LINE__, kLogLog, 0);
    return nullptr;
}

const GUIStyleState& GUIStyleSelectState(const GUIStyle& style, const IMGUIState& state, bool isHover, bool isActive, bool on,
                                         bool hasKeyboardFocus)
{
    const int base = on ? 4 : 0;
    const GUIStyleState* states = style.states;
    int candidate = base;
    if (isHover && HasBackground(states[base + 1]))
        candidate = base + 1;
    if (hasKeyboardFocus)
    {
        if (HasBackground(states[base + 3]))
            candidate = base + 3;
        else if (HasBackground(states[base + 1]))
            candidate = base + 1;
    }
    if (isHover && isActive && HasBackground(states[base + 2]))
        candidate = base + 2;
    int result = candidate;
    if (!on && !state.enabled)
        result = 0;
    if (on && !(HasBackground(states[candidate]) && state.enabled))
        result = 4;
    if (!HasBackground(states[result]))
        result = 0;
    return states[result];
}

void GUIStyleDraw(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, bool isHover, bool isActive,
                  bool on, bool hasKeyboardFocus)
{
    const float width = style.fixedWidth != 0.0f ? style.fixedWidth : rect.width;
    const float height = style.fixedHeight != 0.0f ? style.fixedHeight : rect.height;
    const float left = Floor(rect.x), top = Floor(rect.y);
    const float right = Floor(rect.x + width), bottom = Floor(rect.y + height);
    const Rectf drawn(left, top, right - left, bottom - top);
    const Rectf& visible = state.clipState.visibleRect;
    if (bottom < visible.y || top > visible.y + visible.height)
        return;
    const GUIStyleState& shown =
        GUIStyleSelectState(style, state, isHover && state.persistent->hoverAllowed, isActive, on, hasKeyboardFocus);
    GUIStyleDrawBackground(style, state, drawn, shown);
    GUIStyleDrawContent(style, state, drawn, content, shown);
}

void GUIStyleDraw2(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, int controlID, bool on)
{
    const int hot = state.persistent->hotControl;
    const bool mouseOver = Contains(rect, state.GetCurrentEvent().mousePosition);
    bool isHover = false;
    if (mouseOver && state.clipState.mouseInsideClip)
    {
        state.mouseUsed = true;
        isHover = controlID == hot || hot == 0;
    }
    const bool isActive = state.enabled && controlID == hot && mouseOver;
    const bool hasKeyboardFocus = controlID == state.keyboardControl && state.enabled && state.hasKeyboardFocus;
    GUIStyleDraw(style, state, rect, content, isHover, isActive, on, hasKeyboardFocus);
    if (content.tooltip.length > 0)
    {
        if ((mouseOver && state.clipState.mouseInsideClip) || isHover || controlID == hot)
            GUISetTooltip(state, std::u16string(reinterpret_cast<const char16_t*>(content.tooltip.text), size_t(content.tooltip.length)));
        if (hasKeyboardFocus)
            GUISetTooltipHelper(state, std::u16string(reinterpret_cast<const char16_t*>(content.tooltip.text), size_t(content.tooltip.length)));
    }
}

void GUIStyleDrawBackground(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIStyleState& shown)
{
    GUISetClipRect(state.clipState.visibleRect);
    Texture* background = GUIStyleResolveTexture(shown.background);
    if (background == nullptr)
        return;
    ColorRGBAf tint = Multiply(state.color, state.backgroundColor);
    if (!state.enabled)
        tint.a *= 0.5f;
    const RectOffset& o = style.overflow;
    const Rectf outer(rect.x - float(o.left), rect.y - float(o.top), rect.width + float(o.left + o.right), rect.height + float(o.top + o.bottom));
    const RectOffset& b = style.border;
    GUIDrawTextureWithBorder(outer, background, tint, float(b.left), float(b.right), float(b.top), float(b.bottom));
}

GUIContentLayout GUIStyleLayoutContent(const Rectf& c, Vector2f imageSize, Vector2f textSize, int imagePosition, int alignment,
                                       const Vector2f& contentOffset)
{
    float iw = imageSize.x, ih = imageSize.y;
    const float tw = textSize.x, th = textSize.y;
    auto scale = [&](float s, bool lowerClamp) {
        if (lowerClamp && s < 0.0f)
            s = 0.0f;
        s = std::min(1.0f, s);
        iw = std::floor(iw * s + 0.5f);
        ih = std::floor(ih * s + 0.5f);
    };
    GUIContentLayout out;
    float W = 0.0f, H = 0.0f;
    switch (imagePosition)
    {
    case 0:
        if (iw > 0.0f)
            scale(std::min((c.width - tw) / iw, c.height / ih), true);
        W = tw + iw;
        H = std::max(ih, th);
        break;
    case 1:
        if (iw > 0.0f)
            scale(std::min(c.width / iw, (c.height - th) / ih), true);
        W = std::max(iw, tw);
        H = ih + th;
        break;
    case 2:
        if (iw > 0.0f)
            scale(std::min(c.width / iw, c.height / ih), false);
        W = iw;
        H = ih;
        break;
    default:
        W = tw;
        H = th;
        break;
    }
    const bool known = alignment >= 0 && alignment < 9;
    const float fx = known ? kAlignX[alignment] : 0.0f, fy = known ? kAlignY[alignment] : 0.0f;
    const float X = std::floor(c.x + (c.width - W) * fx + contentOffset.x + 0.5f);
    const float Y = std::floor(c.y + (c.height - H) * fy + contentOffset.y + 0.5f);
    switch (imagePosition)
    {
    case 0:
        if (iw > 0.0f)
            out.imageRect = Rectf(X, Y + (H - ih) * 0.5f, iw, ih);
        if (tw > 0.0f)
            out.textRect = Rectf(iw > 0.0f ? X + iw + 1.0f : X, Y + (H - th) * 0.5f, tw, th);
        break;
    case 1:
        if (iw > 0.0f)
            out.imageRect = Rectf(std::floor(X + (W - iw) * 0.5f + 0.5f), Y, iw, ih);
        if (tw > 0.0f)
            out.textRect = Rectf(std::floor(X + (W - tw) * 0.5f + 0.5f), Y + ih, tw, th);
        break;
    case 2:
        if (iw > 0.0f)
            out.imageRect = Rectf(std::floor(X + (W - iw) * 0.5f + 0.5f), Y, iw, ih);
        break;
    default:
        if (tw > 0.0f)
            out.textRect = Rectf(X, Y, tw, th);
        break;
    }
    out.size = Vector2f(W, H);
    return out;
}

TextGenerator* GUIStyleGetTextLayout(const GUIStyle& style, const Rectf& rect, const GUIContent& content, const ColorRGBAf& color)
{
    if (style.imagePosition == 2 || content.text.length == 0)
        return nullptr;
    Font* font = GUIStyleGetFont(style);
    if (font == nullptr)
        return nullptr;
    float wrapWidth = 0.0f;
    if (style.wordWrap != 0)
    {
        wrapWidth = rect.width;
        if (style.imagePosition == 0)
            if (Texture* image = GUIStyleResolveTexture(content.image))
            {
                const float ih = float(image->GetDataHeight());
                const float s = ih > 0.0f ? std::min(1.0f, rect.height / ih) : 1.0f;
                wrapWidth -= float(image->GetDataWidth()) * s;
            }
    }
    return TextGeneratorCache(content.text, font, style.alignment, 3, wrapWidth, 16.0f, 1.0f, style.richText != 0, true,
                              GUIColorToBytes(color), style.fontSize, unsigned(style.fontStyle));
}

void GUIStyleDrawContent(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyleState& shown)
{
    ColorRGBAf imageTint = Multiply(state.color, state.contentColor);
    ColorRGBAf textTint = Multiply(shown.textColor, imageTint);
    if (!state.enabled)
    {
        imageTint.a *= 0.5f;
        textTint.a *= 0.5f;
    }
    const Rectf c = Inset(rect, style.padding);
    TextGenerator* layout = nullptr;
    Vector2f textSize(0, 0);
    if (style.imagePosition != 2 && content.text.length > 0)
        if ((layout = GUIStyleGetTextLayout(style, c, content, textTint)) != nullptr)
            textSize = Vector2f(layout->bounds.width, layout->bounds.height);
    Texture* image = style.imagePosition != 3 ? GUIStyleResolveTexture(content.image) : nullptr;
    const Vector2f imageSize = image != nullptr ? Vector2f(float(image->GetDataWidth()), float(image->GetDataHeight())) : Vector2f(0, 0);
    const GUIContentLayout placed = GUIStyleLayoutContent(c, imageSize, textSize, style.imagePosition, style.alignment, style.contentOffset);

    const Rectf& visible = state.clipState.visibleRect;
    bool clipped = false;
    if (style.textClipping != 0 && (placed.size.x > c.width || placed.size.y > c.height))
    {
        const Rectf moved(c.x + style.contentOffset.x + style.clipOffset.x, c.y + style.contentOffset.y + style.clipOffset.y, c.width, c.height);
        const Rectf clip = Intersect(moved, visible);
        if (clip.width == 0.0f || clip.height == 0.0f)
            return;
        GUISetClipRect(clip);
        clipped = true;
    }
    else
        GUISetClipRect(visible);
    if (placed.textRect.width != 0.0f && layout != nullptr)
        GUIStyleDrawText(style, placed.textRect, *layout);
    if (placed.imageRect.width != 0.0f && image != nullptr)
        GUIDrawTextureWithBorder(placed.imageRect, image, imageTint, 0, 0, 0, 0);
    if (clipped)
        GUISetClipRect(visible);
}

void GUIStyleDrawText(const GUIStyle& style, const Rectf& textRect, TextGenerator& layout)
{
    Font* font = GUIStyleGetFont(style);
    Material* material = GUIGetClipTextMaterial();
    GfxDevice* device = GetGfxDevicePtr();
    if (font == nullptr || material == nullptr || device == nullptr)
        return;
    static const FastPropertyName colorName("_Color");
    static const FastPropertyName mainTexName("_MainTex");
    material->SetColor(colorName, ColorRGBAf(1, 1, 1, 1));
    Texture* texture = font->m_Texture;
    if (texture == nullptr)
        if (Material* fontMaterial = font->m_DefaultMaterial)
            texture = fontMaterial->GetTexture(mainTexName);
    material->SetTexture(mainTexName, texture);
    TextGeneratorTouch(layout);

    Matrix4x4f view, world;
    std::copy(device->GetViewMatrix(), device->GetViewMatrix() + 16, view.GetPtr());
    std::copy(device->GetWorldMatrix(), device->GetWorldMatrix() + 16, world.GetPtr());
    const Vector2f offset = TextGeneratorGetTextOffset(layout, textRect);
    Matrix4x4f placed;
    placed.SetTranslate(Vector3f(offset.x, offset.y, 0.0f));
    device->SetViewMatrix(placed.GetPtr());
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
    {
        const ChannelBindings* channels = material->SetPass(pass);
        if (channels == nullptr)
            continue;
        TextGeneratorDraw(layout, *channels);
    }
    device->SetViewMatrix(view.GetPtr());
    device->SetWorldMatrix(world.GetPtr());
}
