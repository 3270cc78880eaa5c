// How large a style draws content, and where the characters of a text field sit: measured in the
// cached layouts drawing uses (GUIStyle.cpp).
#include "Runtime/IMGUI/GUIStyle.h"

#include <algorithm>
#include <vector>

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/RichTextMarkup.h"
#include "Runtime/Filters/Misc/TextGenerator.h"
#include "Runtime/Filters/Misc/TextGeneratorCache.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/IMGUI/IMGUIState.h"

namespace
{
// No image counts as size zero, so callers can add or take the maximum without a separate case.
Vector2f ImageSize(const GUIContent& content)
{
    const Texture* image = GUIContentImage(content);
    return image != nullptr ? Vector2f(float(image->GetDataWidth()), float(image->GetDataHeight())) : Vector2f(0, 0);
}

// A null layout, as when no font resolves, likewise measures as zero instead of failing.
Vector2f TextSize(const TextGenerator* layout)
{
    return layout != nullptr ? Vector2f(layout->bounds.width, layout->bounds.height) : Vector2f(0, 0);
}
} // namespace

// Shared by size, height and both cursor functions. The padding is taken off here, so callers pass
// the outer rect.
TextGenerator* GUIStyleGetTextLayoutForCursor(const GUIStyle& style, const IMGUIState& state, const Rectf& rect, const GUIContent& content)
{
    // The normal state's colour stands in for whichever state is shown. The state affects just the
    // tint of this request; font, size and wrapping come from the style itself.
    ColorRGBAf tint = style.states[0].textColor * state.color * state.contentColor;
    if (!state.enabled)
        tint.a *= 0.5f;
    return GetGUITextGenerator(GUIRemoveRectOffset(rect, style.padding), content, GUIStyleGetFont(style), style.alignment, style.wordWrap != 0,
                               style.richText != 0, GUIColorToBytes(tint), style.fontSize, style.fontStyle, style.imagePosition);
}

// Worked example for image position 0: text 50 by 14 and image 16 by 16 give 66 by 16, and padding
// of 4 on the left and right and 2 on the top and bottom makes it 74 by 20. A fixed size replaces
// its axis outright, with no padding added.
Vector2f GUIStyleCalcSize(const GUIStyle& style, const IMGUIState& state, const GUIContent& content)
{
    if (style.fixedWidth != 0.0f && style.fixedHeight != 0.0f)
        return Vector2f(style.fixedWidth, style.fixedHeight);
    const bool hasText = content.text.length > 0 && style.imagePosition != 2;
    // The empty rect less non-negative padding has a width of 0 or less, which turns wrapping off
    // even for a word-wrapped style.
    const Vector2f text = hasText ? TextSize(GUIStyleGetTextLayoutForCursor(style, state, Rectf(0, 0, 0, 0), content)) : Vector2f(0, 0);
    const Vector2f image = style.imagePosition != 3 ? ImageSize(content) : Vector2f(0, 0);
    Vector2f size(0, 0);
    switch (style.imagePosition)
    {
    case 0: size = Vector2f(text.x + image.x, std::max(text.y, image.y)); break;
    case 1: size = Vector2f(std::max(text.x, image.x), text.y + image.y); break;
    case 2: size = image; break;
    case 3: size = text; break;
    default: break;
    }
    // With neither text nor image the box keeps one line's height, so an empty text field does not
    // collapse to its padding.
    if (style.imagePosition != 2 && content.text.length == 0 && GUIContentImage(content) == nullptr)
        size.y = GUIStyleGetLineHeight(style);
    const RectOffset& padding = style.padding;
    return Vector2f(style.fixedWidth != 0.0f ? style.fixedWidth : size.x + padding.Horizontal(),
                    style.fixedHeight != 0.0f ? style.fixedHeight : size.y + padding.Vertical());
}

// Follows the branches of GUIStyleCalcSize, so a new input read there needs a matching test here.
bool GUIStyleSizeReadsOnlyTheImage(const GUIStyle& style, const GUIContent& content)
{
    if (style.fixedWidth != 0.0f && style.fixedHeight != 0.0f)
        return true;
    if (content.text.length > 0 && style.imagePosition != 2)
        return false;
    const bool imageLive = GUIContentImage(content) != nullptr;
    // Empty text without an image takes the font's line height.
    if (style.imagePosition != 2 && content.text.length == 0 && !imageLive)
        return false;
    // An ID that does not resolve now may do so later and change the size, so it gives false; an
    // ID of 0 has nothing left to look up.
    return imageLive || content.image == 0;
}

// The given width includes the padding: 200 with 5 on each side leaves 190 for the text, less a
// left-hand image when wrapping.
float GUIStyleCalcHeight(const GUIStyle& style, const IMGUIState& state, const GUIContent& content, float width)
{
    if (style.fixedHeight != 0.0f)
        return style.fixedHeight;
    const float ih = ImageSize(content).y;
    const float th = TextSize(GUIStyleGetTextLayoutForCursor(style, state, Rectf(0, 0, width, 1000), content)).y;
    float height = 0.0f;
    switch (style.imagePosition)
    {
    case 0: height = std::max(th, ih); break;
    case 1: height = ih + th; break;
    case 2: height = ih; break;
    case 3: height = th; break;
    default: break;
    }
    return height + style.padding.Vertical();
}

// Example: wrapped text 120 wide gives 32 and 120; a 16-pixel image on the left makes 48 and 136,
// and padding of 4 on each side makes 56 and 144. A fixed width skips all of this, padding
// included.
void GUIStyleCalcMinMaxWidth(const GUIStyle& style, const GUIContent& content, float& minWidth, float& maxWidth)
{
    if (style.fixedWidth != 0.0f)
    {
        minWidth = maxWidth = style.fixedWidth;
        return;
    }
    float f = 0.0f;
    if (Font* font = GUIStyleGetFont(style))
    {
        // The style's font size and font style count only when its own font resolves; with a
        // fallback font both are passed as 0.
        const bool own = GUIStyleResolveFont(style.font) != nullptr;
        f = TextGeneratorCache(content.text, font, style.alignment, 3, 0.0f, 16.0f, 1.0f, style.richText != 0, true,
                               ColorRGBA32(255, 255, 255, 255), own ? style.fontSize : 0, own ? unsigned(style.fontStyle) : 0u)
                ->bounds.width;
    }
    maxWidth = f;
    // Text narrower than 32 keeps its own width as the minimum, so the minimum does not exceed the
    // maximum here.
    minWidth = style.wordWrap != 0 && f >= 32.0f ? 32.0f : f;
    if (const Texture* image = GUIContentImage(content))
    {
        const float iw = float(image->GetDataWidth());
        switch (style.imagePosition)
        {
        case 0:
            minWidth += iw;
            maxWidth += iw;
            break;
        case 1:
            minWidth = std::max(minWidth, iw);
            maxWidth = std::max(maxWidth, iw);
            break;
        case 2: minWidth = maxWidth = iw; break;
        default: break;
        }
    }
    const float horizontal = style.padding.Horizontal();
    minWidth += horizontal;
    maxWidth += horizontal;
}

float GUIStyleGetLineHeight(const GUIStyle& style)
{
    Font* font = GUIStyleGetFont(style);
    return font != nullptr ? FontGetLineSpacing(*font, style.fontSize) : 0.0f;
}

// Adds up advances until the room is used up. Characters after the first that overflows are not
// looked at, so a missing glyph there does not give -1.
int GUIStyleGetNumCharactersThatFitWithinWidth(const GUIStyle& style, const UTF16String& text, float width)
{
    Font* font = GUIStyleGetFont(style);
    if (font == nullptr)
        return -1;
    FontRequestCharacters(*font, text.text, text.length, 0, 0, std::vector<TextFormatChange>());
    const float room = width - style.padding.Horizontal();
    float sum = 0.0f;
    for (int i = 0; i < text.length; ++i)
    {
        const float advance = FontGetCharacterWidth(*font, text.text[i], style.fontSize, unsigned(style.fontStyle));
        if (advance == 0.0f)
            return -1;
        sum += advance;
        // An exact fit counts: with room 30 and advances of 10, the fourth character brings the
        // sum to 40 and the result is 3.
        if (sum > room)
            return i;
    }
    return text.length;
}

Vector2f GUIStyleGetCursorPixelPosition(const GUIStyle& style, const IMGUIState& state, const Rectf& rect, const GUIContent& content,
                                        int index)
{
    const TextGenerator* layout = GUIStyleGetTextLayoutForCursor(style, state, rect, content);
    if (layout == nullptr)
        return Vector2f(0, 0);
    // The layout was made for this same padded rect, and the offsets are added afterwards because
    // they shift the drawn text without changing its layout.
    const Vector2f at = TextGeneratorGetCursorPosition(*layout, GUIRemoveRectOffset(rect, style.padding), index);
    return Vector2f(at.x + style.contentOffset.x + style.clipOffset.x, at.y + style.contentOffset.y + style.clipOffset.y);
}

int GUIStyleGetCursorStringIndex(const GUIStyle& style, const IMGUIState& state, const Rectf& rect, const GUIContent& content,
                                 const Vector2f& point)
{
    const TextGenerator* layout = GUIStyleGetTextLayoutForCursor(style, state, rect, content);
    if (layout == nullptr)
        return 0;
    // Undoes the shift added in GUIStyleGetCursorPixelPosition: with a content offset of -20,
    // layout x 50 is shown at 30, and a point at 30 maps back to 50. Change both together.
    const Vector2f local(point.x - style.contentOffset.x - style.clipOffset.x, point.y - style.contentOffset.y - style.clipOffset.y);
    return TextGeneratorGetCursorIndexAtPosition(*layout, GUIRemoveRectOffset(rect, style.padding), local);
}
