/*
 * Stores a font's glyph records and answers text layout's questions about them: rectangles,
 * advances, kerning and line spacing. The serialized records are the source, and a look-up
 * structure is built from them: a directly indexed table for low indices at the font's own size
 * and style 0, and a sorted list for the rest. Loading reads the fields, converts legacy units,
 * rebuilds the look-up and, for a dynamic font, opens the embedded face. Glyphs added later go
 * into both the records and the look-up. The look-up holds copies, so a change made directly to
 * the records shows only after a rebuild.
 */
#include "Runtime/Filters/Misc/Font.h"

#include <algorithm>

#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/RectAndColorTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferNode.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The current value is stamped into a glyph's lastUsedFrame when it is added or found present.
int g_FontFrameCounter = 0;

const char kOverrideMessage[] = "Font size and style overrides are only supported for dynamic fonts.";

// Sorts by index, then size, then style. The list is searched and filled with this same order,
// which binary search depends on. Indices compare as unsigned, so negative ones sort after the
// others.
bool KeyLess(const CharacterInfo& a, uint32_t index, int size, uint32_t style)
{
    if (uint32_t(a.index) != index)
        return uint32_t(a.index) < index;
    if (a.size != size)
        return a.size < size;
    return uint32_t(a.style) < style;
}

// The override rule: the font's own size counts as 0; a static font ignores both (logged).
void ApplyOverrideRule(const Font& font, int& size, unsigned& style)
{
    if (size == font.m_FontSize)
        size = 0;
    if (!font.IsDynamic() && (size != 0 || style != 0))
    {
        ErrorString(kOverrideMessage);
        size = 0;
        style = 0;
    }
}

// Returns a pointer into the look-up, which must not be kept across a rebuild. For an index within
// the fast table the result is not null even if no glyph was entered there, so presence tests must
// also look at the width.
CharacterInfo* FindGlyph(Font& font, int code, int size, unsigned style)
{
    const int index = FontGlyphIndex(font, code);
    // Without overrides the rule changes nothing and logs nothing.
    if (size != 0 || style != 0)
        ApplyOverrideRule(font, size, style);
    // The unsigned comparison also turns away negative indices. In a dynamic font of size 16, a
    // request for size 16 has become 0 by now and lands here, while size 20 goes to the sorted
    // list.
    if (uint32_t(index) < uint32_t(Font::kFastTableSize) && size == 0 && style == 0)
    {
        return &font.m_FastTable[index];
    }
    // The 0 is only a placeholder for the value lower_bound wants; the real key is captured by the
    // lambda.
    auto found = std::lower_bound(font.m_KeyedGlyphs.begin(), font.m_KeyedGlyphs.end(), 0,
                                  [&](const CharacterInfo& a, int) { return KeyLess(a, uint32_t(index), size, style); });
    if (found != font.m_KeyedGlyphs.end() && found->index == index && found->size == size && uint32_t(found->style) == style)
        return &*found;
    return nullptr;
}

// Duplicates are settled differently in the two places: in the fast table the later glyph replaces
// the earlier one, in the sorted list the earlier one stays.
void EnterGlyph(Font& font, const CharacterInfo& glyph)
{
    if (uint32_t(glyph.index) < uint32_t(Font::kFastTableSize) && glyph.size == 0 && glyph.style == 0)
    {
        font.m_FastTable[glyph.index] = glyph;
        return;
    }
    auto at = std::lower_bound(font.m_KeyedGlyphs.begin(), font.m_KeyedGlyphs.end(), 0, [&](const CharacterInfo& a, int) {
        return KeyLess(a, uint32_t(glyph.index), glyph.size, uint32_t(glyph.style));
    });
    if (at != font.m_KeyedGlyphs.end() && at->index == glyph.index && at->size == glyph.size && at->style == glyph.style)
        return; // the earlier entry stays
    font.m_KeyedGlyphs.insert(at, glyph);
}
} // namespace

template<class TransferFunction>
void CharacterInfo::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    // The index is stored unsigned, so -1 is written as 4294967295 and comes back as -1. Size,
    // style and lastUsedFrame are not stored.
    uint32_t stored = uint32_t(index);
    transfer.Transfer(stored, "index");
    index = int32_t(stored);
    TransferRectf(transfer, uv, "uv");
    TransferRectf(transfer, vert, "vert");
    transfer.Transfer(width, "width");
    transfer.Transfer(flipped, "flipped");
    transfer.Align();
}

int GetFontFrameCounter() { return g_FontFrameCounter; }
void StepFontFrameCounter() { ++g_FontFrameCounter; }

Font::Font(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    FontResetPacking(*this);
}

Font::~Font() { FontCloseFaces(*this); }

void Font::Reset()
{
    NamedObject::Reset();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

void Font::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeAfterLoad(mode);
    FontSetupDynamic(*this, mode);
}

IMPLEMENT_OBJECT_SERIALIZE(Font)

template<class TransferFunction>
void Font::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.SetVersion(4);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        // Remapping concerns object references alone, so just the fields that hold them are
        // visited.
        transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_FallbackFonts, "m_FallbackFonts");
    }
    else
    {
        transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
        transfer.Transfer(m_Kerning, "m_Kerning");
        transfer.Transfer(m_LineSpacing, "m_LineSpacing");
        transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
        transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
        // Has to be transferred before m_CharacterRects, because its value decides whether the
        // stored glyphs are kept.
        transfer.Transfer(m_ConvertCase, "m_ConvertCase");
        transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
        if (m_ConvertCase == kDynamicConvertCase && !TransferFunction::IsTypeTreeTransfer())
        {
            // A dynamic font's glyphs are made at run time: stored ones are read and dropped.
            std::vector<CharacterInfo> stored;
            transfer.Transfer(stored, "m_CharacterRects");
            m_CharacterRects.clear();
        }
        else
            transfer.Transfer(m_CharacterRects, "m_CharacterRects");
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_KerningValues, "m_KerningValues");
        transfer.Transfer(m_PixelScale, "m_PixelScale");
        transfer.Align();
        transfer.Transfer(m_FontData, "m_FontData");
        transfer.Align();
        float fontSize = float(m_FontSize);
        transfer.Transfer(fontSize, "m_FontSize");
        // The size is stored as a float. Converting a value outside the int range is undefined in
        // C++, so such a value becomes 0, as does NaN, which fails both comparisons; 16.7 becomes
        // 16.
        if constexpr (TransferFunction::IsReading())
            m_FontSize = fontSize > -2147483648.0f && fontSize < 2147483648.0f ? int(fontSize) : 0;
        transfer.Transfer(m_Ascent, "m_Ascent");
        transfer.Transfer(m_DefaultStyle, "m_DefaultStyle");
        transfer.Transfer(m_FontNames, "m_FontNames");
        transfer.Transfer(m_FallbackFonts, "m_FallbackFonts");
        transfer.Align();
        transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
    }
}

// The template's body is in this source file, so each transfer type used elsewhere needs its
// instantiation here.
template void Font::Transfer(BinaryWriteTransfer& transfer);
template void Font::Transfer(BinaryReadTransfer& transfer);
template void Font::Transfer(PPtrRemapTransfer& transfer);
template void Font::Transfer(TypeTreeTransfer& transfer);

// Searches the sorted list alone, so it finds glyphs of the font's own size and style 0 whose
// index lies outside the fast table; EnterGlyph puts the others in the table.
CharacterInfo* FontFindKeyedOwnGlyph(Font& font, int index)
{
    auto found = std::lower_bound(font.m_KeyedGlyphs.begin(), font.m_KeyedGlyphs.end(), 0,
                                  [&](const CharacterInfo& a, int) { return KeyLess(a, uint32_t(index), 0, 0); });
    if (found != font.m_KeyedGlyphs.end() && found->index == index && found->size == 0 && found->style == 0)
        return &*found;
    return nullptr;
}

bool FontOwnGlyphInTexture(Font& font, CharacterInfo* glyph)
{
    // An unused fast slot can be told only by its zero width. A glyph from the sorted list was
    // really entered, so it counts even with no advance.
    const bool fast = glyph >= font.m_FastTable && glyph < font.m_FastTable + Font::kFastTableSize;
    if (glyph == nullptr || (fast && glyph->width == 0.0f))
        return false;
    glyph->lastUsedFrame = g_FontFrameCounter;
    return true;
}

void FontGetCharacterRects(Font& font, int code, int size, unsigned style, Rectf& vert, Rectf& uv, bool& flipped)
{
    if (const CharacterInfo* glyph = FindGlyph(font, code, size, style))
    {
        vert = glyph->vert;
        uv = glyph->uv;
        flipped = glyph->flipped;
        return;
    }
    vert = Rectf(0, 0, 0, 0);
    uv = Rectf(0, 0, 0, 0);
    flipped = false;
}

float FontGetCharacterWidth(Font& font, int code, int size, unsigned style)
{
    const CharacterInfo* glyph = FindGlyph(font, code, size, style);
    // m_Kerning is a factor on every advance, not a pair adjustment: width 9 with a factor of 1.5
    // gives 13.5.
    return glyph != nullptr ? font.m_Kerning * glyph->width : 0.0f;
}

float FontGetCharacterRectsAndWidth(Font& font, int code, int size, unsigned style, Rectf& vert, Rectf& uv, bool& flipped)
{
    // The rule on a copy of the overrides logs what the rects' own look-up would (without
    // overrides it never logs).
    if (size != 0 || style != 0)
    {
        int ruledSize = size;
        unsigned ruledStyle = style;
        ApplyOverrideRule(font, ruledSize, ruledStyle);
    }
    // One look-up serves both the rectangles and the width, and the values match those of the two
    // separate functions.
    if (const CharacterInfo* glyph = FindGlyph(font, code, size, style))
    {
        vert = glyph->vert;
        uv = glyph->uv;
        flipped = glyph->flipped;
        return font.m_Kerning * glyph->width;
    }
    vert = Rectf(0, 0, 0, 0);
    uv = Rectf(0, 0, 0, 0);
    flipped = false;
    return 0.0f;
}

bool FontHasCharacterInTexture(Font& font, int code, int size, unsigned style)
{
    CharacterInfo* glyph = FindGlyph(font, code, size, style);
    // A fast-table slot counts only with an advance.
    const bool fast = glyph >= font.m_FastTable && glyph < font.m_FastTable + Font::kFastTableSize;
    if (glyph == nullptr || (fast && glyph->width == 0.0f))
        return false;
    glyph->lastUsedFrame = g_FontFrameCounter;
    return true;
}

bool FontHasCharacter(Font& font, int code, int size, unsigned style)
{
    // A dynamic font claims every code from 32 up without asking a face, so true does not promise
    // that the glyph can be rendered.
    if (font.IsDynamic())
        return code >= 32;
    return FontHasCharacterInTexture(font, code, size, style);
}

float FontGetLineSpacing(const Font& font, int size)
{
    // Spacing grows in proportion to the requested size: 18 at font size 16 becomes 36 at size 32.
    // If either size is 0 it stays unscaled, which also avoids a division by zero.
    if (size != 0 && font.m_FontSize != 0)
        return font.m_LineSpacing * float(size) / float(font.m_FontSize);
    return font.m_LineSpacing;
}

// When the pair has no entry, value is left as the caller set it.
bool FontFindKerning(const Font& font, int first, int second, float& value)
{
    auto found = font.m_KerningValues.find(Font::KerningPair(uint16_t(first), uint16_t(second)));
    if (found == font.m_KerningValues.end())
        return false;
    value = found->second;
    return true;
}

void FontRebuildGlyphLookup(Font& font)
{
    // Both parts are emptied first; otherwise glyphs no longer in the records would remain, and
    // old entries of the sorted list would win over new ones.
    for (CharacterInfo& slot : font.m_FastTable)
        slot = CharacterInfo();
    font.m_KeyedGlyphs.clear();
    for (size_t i = 0; i < font.m_CharacterRects.size(); ++i)
    {
        CharacterInfo& glyph = font.m_CharacterRects[i];
        // An index of -1 means that the glyph's position is its index: the third record gets 2.
        // The result is written back to the record.
        if (glyph.index == -1)
            glyph.index = int32_t(i);
        EnterGlyph(font, glyph);
    }
}

void FontAddGlyph(Font& font, int code, const Rectf& uv, const Rectf& vert, float advance, int size, unsigned style, bool flipped)
{
    CharacterInfo glyph;
    // Subtracting as unsigned avoids signed overflow; code 65 with a start offset of 32 gives
    // index 33.
    glyph.index = int(uint32_t(code) - uint32_t(font.m_AsciiStartOffset));
    glyph.uv = uv;
    glyph.vert = vert;
    glyph.width = advance;
    // The font's own size is entered as 0, matching the rule FindGlyph applies to requests; under
    // its real size the glyph would not be found.
    glyph.size = size == font.m_FontSize ? 0 : size;
    glyph.style = int32_t(style);
    glyph.lastUsedFrame = g_FontFrameCounter;
    glyph.flipped = flipped;
    // The record is kept as well as the look-up entry, since the next rebuild starts from the
    // records alone.
    font.m_CharacterRects.push_back(glyph);
    EnterGlyph(font, glyph);
}

void FontSetupDynamic(Font& font, AwakeFromLoadMode mode)
{
    if (font.m_PixelScale < 0.0f)
    {
        // Legacy glyph units: one texel of the texture's width.
        Texture* texture = font.m_Texture;
        if (texture == nullptr)
            if (Material* material = font.m_DefaultMaterial)
                texture = material->GetTexture(FastPropertyName("_MainTex"));
        // With a stored scale of -1 and a texture 256 wide, the scale becomes 1/256, so a width of
        // 0.0625 turns into 16 and each rectangle into 256 by -256. Without a usable texture the
        // scale is 1. The new scale is positive, so a second call does not convert again.
        font.m_PixelScale = texture != nullptr && texture->GetDataWidth() > 0 ? -font.m_PixelScale / float(texture->GetDataWidth()) : 1.0f;
        for (CharacterInfo& glyph : font.m_CharacterRects)
        {
            glyph.vert = Rectf(0, 0, 1.0f / font.m_PixelScale, -1.0f / font.m_PixelScale);
            glyph.width /= font.m_PixelScale;
        }
        font.m_LineSpacing /= font.m_PixelScale;
    }
    // Comes after the conversion, because the look-up takes copies of the glyphs.
    FontRebuildGlyphLookup(font);
    if (font.IsDynamic())
    {
        if (font.m_FontNames.empty())
        {
            ErrorString("Font does not contain font names!");
            font.m_FontNames.push_back("Arial");
        }
        FontLoadEmbeddedFace(font);
        FontRebuildTexture(font);
    }
    // A mode with its lowest bit set leaves the text meshes as they are.
    if ((int(mode) & 1) == 0)
        RebuildAllTextMeshes();
}

// Remembers the instance ID rather than the pointer, so each call resolves it anew and fetches the
// resource again if the font no longer resolves. The result can be null, which callers must test.
Font* GetBuiltinFont()
{
    static int cached = 0;
    Font* font = PPtr<Font>(cached);
    if (font == nullptr)
    {
        font = ResourceManager::GetBuiltinResource<Font>("Arial.ttf");
        cached = font != nullptr ? font->GetInstanceID() : 0;
    }
    return font;
}

void RegisterFontClassID()
{
    RegisterClassCallbacks(Font::kClassID, [] { RegisterEngineClass<Font>(); }, InitializeFontRendering, nullptr, CleanupFontRendering);
}
