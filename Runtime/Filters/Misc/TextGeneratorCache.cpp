/*
 * Finds a layout by scanning the cached ones for equal settings and, when none matches, fills in a
 * spare or new one and lays it out. The cached layouts and the spares sit in two static lists: a
 * look-up stamps the layout it finds with the current frame, the prune moves aged ones to the
 * spares, and the next miss takes them from there. The remaining functions turn a finished layout
 * and a rectangle into the text's offset, a caret position or the character index under a point.
 */
#include "Runtime/Filters/Misc/TextGeneratorCache.h"

#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextGenerator.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// In frames since the last stamp: a layout stamped in frame 10 survives the prune of frame 15 and
// goes in that of frame 16.
constexpr int kPruneAge = 6;

// The entries are pointers, so growth of the list moves no layout and a pointer handed out stays
// good until its own entry is dropped.
std::vector<std::unique_ptr<TextGenerator>>& Cache()
{
    static std::vector<std::unique_ptr<TextGenerator>> cache;
    return cache;
}

// Pruned layouts kept for their storage, taken by the next new layouts; at most kMaxSpares.
constexpr size_t kMaxSpares = 8;
std::vector<std::unique_ptr<TextGenerator>>& Spares()
{
    static std::vector<std::unique_ptr<TextGenerator>> spares;
    return spares;
}

// Without a time manager the frame is 0, so no layout reaches the prune age.
int FrameCount()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFrameCount() : 0;
}

// The anchor's column in its row of three: anchor 5 (middle right) gives 2. Anything outside 0..8,
// so 9 too, gives left.
int AlignmentOfAnchor(int anchor)
{
    static const int kAlignments[] = {0, 1, 2, 0, 1, 2, 0, 1, 2};
    return anchor >= 0 && anchor <= 8 ? kAlignments[anchor] : 0;
}
} // namespace

TextGenerator* TextGeneratorCache(const UTF16String& text, Font* font, int anchor, int alignment, float wordWrapWidth, float tabSize,
                                  float lineSpacing, bool richText, bool pixelCorrect, ColorRGBA32 color, int fontSize, unsigned fontStyle)
{
    // Resolved before the scan, so that a null font and the built-in font passed explicitly share
    // one layout.
    if (font == nullptr)
        font = GetBuiltinFont();
    bool overridden = false;
    if (font != nullptr && !font->IsDynamic())
    {
        // Size and style are zeroed before the comparison, so requests differing only in these
        // share a layout. The flag keeps the error for the miss below; a text found again every
        // frame does not log it every frame.
        overridden = fontSize != 0 || fontStyle != 0;
        fontSize = 0;
        fontStyle = 0;
    }
    if (alignment == 3)
        alignment = AlignmentOfAnchor(anchor);
    const int fontID = font != nullptr ? font->GetInstanceID() : 0;
    for (const std::unique_ptr<TextGenerator>& layout : Cache())
    {
        if (layout->font.GetInstanceID() != fontID)
            continue;
        if (anchor != 9 && (layout->anchor != anchor || layout->alignment != alignment))
            continue;
        if (layout->wordWrapWidth != wordWrapWidth || layout->tabSize != tabSize || layout->lineSpacing != lineSpacing)
            continue;
        if (layout->fontSize != fontSize || layout->fontStyle != fontStyle || layout->richText != richText ||
            layout->pixelCorrect != pixelCorrect || layout->color != color || !layout->text.Equals(text))
            continue;
        layout->lastUsedFrame = FrameCount();
        return layout.get();
    }
    if (overridden)
        ErrorString("Font size and style overrides are only supported for dynamic fonts.");
    std::unique_ptr<TextGenerator> layout;
    if (!Spares().empty())
    {
        layout = std::move(Spares().back());
        Spares().pop_back();
    }
    else
        layout = std::make_unique<TextGenerator>();
    layout->font = PPtr<Font>(fontID);
    // A later request for anchor 0 with the same alignment finds this layout too.
    layout->anchor = anchor == 9 ? 0 : anchor;
    layout->alignment = alignment;
    layout->wordWrapWidth = wordWrapWidth;
    layout->tabSize = tabSize;
    layout->lineSpacing = lineSpacing;
    layout->richText = richText;
    layout->pixelCorrect = pixelCorrect;
    layout->color = color;
    layout->fontSize = fontSize;
    layout->fontStyle = fontStyle;
    // Text and settings have to be in place before Generate, which reads them; from here on they
    // are the key the scan compares and must not change.
    layout->SetText(text);
    layout->Generate();
    Cache().push_back(std::move(layout));
    return Cache().back().get();
}

void PruneTextGeneratorCache()
{
    auto& cache = Cache();
    const int now = FrameCount();
    // Backwards, since an erase shifts only the entries behind i, which have been looked at
    // already.
    for (size_t i = cache.size(); i-- > 0;)
        if (now - cache[i]->lastUsedFrame >= kPruneAge)
        {
            if (Spares().size() < kMaxSpares)
            {
                cache[i]->Recycle();
                Spares().push_back(std::move(cache[i]));
            }
            // Erases an emptied pointer if the layout went to the spares; with the spares full it
            // destroys the layout itself.
            cache.erase(cache.begin() + long(i));
        }
}

void ClearTextGeneratorCache()
{
    Cache().clear();
    Spares().clear();
}
size_t TextGeneratorCacheCount() { return Cache().size(); }

void TextGeneratorTouch(TextGenerator& layout) { layout.lastUsedFrame = FrameCount(); }

// For a rect at (10, 20) sized 100 x 50 and text 30 high, anchor 4 gives (60, 30) and anchor 8
// gives (110, 40). Only the height of the bounds counts, as x is the lines' alignment point.
Vector2f TextGeneratorGetTextOffset(const TextGenerator& layout, const Rectf& rect)
{
    const float h = layout.bounds.height;
    const float middleY = (rect.y + (rect.y + rect.height) - h) / 2.0f;
    const float lowerY = rect.y + rect.height - h;
    Vector2f offset(0.0f, 0.0f);
    switch (layout.anchor)
    {
        case 0: offset = Vector2f(rect.x, rect.y); break;
        case 1: offset = Vector2f(rect.x + rect.width / 2.0f, rect.y); break;
        case 2: offset = Vector2f(rect.x + rect.width, rect.y); break;
        case 3: offset = Vector2f(rect.x, middleY); break;
        case 4: offset = Vector2f(rect.x + rect.width / 2.0f, middleY); break;
        case 5: offset = Vector2f(rect.x + rect.width, middleY); break;
        case 6: offset = Vector2f(rect.x, lowerY); break;
        case 7: offset = Vector2f((rect.x + (rect.x + rect.width)) / 2.0f, lowerY); break;
        case 8: offset = Vector2f(rect.x + rect.width, lowerY); break;
        default: break;
    }
    if (layout.pixelCorrect)
        offset = Vector2f(std::floor(offset.x + 0.5f), std::floor(offset.y + 0.5f));
    return offset;
}

Vector2f TextGeneratorGetCursorPosition(const TextGenerator& layout, const Rectf& rect, int index)
{
    if (index < 0)
        index = 0;
    if (index > layout.text.length)
        index = layout.text.length;
    // The limit of 16-bit vertex indices: index 16383 would need 65536 vertices, so it is cut to
    // 16382. The 64-bit product cannot overflow.
    if (4 * int64_t(index) + 4 >= 65536)
        index = std::min(index, TextGenerator::kMaxCharacters);
    // Without positions this makes the index -1, and the offset alone is returned.
    index = std::min(index, int(layout.positions.size()) - 1);
    const Vector2f offset = TextGeneratorGetTextOffset(layout, rect);
    const Vector2f at = index >= 0 ? layout.positions[size_t(index)] : Vector2f(0, 0);
    return Vector2f(offset.x + at.x, offset.y + at.y);
}

// A binary search that relies on the positions running line by line, with x rising within a line.
// The point is on a position's line when y <= ly < y + lh, and belongs to the character whose
// position is nearest in x.
int TextGeneratorGetCursorIndexAtPosition(const TextGenerator& layout, const Rectf& rect, const Vector2f& point)
{
    const Vector2f o = TextGeneratorGetTextOffset(layout, rect);
    const float lx = point.x - o.x, ly = point.y - o.y;
    float lh = 0.0f;
    if (Font* font = layout.GetFont())
        lh = FontGetLineSpacing(*font, layout.fontSize);
    if (layout.pixelCorrect)
        lh = std::floor(lh + 0.5f);
    const std::vector<Vector2f>& p = layout.positions;
    int lo = 0, hi = int(p.size()) - 1;
    while (lo <= hi)
    {
        const int mid = (lo + hi) / 2;
        const Vector2f q = p[size_t(mid)];
        if (q.y <= ly - lh)
            lo = mid + 1;
        else if (q.y > ly)
            hi = mid - 1;
        else
        {
            // The border between neighbours is halfway: with positions at x 0, 10 and 20, a point
            // at 14 gives index 1 and one at 16 gives index 2. At a line's end the stand-off of
            // 10000 keeps a point right of the text on that line.
            const float next = mid + 1 < int(p.size()) && p[size_t(mid + 1)].y == q.y ? p[size_t(mid + 1)].x : 10000.0f;
            if ((q.x + next) / 2.0f < lx)
            {
                lo = mid + 1;
                continue;
            }
            const float previous = mid > 0 && p[size_t(mid - 1)].y == q.y ? p[size_t(mid - 1)].x : -10000.0f;
            if ((previous + q.x) / 2.0f > lx)
            {
                hi = mid - 1;
                continue;
            }
            return mid;
        }
    }
    // No position took the point: below the text hi is the last index; above it, or without
    // positions, hi is -1 and the answer is 0.
    return hi < 0 ? 0 : hi;
}
