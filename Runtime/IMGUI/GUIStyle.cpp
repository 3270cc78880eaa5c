/*
 * Draws GUI controls from a style: background, image, text, selection and cursor. GUIStyleDraw2
 * works out hover, active and focus for a control ID and passes them to GUIStyleDraw, which rounds
 * the rect, selects one of the style's states and draws background, then content. Content drawing
 * gets a text layout first, since the text's size decides how image and text are placed. Textures
 * and fonts are held as instance IDs and resolved at each use, so every user must cope with null.
 * The clip rect is shared: code that narrows it for a control sets it back to the visible rect
 * afterwards.
 */
#include "Runtime/IMGUI/GUIStyle.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextGenerator.h"
#include "Runtime/Filters/Misc/TextGeneratorCache.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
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
    // Besides saving the copy, this leaves the flags of a self-assigned style as they are; the
    // steps below are skipped.
    if (&destination == &source)
        return;
    destination = source;
    // The four flags are reduced to 0 or 1 after the plain copy, so a source value of 2 arrives as
    // 1.
    destination.wordWrap = source.wordWrap != 0;
    destination.richText = source.richText != 0;
    destination.stretchWidth = source.stretchWidth != 0;
    destination.stretchHeight = source.stretchHeight != 0;
}

namespace
{
// Instance ID of the default font, 0 for none. Holding the ID instead of a pointer means a font
// that no longer resolves is passed over by GUIStyleGetFont.
int32_t gDefaultFont = 0;
// The share of the spare room that goes before the content, by alignment: the column is alignment
// % 3 and the row alignment / 3. Alignment 5 gives 1.0 across and 0.5 down, which is right and
// middle.
constexpr float kAlignX[9] = {0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f};
constexpr float kAlignY[9] = {0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f};

// A state counts as having a background only if its ID resolves to a texture now, not merely if
// the ID is set.
bool HasBackground(const GUIStyleState& state) { return GUIStyleResolveTexture(state.background) != nullptr; }

// The right and bottom edges are outside, so a point on the border between two adjoining rects
// belongs to just one of them.
bool Contains(const Rectf& rect, const Vector2f& point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

// Rects that do not meet give a size of 0, never a negative one: spans 0 to 10 and 20 to 30 give x
// 20 and width 0. GUIStyleDrawContent tests for that exact 0.
Rectf Intersect(const Rectf& a, const Rectf& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rectf(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

float Floor(float value) { return std::floor(value + 0.5f); }
} // namespace

// The build targets x86-64 without SSE4.1, where each std::floor is a long inline sequence; the
// functions that place a control's content round many times each, so they get a second version,
// chosen once when the program loads on a processor that rounds in one instruction. Both give the
// same bits: floor is exact either way, and nothing else in them changes with the instruction set.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SSE4_1__)
#define GUI_ROUNDING_VERSIONS __attribute__((target_clones("sse4.1", "default")))
#else
#define GUI_ROUNDING_VERSIONS
#endif

Texture* GUIStyleResolveTexture(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = DereferencePPtr(instanceID);
    // The class check is what makes the cast valid, as an ID may name an object of any class.
    return object != nullptr && object->IsDerivedFrom(kClassTexture) ? static_cast<Texture*>(object) : nullptr;
}

Texture* GUIContentImage(const GUIContent& content)
{
    // A texture pointer set directly on the content wins over the instance ID, which is then not
    // looked up.
    return content.imageTexture != nullptr ? content.imageTexture : GUIStyleResolveTexture(content.image);
}

Font* GUIStyleResolveFont(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = DereferencePPtr(instanceID);
    return object != nullptr && object->IsDerivedFrom(kClassFont) ? static_cast<Font*>(object) : nullptr;
}

// The size is not clamped, so an offset larger than the rect gives a negative width or height. The
// wrap width and the placement code below both allow for that.
Rectf GUIRemoveRectOffset(const Rectf& rect, const RectOffset& offset)
{
    return Rectf(rect.x + float(offset.left), rect.y + float(offset.top), rect.width - offset.Horizontal(),
                 rect.height - offset.Vertical());
}

void GUIStyleSetDefaultFont(Font* font)
{
    // Null selects the built-in font. If that is missing too, the ID becomes 0 and GUIStyleGetFont
    // goes on to its last fallback.
    if (font == nullptr)
        font = GetBuiltinFont();
    gDefaultFont = font != nullptr ? font->GetInstanceID() : 0;
}

// Tries the style's own font, then the default, then the built-in one. The message is logged only
// when all three fail, and the caller then gets null.
Font* GUIStyleGetFont(const GUIStyle& style)
{
    if (Font* font = GUIStyleResolveFont(style.font))
        return font;
    if (Font* font = GUIStyleResolveFont(gDefaultFont))
        return font;
    if (Font* font = GetBuiltinFont())
        return font;
    LogString("Couldn't load default font or font material!", 0, "", __LINE__, kLogLog, 0);
    return nullptr;
}

// Selects from two groups of four: states 0 to 3 when off and 4 to 7 when on, each in the order
// normal, hover, active, focused. A state qualifies only through its background, so a hover state
// that sets just a text colour is not selected. The result is a reference into the style and lives
// as long as the style does.
const GUIStyleState& GUIStyleSelectState(const GUIStyle& style, const IMGUIState& state, bool isHover, bool isActive, bool on,
                                         bool hasKeyboardFocus)
{
    const int base = on ? 4 : 0;
    const GUIStyleState* states = style.states;
    int candidate = base;
    if (isHover && HasBackground(states[base + 1]))
        candidate = base + 1;
    // Focus replaces the hover choice. Without a focused background the hover look is used, even
    // when the mouse is elsewhere.
    if (hasKeyboardFocus)
    {
        if (HasBackground(states[base + 3]))
            candidate = base + 3;
        else if (HasBackground(states[base + 1]))
            candidate = base + 1;
    }
    // Tested last so that a pressed control looks pressed even when it also has the keyboard
    // focus. It needs hover as well, so dragging off the control drops the look.
    if (isHover && isActive && HasBackground(states[base + 2]))
        candidate = base + 2;
    int result = candidate;
    if (!on && !state.enabled)
        result = 0;
    // An "on" control that is disabled, or whose candidate has no background, goes back to state 4
    // and still looks switched on.
    if (on && !(HasBackground(states[candidate]) && state.enabled))
        result = 4;
    // The last resort is state 0, with or without a background. A style with a background in state
    // 0 alone therefore looks the same on and off.
    if (!HasBackground(states[result]))
        result = 0;
    return states[result];
}

GUI_ROUNDING_VERSIONS void GUIStyleDraw(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, bool isHover,
                                         bool isActive, bool on, bool hasKeyboardFocus)
{
    // A fixed size of 0 means the style sets none, and the rect's own size is used.
    const float width = style.fixedWidth != 0.0f ? style.fixedWidth : rect.width;
    const float height = style.fixedHeight != 0.0f ? style.fixedHeight : rect.height;
    // The edges are rounded, not the size, so controls that share an edge meet without a gap. With
    // x 10.4 and width 20.4 the edges become 10 and 31, a width of 21, where rounding the width
    // alone would give 20.
    const float left = Floor(rect.x), top = Floor(rect.y);
    const float right = Floor(rect.x + width), bottom = Floor(rect.y + height);
    const Rectf drawn(left, top, right - left, bottom - top);
    const Rectf& visible = state.clipState.visibleRect;
    // Only the vertical position is tested before skipping the control; sideways the clip rect
    // does the cutting. A control that just touches the visible rect is still drawn.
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
    // The mouse is tested against the rect as passed in, before any fixed size or rounding is
    // applied by GUIStyleDraw.
    const bool mouseOver = Contains(rect, state.GetCurrentEvent().mousePosition);
    bool isHover = false;
    if (mouseOver && state.clipState.mouseInsideClip)
    {
        // Set for any control under the mouse, even when another one is hot and this one therefore
        // gets no hover look.
        state.mouseUsed = true;
        isHover = controlID == hot || hot == 0;
    }
    // The clip is not tested here, but GUIStyleSelectState shows the active look only together
    // with hover, which does require the mouse to be inside the clip.
    const bool isActive = state.enabled && controlID == hot && mouseOver;
    const bool hasKeyboardFocus = controlID == state.keyboardControl && state.enabled && state.hasKeyboardFocus;
    GUIStyleDraw(style, state, rect, content, isHover, isActive, on, hasKeyboardFocus);
    if (content.tooltip.length > 0)
    {
        // The hot control keeps its tooltip while the mouse is away from it. The text is copied by
        // its length in 16-bit units, without relying on a terminator.
        if ((mouseOver && state.clipState.mouseInsideClip) || isHover || controlID == hot)
            GUISetTooltip(state, std::u16string(reinterpret_cast<const char16_t*>(content.tooltip.text), size_t(content.tooltip.length)));
        if (hasKeyboardFocus)
            GUISetTooltipHelper(state, std::u16string(reinterpret_cast<const char16_t*>(content.tooltip.text), size_t(content.tooltip.length)));
    }
}

void GUIStyleDrawBackground(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIStyleState& shown)
{
    // The clip is set before the texture is looked up, so it is in force even when the state has
    // no background.
    GUISetClipRect(state.clipState.visibleRect);
    Texture* background = GUIStyleResolveTexture(shown.background);
    if (background == nullptr)
        return;
    ColorRGBAf tint = state.color * state.backgroundColor;
    // Disabled controls are drawn at half the opacity; the colour channels stay as they are.
    if (!state.enabled)
        tint.a *= 0.5f;
    const RectOffset& o = style.overflow;
    // Overflow works opposite to padding: it pushes the edges outward, so the background can reach
    // beyond the control's rect without affecting the content.
    const Rectf outer(rect.x - float(o.left), rect.y - float(o.top), rect.width + o.Horizontal(), rect.height + o.Vertical());
    const RectOffset& b = style.border;
    GUIDrawTextureWithBorder(outer, background, tint, float(b.left), float(b.right), float(b.top), float(b.bottom));
}

namespace
{
// GUIStyleLayoutContent's placement, inlined into its versions and into the content's drawing, which
// places once a control each repaint: a call would take an indirect jump through the version
// chosen at load and hand the 40-byte result back through memory.
[[gnu::always_inline]] inline GUIContentLayout PlaceContent(const Rectf& c, Vector2f imageSize, Vector2f textSize, int imagePosition,
                                                           int alignment, const Vector2f& contentOffset)
{
    float iw = imageSize.x, ih = imageSize.y;
    const float tw = textSize.x, th = textSize.y;
    // Shrinks the image by one factor both ways and rounds to whole pixels; it never enlarges, as
    // the factor stops at 1. With lowerClamp, negative room counts as 0. Without it the size can
    // turn negative, and the iw > 0 tests further down then leave the image out.
    auto scale = [&](float s, bool lowerClamp) {
        if (lowerClamp && s < 0.0f)
            s = 0.0f;
        s = std::min(1.0f, s);
        iw = std::floor(iw * s + 0.5f);
        ih = std::floor(ih * s + 0.5f);
    };
    // The smaller of the two room-to-image quotients. An image that fits (room at least its size
    // both ways) gives quotients of at least 1, which the scale clamps to 1: that factor is taken
    // without the divisions, which lie on the placement's critical path.
    auto fit = [&](float roomX, float roomY) {
        if (roomX >= iw && roomY >= ih && ih > 0.0f)
            return 1.0f;
        return std::min(roomX / iw, roomY / ih);
    };
    GUIContentLayout out;
    float W = 0.0f, H = 0.0f;
    switch (imagePosition)
    {
    // Image left of the text. The text keeps its width and the image shrinks into the rest: in a
    // 100 by 20 rect with text 60 wide, an 80 by 40 image has 40 by 20 left, so the factor is 0.5
    // and W becomes 100.
    case 0:
        if (iw > 0.0f)
            scale(fit(c.width - tw, c.height), true);
        W = tw + iw;
        H = std::max(ih, th);
        break;
    // Image above the text: here the text's height is set aside first, and the wider of the two
    // decides W.
    case 1:
        if (iw > 0.0f)
            scale(fit(c.width, c.height - th), true);
        W = std::max(iw, tw);
        H = ih + th;
        break;
    case 2:
        if (iw > 0.0f)
            scale(fit(c.width, c.height), false);
        W = iw;
        H = ih;
        break;
    // Text only. Any other position value ends up here as well, and the image size is ignored.
    default:
        W = tw;
        H = th;
        break;
    }
    // An alignment outside the tables is treated as upper left, which also keeps the index in
    // range.
    const bool known = alignment >= 0 && alignment < 9;
    const float fx = known ? kAlignX[alignment] : 0.0f, fy = known ? kAlignY[alignment] : 0.0f;
    // With c.x 10, width 100, W 40 and a factor of 0.5, X is 10 + 60 * 0.5 = 40. Content wider
    // than the rect makes the spare room negative, so centred content sticks out equally on both
    // sides.
    const float X = std::floor(c.x + (c.width - W) * fx + contentOffset.x + 0.5f);
    const float Y = std::floor(c.y + (c.height - H) * fy + contentOffset.y + 0.5f);
    switch (imagePosition)
    {
    case 0:
        if (iw > 0.0f)
            out.imageRect = Rectf(X, Y + (H - ih) * 0.5f, iw, ih);
        // One pixel separates image and text. It is not part of W, so the reported size is one
        // less than the span covered. Without an image the text starts at X itself.
        if (tw > 0.0f)
            out.textRect = Rectf(iw > 0.0f ? X + iw + 1.0f : X, Y + (H - th) * 0.5f, tw, th);
        break;
    case 1:
        // Halving an odd difference would land between pixels, so the position is rounded again: W
        // 50 and iw 25 add 12.5, which goes up to 13 for a whole X.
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
    // The full extent of the content, which may exceed the rect; GUIStyleDrawContent compares it
    // with the rect to decide on clipping.
    out.size = Vector2f(W, H);
    return out;
}
} // namespace

GUI_ROUNDING_VERSIONS GUIContentLayout GUIStyleLayoutContent(const Rectf& c, Vector2f imageSize, Vector2f textSize, int imagePosition,
                                                             int alignment, const Vector2f& contentOffset)
{
    return PlaceContent(c, imageSize, textSize, imagePosition, alignment, contentOffset);
}

// Gets the layout for a content's text, working out the width at which lines break. Null means
// there is nothing to lay out with, so callers must test the result.
TextGenerator* GetGUITextGenerator(const Rectf& rect, const GUIContent& content, Font* font, int alignment, bool wordWrap, bool richText,
                                   ColorRGBA32 color, int fontSize, int fontStyle, int imagePosition)
{
    if (font == nullptr)
        return nullptr;
    float wrapWidth = 0.0f;
    if (wordWrap)
    {
        if (imagePosition == 2)
            return nullptr;
        wrapWidth = rect.width;
        if (imagePosition == 0)
            if (Texture* image = GUIContentImage(content))
            {
                const float iw = float(image->GetDataWidth()), ih = float(image->GetDataHeight());
                if (iw > 0.0f && ih > 0.0f)
                {
                    // Estimates the width the image will take beside the text. The text's size is
                    // not known yet, so the image is fitted to the whole rect: a 40 by 40 image in
                    // a 100 by 20 rect scales by 0.5 and leaves 80 for the text.
                    const float s = std::clamp(std::min(rect.height / ih, rect.width / iw), 0.0f, 1.0f);
                    wrapWidth -= std::floor(iw * s + 0.5f);
                }
            }
        // The layouts take a width of 0 for no wrapping: a rect no wider than its padding (as a
        // measurement in an empty rect) must not break after every character.
        if (!(wrapWidth > 0.0f))
            wrapWidth = 0.0f;
    }
    return TextGeneratorCache(content.text, font, alignment, 3, wrapWidth, 16.0f, 1.0f, richText, true, color, fontSize, unsigned(fontStyle));
}

// The colour goes into the layout request itself, converted to bytes, because GUIStyleDrawText
// takes no colour of its own. Image-only styles and empty text give null.
TextGenerator* GUIStyleGetTextLayout(const GUIStyle& style, const Rectf& rect, const GUIContent& content, const ColorRGBAf& color)
{
    if (style.imagePosition == 2 || content.text.length == 0)
        return nullptr;
    return GetGUITextGenerator(rect, content, GUIStyleGetFont(style), style.alignment, style.wordWrap != 0, style.richText != 0,
                               GUIColorToBytes(color), style.fontSize, style.fontStyle, style.imagePosition);
}

GUI_ROUNDING_VERSIONS void GUIStyleDrawContent(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content,
                                                const GUIStyleState& shown)
{
    ColorRGBAf imageTint = state.color * state.contentColor;
    // Computed before the halving below, so a disabled control's text loses half its opacity once.
    // Taken from the halved image tint and then halved again, it would keep only a quarter.
    ColorRGBAf textTint = shown.textColor * imageTint;
    if (!state.enabled)
    {
        imageTint.a *= 0.5f;
        textTint.a *= 0.5f;
    }
    const Rectf c = GUIRemoveRectOffset(rect, style.padding);
    TextGenerator* layout = nullptr;
    Vector2f textSize(0, 0);
    // Without a layout the text size stays 0 by 0, and the placement then leaves no room for text.
    if (style.imagePosition != 2 && content.text.length > 0)
        if ((layout = GUIStyleGetTextLayout(style, c, content, textTint)) != nullptr)
            textSize = Vector2f(layout->bounds.width, layout->bounds.height);
    // Position 3 is text only, so the image is not even looked up and counts as 0 by 0.
    Texture* image = style.imagePosition != 3 ? GUIContentImage(content) : nullptr;
    const Vector2f imageSize = image != nullptr ? Vector2f(float(image->GetDataWidth()), float(image->GetDataHeight())) : Vector2f(0, 0);
    const GUIContentLayout placed = PlaceContent(c, imageSize, textSize, style.imagePosition, style.alignment, style.contentOffset);

    const Rectf& visible = state.clipState.visibleRect;
    bool clipped = false;
    // Clipping costs two changes of the clip rect, so it is done only when the content is larger
    // than its rect in at least one direction.
    if (style.textClipping != 0 && (placed.size.x > c.width || placed.size.y > c.height))
    {
        const Rectf moved(c.x + style.contentOffset.x + style.clipOffset.x, c.y + style.contentOffset.y + style.clipOffset.y, c.width, c.height);
        const Rectf clip = Intersect(moved, visible);
        // Nothing would be visible. Leaving here is fine for the clip rect, since it has not been
        // narrowed yet.
        if (clip.width == 0.0f || clip.height == 0.0f)
            return;
        GUISetClipRect(clip);
        clipped = true;
    }
    else
        GUISetClipRect(visible);
    // Text first, image second: where the two overlap, the image covers the text. Both are cut by
    // the same clip.
    if (placed.textRect.width != 0.0f && layout != nullptr)
        GUIStyleDrawText(style, placed.textRect, *layout);
    if (placed.imageRect.width != 0.0f && image != nullptr)
        GUIDrawTextureWithBorder(placed.imageRect, image, imageTint, 0, 0, 0, 0);
    // Later drawing expects the visible rect, so the narrower clip must not outlast this control.
    if (clipped)
        GUISetClipRect(visible);
}

void GUIStyleDrawText(const GUIStyle& style, const Rectf& textRect, TextGenerator& layout)
{
    Font* font = GUIStyleGetFont(style);
    Material* material = GUIGetClipTextMaterial();
    GfxDevice* device = GetGfxDevicePtr();
    // All three are needed, and the test comes before any material or device state is changed, so
    // there is nothing to undo.
    if (font == nullptr || material == nullptr || device == nullptr)
        return;
    static const FastPropertyName colorName("_Color");
    static const FastPropertyName mainTexName("_MainTex");
    // White leaves the text colour to the layout, which was requested with it; any other value
    // here would be a second tint.
    material->SetColor(colorName, ColorRGBAf(1, 1, 1, 1));
    Texture* texture = font->m_Texture;
    // The font's own texture is preferred, with its default material's main texture as the
    // fallback.
    if (texture == nullptr)
        if (Material* fontMaterial = font->m_DefaultMaterial)
            texture = fontMaterial->GetTexture(mainTexName);
    material->SetTexture(mainTexName, texture);
    TextGeneratorTouch(layout);

    Matrix4x4f view, world;
    // The getters return pointers to the device's matrices, so the values are copied out before
    // the view is replaced below.
    std::copy(device->GetViewMatrix(), device->GetViewMatrix() + 16, view.GetPtr());
    std::copy(device->GetWorldMatrix(), device->GetWorldMatrix() + 16, world.GetPtr());
    const Vector2f offset = TextGeneratorGetTextOffset(layout, textRect);
    Matrix4x4f placed;
    // The view becomes a plain shift to the text's place, so one layout can be drawn anywhere
    // without being rebuilt.
    placed.SetTranslate(Vector3f(offset.x, offset.y, 0.0f));
    device->SetViewMatrix(placed.GetPtr());
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
    {
        const ChannelBindings* channels = material->SetPass(pass);
        // A pass that yields no channels is skipped, and the remaining passes still run.
        if (channels == nullptr)
            continue;
        TextGeneratorDraw(layout, *channels);
    }
    // Both saved matrices are put back, so whatever is drawn next is not shifted by this text's
    // offset.
    device->SetViewMatrix(view.GetPtr());
    device->SetWorldMatrix(world.GetPtr());
}

namespace
{
// The white texture takes on the tint, which makes a solid bar. Without the texture nothing is
// drawn.
void DrawWhiteRect(const Rectf& rect, const ColorRGBAf& color)
{
    if (Texture2D* white = GUIGetWhiteTexture())
        GUIDrawTextureWithBorder(rect, white, color, 0, 0, 0, 0);
}

// Selections and underlines are cut to the content rect when the style clips, as its text is.
// Answers the rect they reach to (the content rect, clipped).
Rectf BeginTextOverlay(const GUIStyle& style, const IMGUIState& state, const Rectf& rect)
{
    const Rectf& visible = state.clipState.visibleRect;
    GUISetClipRect(visible);
    Rectf content = GUIRemoveRectOffset(rect, style.padding);
    if (style.textClipping != 0)
    {
        content = Intersect(content, visible);
        content.x += style.contentOffset.x + style.clipOffset.x;
        content.y += style.contentOffset.y + style.clipOffset.y;
        GUISetClipRect(content);
    }
    return content;
}

// Must follow each BeginTextOverlay, with the same style, to undo the narrower clip.
void EndTextOverlay(const GUIStyle& style, const IMGUIState& state)
{
    if (style.textClipping != 0)
        GUISetClipRect(state.clipState.visibleRect);
}

// The cursor position before a character as drawn: its pixel position less the clip offset.
Vector2f DrawnCursorPosition(const GUIStyle& style, const IMGUIState& state, const Rectf& rect, const GUIContent& content, int index)
{
    const Vector2f at = GUIStyleGetCursorPixelPosition(style, state, rect, content, index);
    return Vector2f(at.x - style.clipOffset.x, at.y - style.clipOffset.y);
}
} // namespace

void GUIStyleDrawWithTextSelection(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, bool isHover,
                                   bool isActive, bool on, bool hasKeyboardFocus, bool drawAsComposition, int first, int last,
                                   const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor)
{
    const float width = style.fixedWidth != 0.0f ? style.fixedWidth : rect.width;
    const float height = style.fixedHeight != 0.0f ? style.fixedHeight : rect.height;
    // Position and size are rounded separately here, unlike the edges in GUIStyleDraw: x 10.4 and
    // width 20.4 give 10 and 20.
    const Rectf drawn(Floor(rect.x), Floor(rect.y), Floor(width), Floor(height));
    const GUIStyleState& shown = GUIStyleSelectState(style, state, isHover, isActive, on, hasKeyboardFocus);
    GUIStyleDrawBackground(style, state, drawn, shown);
    if (hasKeyboardFocus)
    {
        if (drawAsComposition)
        {
            GUIStyleDrawComposition(style, state, drawn, content, first, last, shown);
            // Collapsing the range makes GUIStyleDrawSelection draw a cursor at the end of the
            // composition instead of highlighting it.
            first = last;
        }
        GUIStyleDrawSelection(style, state, drawn, content, first, last, cursorColor, selectionColor);
    }
    // The content comes last so that the text lies on top of the selection.
    GUIStyleDrawContent(style, state, drawn, content, shown);
}

void GUIStyleDrawSelection(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, int cursor,
                           int selectionEnd, const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor)
{
    // Leaves before the clip is touched, so no EndTextOverlay is needed.
    if (!state.enabled)
        return;
    const float lineHeight = GUIStyleGetLineHeight(style);
    const Rectf area = BeginTextOverlay(style, state, rect);
    if (cursor == selectionEnd)
    {
        Vector2f at = DrawnCursorPosition(style, state, rect, content, cursor);
        // At the end of a full line the cursor would fall just outside the clip. With the area's
        // right edge at 110, a cursor at 110 moves to 109 and its one-pixel bar stays visible.
        if (cursor >= content.text.length && at.x >= area.x + area.width)
            at.x -= 1.0f;
        DrawWhiteRect(Rectf(at.x, at.y, 1.0f, lineHeight), state.color * cursorColor);
    }
    else
    {
        const ColorRGBAf color = state.color * selectionColor;
        const Vector2f p1 = DrawnCursorPosition(style, state, rect, content, std::min(cursor, selectionEnd));
        const Vector2f p2 = DrawnCursorPosition(style, state, rect, content, std::max(cursor, selectionEnd));
        if (p1.y == p2.y)
            DrawWhiteRect(Rectf(p1.x, p1.y, p2.x - p1.x + 1.0f, lineHeight), color);
        else
        {
            // A selection over several lines takes up to three bars: the first line to the right
            // edge, a full-width block, and the start of the last line. With a line height of 15,
            // p1.y 0 and p2.y 45, the block starts at 15 and is 30 high; for two neighbouring
            // lines its height is 0.
            DrawWhiteRect(Rectf(p1.x, p1.y, area.x + area.width - p1.x, lineHeight), color);
            DrawWhiteRect(Rectf(area.x, p1.y + lineHeight, area.width, p2.y - p1.y - lineHeight), color);
            // A selection that ends at the very start of a line would otherwise leave a one-pixel
            // sliver there, because of the added 1.
            if (p2.x != area.x)
                DrawWhiteRect(Rectf(area.x, p2.y, p2.x - area.x + 1.0f, lineHeight), color);
        }
    }
    EndTextOverlay(style, state);
}

void GUIStyleDrawComposition(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, int first, int last,
                             const GUIStyleState& shown)
{
    if (!state.enabled)
        return;
    const float h = GUIStyleGetLineHeight(style);
    const Rectf area = BeginTextOverlay(style, state, rect);
    const ColorRGBAf color = shown.textColor * state.color * state.contentColor;
    // The underline is 3% of the line height but at least one pixel: a height of 20 gives 1, a
    // height of 50 gives 1.5.
    const float t = std::max(1.0f, 0.03f * h);
    const Vector2f p1 = DrawnCursorPosition(style, state, rect, content, std::min(first, last));
    const Vector2f p2 = DrawnCursorPosition(style, state, rect, content, std::max(first, last));
    float x = p1.x, y = p1.y;
    // One bar a line: to the right edge on every line but the last. A line height of 0 would
    // never reach the last line.
    while (y < p2.y - 0.01f && h > 0.0f)
    {
        // The bar's lower edge lies at 95% of the line height: for h 20 and t 1 it runs from 18 to
        // 19 below the line's top.
        DrawWhiteRect(Rectf(x, y + 0.95f * h - t, area.x + area.width - x + 1.0f, t), color);
        y += std::ceil(h);
        // Only the first line starts at the composition's own position; later ones start at the
        // left edge of the area.
        x = area.x;
    }
    DrawWhiteRect(Rectf(x, y + 0.95f * h - t, p2.x - x + 1.0f, t), color);
    EndTextOverlay(style, state);
}

// Draws just the cursor bar. It sets no clip rect, so the bar is cut by whichever clip is in force
// at the call.
void GUIStyleDrawCursor(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, int index,
                        const ColorRGBAf& cursorColor)
{
    if (!state.enabled)
        return;
    const Vector2f at = DrawnCursorPosition(style, state, rect, content, index);
    DrawWhiteRect(Rectf(at.x, at.y, 1.0f, GUIStyleGetLineHeight(style)), state.color * cursorColor);
}
