// Typefaces of dynamic fonts and the rendering of one glyph: the embedded face, the faces of the
// fallback fonts, OS fonts by family, the fallback families, and finally the built-in font.

#include "External/FreeType/FontRasterizer.h"
#include "Platform/OSFontDiscovery.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/OSFontMap.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Stands in for a missing family name, so an embedded face without one still gets a cache key and
// a name to be searched by.
const char kUnreadableFamily[] = "Unreadeable font name.";

// True means the key is settled, not that there is a face: when a file does not open, the null is
// cached too, so later glyphs do not try the file again. Callers have to test out as well as the
// result.
bool FaceFor(std::map<FontRef, RasterizerFace*>& cache, const std::vector<PPtr<Font>>& fallbacks, const FontRef& key, RasterizerFace*& out)
{
    if (auto found = cache.find(key); found != cache.end())
    {
        out = found->second;
        return true;
    }
    // Only faces that the fallback fonts already hold are used, and they are not copied into this
    // cache. FontCloseFaces closes whatever a font's cache holds, so a copied face would be closed
    // by both fonts.
    for (const PPtr<Font>& pointer : fallbacks)
        if (Font* fallback = pointer)
            if (auto found = fallback->m_FaceCache.find(key); found != fallback->m_FaceCache.end())
            {
                out = found->second;
                return true;
            }
    std::string path;
    int faceIndex = 0;
    if (OSFontFind(key, path, faceIndex))
    {
        out = FontRasterizer::OpenFileFace(path.c_str(), faceIndex);
        cache[key] = out;
        return true;
    }
    return false;
}

// A face is accepted only if it has a glyph for the code; glyph index 0 is FreeType's missing
// glyph.
RasterizerFace* FaceForCharacter(std::map<FontRef, RasterizerFace*>& cache, const std::vector<PPtr<Font>>& fallbacks, const std::string& family,
                                 int style, int code)
{
    RasterizerFace* face = nullptr;
    if (FaceFor(cache, fallbacks, FontRef(family, style), face) && face != nullptr && FontRasterizer::GlyphIndex(face, uint32_t(code)) != 0)
        return face;
    // A styled request may settle for the regular face of the family; FontRenderGlyph then
    // imitates the missing weight or slant.
    if (style != 0 && FaceFor(cache, fallbacks, FontRef(family, 0), face) && face != nullptr &&
        FontRasterizer::GlyphIndex(face, uint32_t(code)) != 0)
        return face;
    return nullptr;
}

// Removes the first occurrence wherever it stands in the name, not just at the end, and tells
// whether there was one.
bool StripSuffix(std::string& name, const char* suffix)
{
    const std::string tail(suffix);
    const size_t at = name.find(tail);
    if (at == std::string::npos)
        return false;
    name.erase(at, tail.size());
    return true;
}

// The order is the priority: the names as listed, each first as written and then without its style
// words, and after them the system's fallback families. The first face with a glyph for the code
// wins.
RasterizerFace* FontFindFace(std::map<FontRef, RasterizerFace*>& cache, const std::vector<std::string>& names,
                             const std::vector<PPtr<Font>>& fallbacks, int style, int code)
{
    for (const std::string& name : names)
    {
        if (RasterizerFace* face = FaceForCharacter(cache, fallbacks, name, style, code))
            return face;
        // Style words in a name become style bits: "Arial Bold Italic" with style 0 loses " Bold",
        // then " Italic", and is searched again as "Arial" with style 3.
        std::string stripped = name;
        int strippedStyle = style;
        if (StripSuffix(stripped, " Bold"))
            strippedStyle |= 1;
        if (StripSuffix(stripped, " Italic"))
            strippedStyle |= 2;
        if (stripped != name)
            if (RasterizerFace* face = FaceForCharacter(cache, fallbacks, stripped, strippedStyle, code))
                return face;
    }
    for (const std::string& family : OSFontFallbackFamilies())
        if (RasterizerFace* face = FaceForCharacter(cache, fallbacks, family, style, code))
            return face;
    return nullptr;
}
} // namespace

void InitializeFontRendering()
{
    if (!FontRasterizer::InitLibrary())
        ErrorString("Could not initialize FreeType");
    OSFontClear();
    OSFontScan(OSFontListFaces());
}

void CleanupFontRendering()
{
    OSFontClear();
    FontRasterizer::DoneLibrary();
}

void FontCloseFaces(Font& font)
{
    // Embedded faces appear under two keys; each face is closed once.
    std::set<RasterizerFace*> closed;
    for (auto& [key, face] : font.m_FaceCache)
        if (face != nullptr && closed.insert(face).second)
            FontRasterizer::CloseFace(face);
    font.m_FaceCache.clear();
}

void FontLoadEmbeddedFace(Font& font)
{
    if (font.m_FontData.empty())
        return;
    RasterizerFace* face =
        FontRasterizer::OpenMemoryFace(reinterpret_cast<const uint8_t*>(font.m_FontData.data()), font.m_FontData.size(), 0);
    if (face == nullptr)
    {
        ErrorStringObject("Failed to load font from memory", font.GetInstanceID());
        return;
    }
    FontRasterizer::FaceDescription description = FontRasterizer::DescribeFace(face);
    if (description.family.empty())
        description.family = kUnreadableFamily;
    // The embedded family goes to the front so that FontFindFace tries it before the other names.
    // The test keeps a repeated load from adding it again.
    if (font.m_FontNames.empty() || font.m_FontNames[0] != description.family)
        font.m_FontNames.insert(font.m_FontNames.begin(), description.family);
    const int bits = ((description.styleFlags & FontRasterizer::kStyleBold) != 0 ? 1 : 0) |
                     ((description.styleFlags & FontRasterizer::kStyleItalic) != 0 ? 2 : 0);
    // On a repeated load the slot still holds the earlier face, which has to be closed before its
    // pointer is overwritten.
    auto replace = [&](const FontRef& key, RasterizerFace* with) {
        auto& slot = font.m_FaceCache[key];
        if (slot != nullptr && slot != with)
            FontRasterizer::CloseFace(slot);
        slot = with;
    };
    replace(FontRef(description.family, bits), face);
    // A regular request finds a styled embedded face too.
    if (bits != 0)
        replace(FontRef(description.family, 0),
                FontRasterizer::OpenMemoryFace(reinterpret_cast<const uint8_t*>(font.m_FontData.data()), font.m_FontData.size(), 0));
}

bool FontRenderGlyph(Font& font, int code, int size, unsigned style, RenderedGlyph& out)
{
    if (size == 0)
        size = font.m_FontSize;
    RasterizerFace* face = FontFindFace(font.m_FaceCache, font.m_FontNames, font.m_FallbackFonts, int(style), code);
    if (face == nullptr)
    {
        // The built-in font is searched with this font's names first and then with its own. Its
        // cache is the one passed, so a face opened here belongs to the built-in font and is
        // closed with it.
        Font* builtin = GetBuiltinFont();
        if (builtin == nullptr)
            return false;
        face = FontFindFace(builtin->m_FaceCache, font.m_FontNames, builtin->m_FallbackFonts, int(style), code);
        if (face == nullptr && builtin != &font)
            face = FontFindFace(builtin->m_FaceCache, builtin->m_FontNames, builtin->m_FallbackFonts, int(style), code);
        if (face == nullptr)
            return false;
    }
    const int faceStyle = FontRasterizer::StyleFlags(face);
    // Bold and italic are imitated only where the face lacks them, by a 1.25 horizontal scale and
    // a 0.25 slant. Style 3 on a face that is already bold gives xx 1.0 and xy 0.25.
    const float xx = (style & 1) != 0 && (faceStyle & FontRasterizer::kStyleBold) == 0 ? 1.25f : 1.0f;
    const float xy = (style & 2) != 0 && (faceStyle & FontRasterizer::kStyleItalic) == 0 ? 0.25f : 0.0f;
    FontRasterizer::RenderMode mode = FontRasterizer::kRenderUnhinted;
    switch (font.m_FontRenderingMode)
    {
        case 0:
        case 3: mode = FontRasterizer::kRenderUnhinted; break;
        case 1: mode = FontRasterizer::kRenderHinted; break;
        case 2: mode = FontRasterizer::kRenderMonochrome; break;
        // An unknown mode is logged, and the glyph is still rendered with the unhinted mode set
        // above.
        default: ErrorString("Unknown font rendering mode."); break;
    }
    FontRasterizer::Bitmap bitmap;
    if (!FontRasterizer::RenderGlyph(face, uint32_t(code), size, xx, xy, mode, bitmap))
        return false;
    out.width = bitmap.width;
    out.height = bitmap.rows;
    out.pitch = bitmap.pitch;
    // The rectangle starts at the glyph's top edge, measured from the ascent, and has a negative
    // height. With left 1, top 12, ascent 14 and 8 by 12 pixels it is (1, -2, 8, -12), reaching
    // down to -14.
    out.vert = Rectf(float(bitmap.left), float(bitmap.top) - font.m_Ascent, float(bitmap.width), -float(bitmap.rows));
    out.advance = bitmap.advance;
    // An empty bitmap, such as that of a space, still succeeds and delivers its advance, but with
    // null bytes.
    out.bytes = bitmap.width * bitmap.rows != 0 && bitmap.pitch > 0 ? bitmap.buffer : nullptr;
    return true;
}
