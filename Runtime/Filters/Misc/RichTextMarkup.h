#pragma once

// Inline markup of rich text: <b>, <i>, <color=...>, <size=...>, <material=...> and <quad ...>.
// The text keeps its tags; the parser lists one format change a tag (where it starts, how many
// characters it spans) so that layout and glyph requests skip the tag and apply the change there.
// Tags that are not properly nested give no changes at all: the text shows as written.

#include <cstdint>
#include <vector>

#include "Runtime/Math/Color32.h"

struct TextFormatChange
{
    enum Flags : uint16_t
    {
        kBold = 1,
        kItalic = 2,
        kColor = 4,
        kSize = 8,
        kMaterial = 16,
        kQuad = 32,
        kClosing = 0x8000,
    };

    int start = 0;  // index of the tag's "<"
    int length = 0; // "<" to ">" inclusive; 0 for the closing entry after a quad
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int size = 0;
    int material = 0;
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f; // a quad's UV rectangle
    uint16_t flags = 0;
};

// The changes of a text (empty when the markup is not balanced).
std::vector<TextFormatChange> ParseRichTextTags(const uint16_t* text, int length);
// The tag at position: its index 0..9 ("b", "i", "color", "size", "material", "quad", "x", "y",
// "width", "height") or -1, whether it closes, and where reading goes on.
int ParseRichTextTag(const uint16_t* text, int length, int position, bool& closing, int& next);
// A colour value: #rgb, #rgba, #rrggbb, #rrggbbaa or a colour name; anything else is white.
ColorRGBA32 ParseRichTextColor(const uint16_t* value, int length);

// The format stack of a glyph request or a layout run: style bits, colour, size, material.
struct TextFormat
{
    unsigned style = 0;
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int size = 0;
    int material = 0;
};
class TextFormatStack
{
public:
    explicit TextFormatStack(const TextFormat& base) : m_Base(base) {}
    const TextFormat& Top() const { return m_Pushed.empty() ? m_Base : m_Pushed.back(); }
    // An opening change pushes a copy of the top with its parts applied; a closing one pops (the
    // base entry stays).
    void Apply(const TextFormatChange& change);

private:
    // The base entry apart from the pushed ones, so that a text without tags allocates nothing.
    TextFormat m_Base;
    std::vector<TextFormat> m_Pushed;
};
