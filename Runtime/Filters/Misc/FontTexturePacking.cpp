// The glyph texture of a dynamic font: glyphs packed into square cells of one alpha texture,
// rendered when text first asks for them, and the whole texture rebuilt (larger when needed) when
// the glyphs in use no longer fit.

#include <algorithm>
#include <cstring>

#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/RichTextMarkup.h"
#include "Runtime/Filters/Misc/TextGeneratorCache.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char kDoesNotFit[] = "Failed to generate dynamic font texture, because all the needed characters do not fit onto a single texture. "
                           "Try using less text or a smaller font size.";
constexpr unsigned kLargestSide = 4096;

int g_RebuildNesting = 0;

// Coordinates are relative to the current cell. The overlap test is strict, so boxes that share an
// edge do not collide: one at x 0 of width 10 leaves x 10 free.
bool Fits(const Font& font, const Font::PackRect& r)
{
    if (r.x < 0 || r.y < 0 || unsigned(r.x + r.width) > font.m_CellSize || unsigned(r.y + r.height) > font.m_CellSize)
        return false;
    for (const Font::PackRect& p : font.m_PlacedRects)
        if (p.x < r.x + r.width && r.x < p.x + p.width && p.y < r.y + r.height && r.y < p.y + p.height)
            return false;
    return true;
}

// Gives 1 for 0 and 128 for 100. The stop at 1 << 30 keeps the shift from reaching 0, after which
// the loop would never end.
unsigned PowerOfTwoAtLeast(unsigned value)
{
    unsigned p = 1;
    while (p < value && p < (1u << 30))
        p <<= 1;
    return p;
}

Texture2D* FontTexture(Font& font) { return DynamicObjectCast<Texture2D>(font.m_Texture.Get()); }

// Writes the glyph's bytes into the texture's copy and, when uploaded, onto the device.
void UploadGlyph(Font& font, const uint8_t* bytes, int x, int y, int width, int height)
{
    Texture2D* texture = FontTexture(font);
    if (texture == nullptr || bytes == nullptr || width <= 0 || height <= 0)
        return;
    if (uint8_t* data = texture->GetRawImageData())
    {
        const int side = texture->GetDataWidth();
        // The copy is written only when the whole glyph lies inside it. Source rows are read width
        // bytes apart, so the caller must pass bytes without row padding.
        if (x >= 0 && y >= 0 && x + width <= side && y + height <= texture->GetDataHeight())
            for (int row = 0; row < height; ++row)
                std::memcpy(data + size_t(y + row) * size_t(side) + size_t(x), bytes + size_t(row) * size_t(width), size_t(width));
    }
    if (GfxDevice* device = GetGfxDevicePtr(); device != nullptr && texture->IsUploaded())
        device->UploadTextureSubData2D(texture->GetTextureID(), bytes, int64_t(width) * height, 0, x, y, width, height, kTexFormatAlpha8,
                                       GetActiveColorSpace() == 1 ? texture->GetColorSpaceFlag() : 0);
}

// Place one glyph of (width x height) texels; false when no corner of the current cell fits it.
bool SearchCorners(Font& font, int width, int height, Font::PackRect& placed)
{
    // Corners are ordered by x + y, so the search moves outward from the cursor. Corners before it
    // are not tried here, which is why FontRasterizeGlyphs wraps the cursor round after a failure.
    auto start = font.m_FreeCorners.lower_bound(font.m_SearchCursor);
    for (auto it = start; it != font.m_FreeCorners.end(); ++it)
    {
        Font::PackRect r{it->first, it->second, width, height};
        if (!Fits(font, r))
            continue;
        // Slide left, then up, while the texel further on fits and stays at 1 or more.
        while (r.x - 1 >= 1 && Fits(font, Font::PackRect{r.x - 1, r.y, r.width, r.height}))
            --r.x;
        while (r.y - 1 >= 1 && Fits(font, Font::PackRect{r.x, r.y - 1, r.width, r.height}))
            --r.y;
        font.m_PlacedRects.push_back(r);
        // Taken before the erase, which invalidates it; the inserts leave other set iterators
        // valid.
        auto after = std::next(it);
        font.m_SearchCursor = after != font.m_FreeCorners.end() ? *after : std::pair<int, int>(0, 0);
        font.m_FreeCorners.erase(it);
        // The used corner is traded for two at the box's far ends. A first box of 10 x 12 at (0,
        // 0) leaves (10, 0) and (0, 12); the old corner had no successor, so the cursor becomes
        // the first in order, (10, 0).
        font.m_FreeCorners.insert({r.x + r.width, r.y});
        font.m_FreeCorners.insert({r.x, r.y + r.height});
        if (after == font.m_FreeCorners.end())
            font.m_SearchCursor = *font.m_FreeCorners.begin();
        placed = r;
        return true;
    }
    return false;
}

void InvokeRebuildCallback(Font& font) { GetScriptingHost().InvokeFontTextureRebuildCallback(font); }
} // namespace

unsigned FontMaxTextureSide()
{
    const int caps = GetGfxDevicePtr() != nullptr ? GetGraphicsCaps().maxTextureSize : 0;
    return caps > 0 ? std::min(unsigned(caps), kLargestSide) : kLargestSide;
}

int FontRebuildNesting() { return g_RebuildNesting; }

// Empties the packing of one cell; m_CellIndex is left to the caller. FontRasterizeGlyphs
// dereferences the first free corner, so this must have run before it; placements then keep the
// set filled.
void FontResetPacking(Font& font)
{
    font.m_PlacedRects.clear();
    font.m_FreeCorners.clear();
    font.m_FreeCorners.insert({0, 0});
    font.m_SearchCursor = {0, 0};
}

bool FontRasterizeGlyphs(Font& font, int code, int size, unsigned style)
{
    RenderedGlyph glyph;
    // A size past what the largest texture holds is no glyph.
    const bool renderable = size >= 0 && unsigned(size) <= FontMaxTextureSide() / 4;
    // Rendering adds the default style bits, but the record below keeps the style as asked,
    // because RequestPass looks glyphs up by that. A glyph that cannot be rendered becomes a blank
    // with zero advance and still gets a place and a record.
    if (!renderable || !FontRenderGlyph(font, code, size, style | font.m_DefaultStyle, glyph))
        glyph = RenderedGlyph();
    int width = glyph.width, height = glyph.height;
    const uint8_t* bytes = glyph.bytes;
    std::vector<uint8_t> tight;
    bool flipped = false;
    if (bytes != nullptr && width > height)
    {
        tight.resize(size_t(width) * size_t(height));
        // A glyph wider than tall is stored turned: texel (i, j) lands in row width - 1 - i,
        // column height - 1 - j. In a 3 x 2 glyph, (0, 0) goes to index 2 * 3 - 0 - 1 = 5, the
        // last, and (2, 1) to 0.
        for (int i = 0; i < width; ++i)
            for (int j = 0; j < height; ++j)
                tight[size_t(height) * size_t(width - i) - size_t(j) - 1] = bytes[size_t(j) * size_t(glyph.pitch) + size_t(i)];
        std::swap(width, height);
        flipped = true;
        bytes = tight.data();
    }
    else if (bytes != nullptr && glyph.pitch > width)
    {
        // Drops the row padding, since UploadGlyph expects tight rows.
        tight.resize(size_t(width) * size_t(height));
        for (int j = 0; j < height; ++j)
            std::memcpy(tight.data() + size_t(j) * size_t(width), bytes + size_t(j) * size_t(glyph.pitch), size_t(width));
        bytes = tight.data();
    }
    const int padding = font.m_CharacterPadding;
    Rectf vert = glyph.vert;
    vert.x -= float(padding);
    vert.y += float(padding);
    vert.width += float(2 * padding);
    vert.height -= float(2 * padding);

    // The box reserves spacing as well as padding, while the uv below leaves the spacing out, so
    // it stays as a gap between neighbours. Width 10, spacing 1 and padding 1 give a box 13 wide
    // and a uv 12 wide.
    const int boxWidth = width + font.m_CharacterSpacing + 2 * padding;
    const int boxHeight = height + font.m_CharacterSpacing + 2 * padding;
    Font::PackRect r{};
    // Searches from the cursor, then once more from the first corner, then moves to the next cell.
    // A cell left behind is not searched again until a rebuild resets m_CellIndex, so false means
    // the caller has to rebuild.
    for (;;)
    {
        if (SearchCorners(font, boxWidth, boxHeight, r))
            break;
        if (font.m_SearchCursor != *font.m_FreeCorners.begin())
        {
            font.m_SearchCursor = *font.m_FreeCorners.begin();
            continue;
        }
        const unsigned cells = (font.m_TexHeight / font.m_CellSize) * (font.m_TexWidth / font.m_CellSize);
        if (font.m_CellIndex + 1 < cells)
        {
            ++font.m_CellIndex;
            FontResetPacking(font);
            continue;
        }
        return false;
    }
    // Cells run row by row. With a width of 256 and cells of 128, index 3 gives offset 384, hence
    // x 128 and y 128.
    const unsigned cellOffset = font.m_CellSize * font.m_CellIndex;
    const int texX = r.x + int(cellOffset % font.m_TexWidth);
    const int texY = r.y + int(font.m_CellSize * (cellOffset / font.m_TexWidth));
    UploadGlyph(font, bytes, texX + padding, texY + padding, width, height);
    const float W = float(font.m_TexWidth), H = float(font.m_TexHeight);
    const Rectf uv(float(texX) / W, float(texY + height + 2 * padding) / H, float(width + 2 * padding) / W, -float(height + 2 * padding) / H);
    FontAddGlyph(font, code, uv, vert, glyph.advance, size, style, flipped);
    return true;
}

// Doubles the shorter side, or the height when both are equal: 256 x 256, 256 x 512, 512 x 512. A
// largest size of 100 asks for a cell of 512, capped at the width. This changes the fields alone,
// without checking the limit; FontRebuildTexture must follow to resize the texture.
void FontGrowTexture(Font& font, int largestSize)
{
    if (font.m_TexWidth < font.m_TexHeight)
        font.m_TexWidth *= 2;
    else
        font.m_TexHeight *= 2;
    const unsigned wanted = PowerOfTwoAtLeast(unsigned(std::max(1, 4 * largestSize)));
    font.m_CellSize = std::min(font.m_TexWidth, std::max(font.m_CellSize, wanted));
}

bool FontRebuildTexture(Font& font)
{
    if (!font.IsDynamic())
        return true;
    // The glyph records go before the steps that can fail, so callers must first collect what they
    // want rendered again.
    font.m_CharacterRects.clear();
    FontRebuildGlyphLookup(font);
    const unsigned maxSide = FontMaxTextureSide();
    if (font.m_TexWidth > maxSide || font.m_TexHeight > maxSide)
    {
        ErrorString(kDoesNotFit);
        font.m_TexWidth = font.m_TexHeight = maxSide;
        return false;
    }
    Texture2D* texture = FontTexture(font);
    if (texture == nullptr)
        return false;
    texture->SetRunTimeModified(true);
    texture->SetIsReadable(true);
    const int width = int(font.m_TexWidth), height = int(font.m_TexHeight);
    if (texture->GetDataWidth() != width || texture->GetDataHeight() != height || texture->GetTextureFormat() != kTexFormatAlpha8 ||
        !texture->HasCPUCopy())
    {
        if (!texture->InitTexture(width, height, kTexFormatAlpha8, 0, 1))
            return false;
    }
    if (uint8_t* data = texture->GetRawImageData())
        std::memset(data, 0, size_t(width) * size_t(height));
    if (GetGfxDevicePtr() != nullptr)
    {
        // A new device texture takes the sampler settings again.
        texture->UploadTexture(false);
        texture->ApplySettings();
    }
    FontResetPacking(font);
    font.m_CellIndex = 0;
    // Raises the cell to at least 8 * m_FontSize, capped at the width: font size 16 turns a cell
    // size of 1 into 128, which makes four cells in 256 x 256.
    const unsigned wanted = PowerOfTwoAtLeast(unsigned(std::max(1, 8 * font.m_FontSize)));
    font.m_CellSize = std::min(font.m_TexWidth, std::max(font.m_CellSize, wanted));
    return true;
}

namespace
{
struct ReplayGlyph
{
    int code;
    int size;  // -1: the format stack's
    unsigned style;
};

// One pass over the text; false when a glyph did not fit. largest: the largest size met.
bool RequestPass(Font& font, const std::vector<ReplayGlyph>& glyphs, const uint16_t* text, int length, int size, unsigned style,
                 const std::vector<TextFormatChange>& changes, int& largest)
{
    TextFormat base;
    base.size = size;
    base.style = style;
    TextFormatStack stack(base);
    size_t next = 0;
    // A replay list starts with one entry per code unit of the text, so i addresses both alike and
    // the format changes apply as in the first pass. The entries after those carry their own size
    // and style.
    const int count = glyphs.empty() ? length : int(glyphs.size());
    for (int i = 0; i < count; ++i)
    {
        // The units a change spans are skipped, not rendered: one at 0 of length 3 moves i to 3
        // before a character is asked for. A change may also end the text, hence the check after
        // the loop.
        while (i < length && next < changes.size() && changes[next].start <= i)
        {
            i += changes[next].length;
            stack.Apply(changes[next]);
            ++next;
        }
        if (i >= count)
            break;
        int code = glyphs.empty() ? text[i] : glyphs[i].code;
        int s = stack.Top().size;
        unsigned st = stack.Top().style;
        if (!glyphs.empty() && glyphs[i].size != -1)
        {
            s = glyphs[i].size;
            st = glyphs[i].style;
        }
        if (s == 0)
            s = font.m_FontSize;
        largest = std::max(largest, s);
        if (code < 32)
            continue;
        if (FontHasCharacterInTexture(font, code, s, st))
            continue;
        if (!FontRasterizeGlyphs(font, code, s, st))
            return false;
    }
    return true;
}
} // namespace

bool FontTextureTakesGlyphs(Font& font)
{
    const Texture2D* texture = FontTexture(font);
    return texture != nullptr && texture->HasCPUCopy();
}

bool FontRequestCharacters(Font& font, const uint16_t* text, int length, int size, unsigned style, const std::vector<TextFormatChange>& changes)
{
    if (!font.IsDynamic())
        return true;
    if (!FontTextureTakesGlyphs(font))
        if (!FontRebuildTexture(font))
            return false;
    int largest = 0;
    std::vector<ReplayGlyph> replay;
    bool rebuilt = false;
    // The first failure repacks at the same texture size, which drops glyphs not used this frame;
    // each later one grows the texture first. A 256 x 256 texture is thus repacked before 256 x
    // 512 is tried.
    while (!RequestPass(font, replay, text, length, size, style, changes, largest))
    {
        const unsigned oldWidth = font.m_TexWidth, oldHeight = font.m_TexHeight, oldCell = font.m_CellSize;
        if (replay.empty())
        {
            // The request's characters (by the format stack), then every glyph used this frame.
            for (int i = 0; i < length; ++i)
                replay.push_back({text[i], -1, 0});
            // Must be read before the rebuild clears m_CharacterRects. Adding the start offset
            // undoes the subtraction in FontGlyphIndex.
            for (const CharacterInfo& glyph : font.m_CharacterRects)
                if (glyph.lastUsedFrame == GetFontFrameCounter())
                    replay.push_back({int(uint32_t(glyph.index) + uint32_t(font.m_AsciiStartOffset)), glyph.size == 0 ? font.m_FontSize : glyph.size, unsigned(glyph.style)});
            if (replay.empty())
                return true;
        }
        else
            FontGrowTexture(font, largest);
        // Checked ahead of FontRebuildTexture, which would drop the glyphs before refusing the
        // size.
        if (font.m_TexWidth > FontMaxTextureSide() || font.m_TexHeight > FontMaxTextureSide())
        {
            // Growing past the largest texture: keep the glyphs there are and refuse the request.
            font.m_TexWidth = oldWidth;
            font.m_TexHeight = oldHeight;
            font.m_CellSize = oldCell;
            ErrorString(kDoesNotFit);
            return false;
        }
        if (!FontRebuildTexture(font))
            return false;
        rebuilt = true;
    }
    if (rebuilt)
    {
        replay.clear();
        // The rebuild moved the glyphs, so texture coordinates in text generated earlier are
        // stale. Rebuilding the meshes can request glyphs and rebuild again; the counter holds the
        // script callback back until the outermost request has finished.
        ++g_RebuildNesting;
        ClearTextGeneratorCache();
        RebuildAllTextMeshes();
        --g_RebuildNesting;
        if (g_RebuildNesting == 0)
            InvokeRebuildCallback(font);
    }
    return true;
}

void FontSetFontNames(Font& font, const std::vector<std::string>& names)
{
    if (!font.IsDynamic())
    {
        ErrorString("Font.names can only be set for dynamic fonts.");
        return;
    }
    if (names == font.m_FontNames)
        return;
    // The rebuild drops the glyphs rendered under the old names; later requests render them anew.
    font.m_FontNames = names;
    FontRebuildTexture(font);
}
