#pragma once

// The font asset (class 128): character codes to glyph quads. A static font draws from a glyph
// table made when the asset was built and one texture; a dynamic font (m_ConvertCase -2) renders
// glyphs on demand from its embedded font file, its fallback fonts or the OS fonts into an alpha
// texture it owns (DynamicFontFaces.cpp, FontTexturePacking.cpp). Glyph lookup is two-level: a
// table of 256 for glyph indices up to 255 at the font's own size and style, and a list sorted by
// (index, size, style) for the rest. Style bits: 1 bold, 2 italic. Main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/dynamic_array.h"

class Material;
class Texture;
struct RasterizerFace;
struct UTF16String;
struct TextFormatChange;

// One glyph. Serialized (version 2) as index, uv, vert, width, flipped and alignment: 44 bytes;
// size, style and the frame stamp live only in memory.
struct CharacterInfo
{
    DECLARE_SERIALIZE_NO_PPTR(CharacterInfo)
    static constexpr uint32_t kSerializeMinimumEncodedSize = 44;

    int32_t index = -1; // character code minus the font's start offset; -1 an empty slot
    Rectf uv = Rectf(0, 0, 0, 0);   // texture rectangle
    Rectf vert = Rectf(0, 0, 0, 0); // quad relative to the pen, y up from the baseline
    float width = 0.0f;             // advance, pixels
    int32_t size = 0;               // 0: the font's own size
    int32_t style = 0;
    int32_t lastUsedFrame = 0;      // font frame counter when last asked for
    bool flipped = false;           // stored rotated by 90 degrees
};
static_assert(sizeof(CharacterInfo) == 56, "the native glyph record with its frame stamp");

// Key of a typeface: family name, style bits; ordered by name, then style.
typedef std::pair<std::string, int> FontRef;

class Font : public NamedObject
{
public:
    static constexpr int kClassID = kClassFont;
    static constexpr int kDynamicConvertCase = -2;
    static constexpr int kFastTableSize = 256;

    Font(MemoryLabel label, ObjectCreationMode mode);
    ~Font() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // FontSetupDynamic.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // Node version 4: m_Name, m_AsciiStartOffset, m_Kerning, m_LineSpacing, m_CharacterSpacing,
    // m_CharacterPadding, m_ConvertCase, m_DefaultMaterial, m_CharacterRects (read and dropped for a
    // dynamic font), m_Texture, m_KerningValues, m_PixelScale, align, m_FontData, align, m_FontSize
    // (a float), m_Ascent, m_DefaultStyle, m_FontNames, m_FallbackFonts, align,
    // m_FontRenderingMode. Counts are bounded by the bytes left; kerning is kept sorted by the full
    // 16-bit codes.
    DECLARE_OBJECT_SERIALIZE()

    bool IsDynamic() const { return m_ConvertCase == kDynamicConvertCase; }

    typedef std::pair<uint16_t, uint16_t> KerningPair;
    std::map<KerningPair, float> m_KerningValues;
    float m_Kerning = 1.0f;
    float m_LineSpacing = 0.1f;
    int m_CharacterSpacing = 1;
    int m_CharacterPadding = 0;
    int m_AsciiStartOffset = 0;
    int m_FontSize = 0;
    int m_ConvertCase = 0;
    PPtr<Material> m_DefaultMaterial;
    PPtr<Texture> m_Texture;
    float m_PixelScale = 0.1f;
    std::vector<CharacterInfo> m_CharacterRects;
    std::vector<CharacterInfo> m_KeyedGlyphs; // sorted by (index unsigned, size, style unsigned)
    CharacterInfo m_FastTable[kFastTableSize];
    dynamic_array<char> m_FontData{kMemFont};
    std::vector<std::string> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    unsigned int m_DefaultStyle = 0;
    float m_Ascent = 0.0f;
    int m_FontRenderingMode = 0;

    // Packing of the dynamic texture (FontTexturePacking.cpp), in cell coordinates.
    struct PackRect
    {
        int x, y, width, height;
    };
    struct CornerOrder
    {
        bool operator()(const std::pair<int, int>& a, const std::pair<int, int>& b) const
        {
            return a.first + a.second != b.first + b.second ? a.first + a.second < b.first + b.second : a.first < b.first;
        }
    };
    std::vector<PackRect> m_PlacedRects;
    std::set<std::pair<int, int>, CornerOrder> m_FreeCorners;
    std::pair<int, int> m_SearchCursor = {0, 0}; // the corner the next search starts at
    unsigned m_TexWidth = 256;
    unsigned m_TexHeight = 256;
    unsigned m_CellSize = 1;
    unsigned m_CellIndex = 0;

    // Loaded faces by (family, style); a failed open is kept as null.
    std::map<FontRef, RasterizerFace*> m_FaceCache;
};

// The process-wide font frame counter: the player loop steps it once a frame.
int GetFontFrameCounter();
void StepFontFrameCounter();

// A code's glyph index: case rules apply to Latin-1 codes only (a code above 255 keeps its value);
// wrapping arithmetic, so a stored offset far from the codes gives an index no glyph has.
inline int FontGlyphIndex(const Font& font, int code)
{
    if (code >= 0 && code <= 255)
    {
        if (font.m_ConvertCase == 1 && code >= 'a' && code <= 'z')
            code -= 'a' - 'A';
        else if (font.m_ConvertCase == 2 && code >= 'A' && code <= 'Z')
            code += 'a' - 'A';
    }
    return int(uint32_t(code) - uint32_t(font.m_AsciiStartOffset));
}
// The glyph at the font's own size and style, where no style and a size of 0 or m_FontSize lead
// (the override rule changes nothing and logs nothing there): the fast table's slot for indices
// up to 255 (an empty slot reads as zero rects and advance), else the keyed list's entry or null.
// What the look-ups below find for such a size and style, without the rule.
CharacterInfo* FontFindKeyedOwnGlyph(Font& font, int index);
inline CharacterInfo* FontFindOwnGlyph(Font& font, int code)
{
    const int index = FontGlyphIndex(font, code);
    if (uint32_t(index) < uint32_t(Font::kFastTableSize))
        return &font.m_FastTable[index];
    return FontFindKeyedOwnGlyph(font, index);
}
// FontHasCharacterInTexture for a glyph FontFindOwnGlyph found (null: none): a fast-table slot
// counts only with an advance; a glyph that counts is stamped used this frame.
bool FontOwnGlyphInTexture(Font& font, CharacterInfo* glyph);
// Unknown glyph: zero rects, not flipped.
void FontGetCharacterRects(Font& font, int code, int size, unsigned style, Rectf& vert, Rectf& uv, bool& flipped);
float FontGetCharacterWidth(Font& font, int code, int size, unsigned style);
// Both of the above from one look-up: the rects and the advance. A static font with overrides logs
// the override error twice, as the two calls do.
float FontGetCharacterRectsAndWidth(Font& font, int code, int size, unsigned style, Rectf& vert, Rectf& uv, bool& flipped);
bool FontHasCharacterInTexture(Font& font, int code, int size, unsigned style);
bool FontHasCharacter(Font& font, int code, int size, unsigned style);
float FontGetLineSpacing(const Font& font, int size);
// The kerning of a glyph pair; false when the list has none.
bool FontFindKerning(const Font& font, int first, int second, float& value);
void FontRebuildGlyphLookup(Font& font);
// Appends a rendered glyph and enters it in the lookup (size equal to m_FontSize stored as 0).
void FontAddGlyph(Font& font, int code, const Rectf& uv, const Rectf& vert, float advance, int size, unsigned style, bool flipped);
void FontSetupDynamic(Font& font, AwakeFromLoadMode mode);

// Dynamic faces (DynamicFontFaces.cpp).
void FontLoadEmbeddedFace(Font& font);
void FontCloseFaces(Font& font);
struct RenderedGlyph
{
    int width = 0, height = 0, pitch = 0;
    const uint8_t* bytes = nullptr; // null for a blank glyph
    Rectf vert = Rectf(0, 0, 0, 0);
    float advance = 0.0f;
};
// size 0: m_FontSize; style already holds m_DefaultStyle. False when no face has the character.
bool FontRenderGlyph(Font& font, int code, int size, unsigned style, RenderedGlyph& out);
// Class start and end: the rasteriser library and the OS font map.
void InitializeFontRendering();
void CleanupFontRendering();

// Texture packing and glyph requests (FontTexturePacking.cpp).
void FontResetPacking(Font& font);
bool FontRasterizeGlyphs(Font& font, int code, int size, unsigned style);
void FontGrowTexture(Font& font, int largestSize);
bool FontRebuildTexture(Font& font);
bool FontRequestCharacters(Font& font, const uint16_t* text, int length, int size, unsigned style,
                           const std::vector<TextFormatChange>& changes);
// Whether a dynamic font's texture takes glyphs as it is (a request rebuilds it first otherwise).
bool FontTextureTakesGlyphs(Font& font);
void FontSetFontNames(Font& font, const std::vector<std::string>& names);
// Largest side of a dynamic font texture: the device's maximum, at most 4096.
unsigned FontMaxTextureSide();
// Rebuilds in progress (a TextMesh rebuilt during a rebuild requests glyphs again).
int FontRebuildNesting();

// The built-in font "Arial.ttf" (class 128), looked up once and kept; null when absent.
Font* GetBuiltinFont();

void RegisterFontClassID();
