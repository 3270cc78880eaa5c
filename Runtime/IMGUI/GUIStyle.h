#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class Font;
class TextGenerator;
class Texture;
struct GUIContent;
struct IMGUIState;
struct UTF16String;

// The native records of the immediate-mode GUI's styles. A managed GUIStyle or RectOffset keeps a
// pointer to one of these in its first field; the GUI draws with them, and script fields holding
// them are serialized by transferring the record itself.

// Offsets of a rectangle's four edges, in pixels.
struct RectOffset
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    // The sums as floats, each edge converted first: stored values may be any 32-bit numbers.
    float Horizontal() const { return float(left) + float(right); }
    float Vertical() const { return float(top) + float(bottom); }
};

// How a style looks in one state: the background texture (instance ID in memory, 0 for none)
// and the text colour.
struct GUIStyleState
{
    int32_t background = 0;
    ColorRGBAf textColor = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
};

// One style record, fields in memory order. The booleans are single bytes holding 0 or 1 (a
// read stores what the data holds, so they are not C++ bools).
struct GUIStyle
{
    static constexpr int kStateCount = 8;

    std::string name;
    // normal, hover, active, focused, on-normal, on-hover, on-active, on-focused.
    GUIStyleState states[kStateCount];
    RectOffset border;
    RectOffset margin;
    RectOffset padding;
    RectOffset overflow;
    int32_t font = 0;  // instance ID of the Font, 0 for none
    int32_t alignment = 0;
    uint8_t wordWrap = 0;
    uint8_t richText = 1;
    int32_t textClipping = 0;
    int32_t imagePosition = 0;
    Vector2f contentOffset = Vector2f(0.0f, 0.0f);
    // Not serialized; only scripts read and set it.
    Vector2f clipOffset = Vector2f(0.0f, 0.0f);
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    int32_t fontSize = 0;
    int32_t fontStyle = 0;
    uint8_t stretchWidth = 1;
    uint8_t stretchHeight = 0;
};

// Makes record the default style: empty name, no backgrounds, opaque black text, zero offsets,
// no font, rich text and stretch width set, everything else 0.
void GUIStyleConstruct(GUIStyle& record);
// Copies every field, the clip offset included; booleans become 0 or 1.
void GUIStyleAssign(GUIStyle& destination, const GUIStyle& source);

// --- Drawing (main thread, repaint events). State indexes: 0 normal, 1 hover, 2 active, 3 focused,
// 4..7 the same when on. Image positions: 0 image left of the text, 1 above, 2 image only, 3 text
// only.

// The font styles without one use; none selects the built-in "Arial.ttf".
void GUIStyleSetDefaultFont(Font* font);
// The style's font, else the default font, else the built-in one (none, logged, when even that
// is missing).
Font* GUIStyleGetFont(const GUIStyle& style);
// The state to show; its background resolves, else it is the normal state.
const GUIStyleState& GUIStyleSelectState(const GUIStyle& style, const IMGUIState& state, bool isHover, bool isActive, bool on,
                                         bool hasKeyboardFocus);
void GUIStyleDraw(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, bool isHover, bool isActive,
                  bool on, bool hasKeyboardFocus);
// For a control: hover, active and focus from the control ID, the hot and keyboard controls, the
// mouse and the enabled flag; the content's tooltip becomes the mouse or keyboard tooltip.
void GUIStyleDraw2(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, int controlID, bool on);
void GUIStyleDrawBackground(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIStyleState& shown);
void GUIStyleDrawContent(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyleState& shown);

// The image and text rects of content of those sizes in the content rect c, and the total size.
struct GUIContentLayout
{
    Rectf imageRect = Rectf(0, 0, 0, 0);
    Rectf textRect = Rectf(0, 0, 0, 0);
    Vector2f size = Vector2f(0, 0);
};
GUIContentLayout GUIStyleLayoutContent(const Rectf& c, Vector2f imageSize, Vector2f textSize, int imagePosition, int alignment,
                                       const Vector2f& contentOffset);
// The cached layout of content's text in rect (a content rect: the padding already taken off),
// anchored by alignment. With word wrap the lines break at the rect's width less the scaled width
// of an image on the left (none for image position 2); a width of 0 or less does not wrap. None
// without a font.
TextGenerator* GetGUITextGenerator(const Rectf& rect, const GUIContent& content, Font* font, int alignment, bool wordWrap, bool richText,
                                   ColorRGBA32 color, int fontSize, int fontStyle, int imagePosition);
// The cached layout of the content's text in the rect (none for image position 2 or empty text).
TextGenerator* GUIStyleGetTextLayout(const GUIStyle& style, const Rectf& rect, const GUIContent& content, const ColorRGBAf& color);
// Draws the layout placed in the text rect with the clip-text material.
void GUIStyleDrawText(const GUIStyle& style, const Rectf& textRect, TextGenerator& layout);
// The texture (font) of an instance ID when it resolves to a live one.
Texture* GUIStyleResolveTexture(int32_t instanceID);
// The content's image: the texture it carries, else its instance ID resolved as above.
Texture* GUIContentImage(const GUIContent& content);
Font* GUIStyleResolveFont(int32_t instanceID);
// The rect with the offset's edges taken off (the content rect of a padding).
Rectf GUIRemoveRectOffset(const Rectf& rect, const RectOffset& offset);

// A text field's look: the background of the state the flags choose, then, with keyboard focus,
// the composition underline (drawAsComposition; the cursor then sits at the last index) and the
// selection from first to last (or the cursor when they are equal), then the content. Edges are
// rounded, not snapped, and nothing is culled.
void GUIStyleDrawWithTextSelection(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, bool isHover,
                                   bool isActive, bool on, bool hasKeyboardFocus, bool drawAsComposition, int first, int last,
                                   const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor);
// The selection between the cursor and the selection end, or the one-pixel cursor when they meet.
void GUIStyleDrawSelection(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, int cursor,
                           int selectionEnd, const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor);
// The underline of the characters first..last in the shown state's text colour.
void GUIStyleDrawComposition(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, int first, int last,
                             const GUIStyleState& shown);
// The one-pixel cursor before the character; the GUI clip rectangle is left as it is.
void GUIStyleDrawCursor(const GUIStyle& style, IMGUIState& state, const Rectf& rect, const GUIContent& content, int index,
                        const ColorRGBAf& cursorColor);

// --- Measuring (GUIStyleMeasuring.cpp), in the layouts drawing uses.

// The layout of the content's text in the rect less padding, tinted by the normal state as
// drawing would tint it; none without a font (or for image position 2 with word wrap).
TextGenerator* GUIStyleGetTextLayoutForCursor(const GUIStyle& style, const IMGUIState& state, const Rectf& rect, const GUIContent& content);
// The size content needs, padding included; the fixed sizes where they are set. Word wrap does
// not narrow it: the text is measured on lines of its own.
Vector2f GUIStyleCalcSize(const GUIStyle& style, const IMGUIState& state, const GUIContent& content);
// Whether that size reads nothing but the style's fixed sizes, image position and padding and the
// data size of an image that is live now (or of none given): no text, font or line height, and no
// image still to be looked up by its ID.
bool GUIStyleSizeReadsOnlyTheImage(const GUIStyle& style, const GUIContent& content);
// The height content needs at the width, padding included (the fixed height when set).
float GUIStyleCalcHeight(const GUIStyle& style, const IMGUIState& state, const GUIContent& content, float width);
// The narrowest and widest the content lays out, padding included: a word-wrapped text of 32
// pixels or more can be narrowed to 32.
void GUIStyleCalcMinMaxWidth(const GUIStyle& style, const GUIContent& content, float& minWidth, float& maxWidth);
// The line height of the style's font at its font size (0 without a font).
float GUIStyleGetLineHeight(const GUIStyle& style);
// How many leading characters fit in the width less the horizontal padding; -1 when one has no
// glyph in the font.
int GUIStyleGetNumCharactersThatFitWithinWidth(const GUIStyle& style, const UTF16String& text, float width);
// Where the cursor before the character sits, and the character nearest to a point, in the
// content laid out in the rect; both move with the content and clip offsets.
Vector2f GUIStyleGetCursorPixelPosition(const GUIStyle& style, const IMGUIState& state, const Rectf& rect, const GUIContent& content,
                                        int index);
int GUIStyleGetCursorStringIndex(const GUIStyle& style, const IMGUIState& state, const Rectf& rect, const GUIContent& content,
                                 const Vector2f& point);
