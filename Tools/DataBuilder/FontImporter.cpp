/*
 * Fills a Font and its Alpha8 texture from a font file, as a JSON description directs.
 * ImportFontKind, listed in the table at the end, makes the texture in the font's own file and
 * calls ImportFont, which checks the keys, opens the face and then goes one of two ways. A dynamic
 * font keeps the file's bytes and gets a blank texture; a static one has its glyphs packed by
 * BakeInto into the first power-of-two square, from 64 up, that holds them. The face reads from
 * the string filled by OpenFontFileFace, so that string has to live until CloseFace.
 */
#include "Tools/DataBuilder/FontImporter.h"

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

#include "External/FreeType/FontRasterizer.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/UTF16String.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionKind.h"

using nlohmann::json;

namespace
{
constexpr int kDynamicSide = 256;
constexpr int kLargestAtlas = 4096;

// Rows of glyphs with a one-texel gap; false when they do not fit a side x side square.
bool BakeInto(RasterizerFace* face, const std::vector<uint32_t>& codes, int size, int side, std::vector<uint8_t>& pixels,
              std::vector<CharacterInfo>& glyphs, float ascent)
{
    // Starts from nothing on each call, because ImportFont tries again with a doubled side and a
    // failed try leaves glyphs behind.
    pixels.assign(size_t(side) * size_t(side), 0);
    glyphs.clear();
    int x = 1, y = 1, rowHeight = 0;
    for (uint32_t code : codes)
    {
        FontRasterizer::Bitmap bitmap;
        if (!FontRasterizer::RenderGlyph(face, code, size, 1.0f, 0.0f, FontRasterizer::kRenderUnhinted, bitmap))
            continue;
        // The extra 1 keeps the gap at the right edge. With side 64 and glyphs 10 wide, x runs 1,
        // 12, 23, 34, 45; at 56 the sum is 67, so the sixth glyph starts a new row below the
        // tallest glyph of this one.
        if (x + bitmap.width + 1 > side)
        {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        // Tested after the wrap, when x and y are final. The width test catches a glyph too wide
        // even for an empty row, which wrapping cannot help.
        if (y + bitmap.rows + 1 > side || bitmap.width + 2 > side)
            return false;
        for (int row = 0; row < bitmap.rows; ++row)
            std::memcpy(&pixels[size_t(y + row) * size_t(side) + size_t(x)], bitmap.buffer + size_t(row) * size_t(bitmap.pitch), size_t(bitmap.width));
        CharacterInfo glyph;
        glyph.index = int32_t(code);
        const float s = float(side);
        // The rect starts at the glyph's bottom edge and has a negative height: for 10 x 12 texels
        // at x 1, y 1 and side 64 it is (1/64, 13/64, 10/64, -12/64).
        glyph.uv = Rectf(float(x) / s, float(y + bitmap.rows) / s, float(bitmap.width) / s, -float(bitmap.rows) / s);
        glyph.vert = Rectf(float(bitmap.left), float(bitmap.top) - ascent, float(bitmap.width), -float(bitmap.rows));
        glyph.width = bitmap.advance;
        glyphs.push_back(glyph);
        x += bitmap.width + 1;
        rowHeight = std::max(rowHeight, bitmap.rows);
    }
    return true;
}
} // namespace

RasterizerFace* OpenFontFileFace(const std::string& name, const std::string& sourceFolder, std::string& bytes, std::string& error)
{
    const std::string filePath = !name.empty() && name[0] == '/' ? name : JoinPath(sourceFolder, name);
    if (!ReadTextFile(bytes, filePath) || bytes.empty())
    {
        error = "'" + filePath + "' could not be read";
        return nullptr;
    }
    if (!FontRasterizer::InitLibrary())
    {
        error = "the glyph rasteriser could not be started";
        return nullptr;
    }
    RasterizerFace* face = FontRasterizer::OpenMemoryFace(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0);
    if (face == nullptr)
        error = "'" + filePath + "' is no font file the rasteriser reads";
    return face;
}

bool FontCharacterCodes(const json& description, std::vector<uint32_t>& codes)
{
    std::string characters;
    for (char c = 32; c < 127; ++c)
        characters.push_back(c);
    if (auto value = description.find("characters"); value != description.end())
    {
        if (!value->is_string())
            return false;
        characters = value->get<std::string>();
    }
    UTF16String units(characters);
    codes.clear();
    // Keeps the first occurrence, so "abca" gives a, b, c; a repeat would bake its glyph twice and
    // look up its kerning pairs again.
    for (int i = 0; i < units.length; ++i)
        if (std::find(codes.begin(), codes.end(), units.text[i]) == codes.end())
            codes.push_back(units.text[i]);
    return true;
}

bool ImportFont(Font& font, Texture2D& texture, const json& description, const std::string& sourceFolder, const std::string& path,
                std::vector<std::string>& errors)
{
    auto fail = [&](const std::string& key, const std::string& reason) {
        errors.push_back(path + (key.empty() ? "" : "." + key) + ": " + reason);
        return false;
    };
    if (!description.is_object())
        return fail("", "expected an object with \"file\"");
    for (auto it = description.begin(); it != description.end(); ++it)
        if (it.key() != "file" && it.key() != "dynamic" && it.key() != "size" && it.key() != "characters")
            return fail(it.key(), "is no key of a font description");
    auto file = description.find("file");
    if (file == description.end() || !file->is_string() || file->get_ref<const std::string&>().empty())
        return fail("file", "expected a font file name");
    // value() with a bool default throws when the key holds another type, so the type is looked at
    // first; a wrong type passes as false here and is refused just below.
    const bool dynamic = description.value("dynamic", json(true)).is_boolean() ? description.value("dynamic", true) : false;
    if (description.contains("dynamic") && !description["dynamic"].is_boolean())
        return fail("dynamic", "expected true or false");
    int size = 16;
    if (auto value = description.find("size"); value != description.end())
    {
        if (!value->is_number_integer() || value->get<long long>() < 1 || value->get<long long>() > 500)
            return fail("size", "expected a whole number of pixels from 1 to 500");
        size = int(value->get<long long>());
    }
    std::vector<uint32_t> codes;
    if (!FontCharacterCodes(description, codes))
        return fail("characters", "expected a text");

    const std::string& name = file->get_ref<const std::string&>();
    std::string bytes, error;
    RasterizerFace* face = OpenFontFileFace(name, sourceFolder, bytes, error);
    if (face == nullptr)
        return fail("file", error);
    const FontRasterizer::FaceDescription faceDescription = FontRasterizer::DescribeFace(face);
    float ascent = 0.0f, lineSpacing = 0.0f;
    FontRasterizer::SizeMetrics(face, size, ascent, lineSpacing);

    // The first write to the font comes after every key check and the opening of the face, so
    // those refusals leave it as it was.
    font.m_FontSize = size;
    font.m_Ascent = ascent;
    font.m_LineSpacing = lineSpacing;
    font.m_FontNames = {faceDescription.family.empty() ? StripExtension(LastPathComponent(name)) : faceDescription.family};
    font.m_Texture = PPtr<Texture>(texture.GetInstanceID());
    font.m_PixelScale = 0.1f;
    bool ok = true;
    if (dynamic)
    {
        font.m_ConvertCase = Font::kDynamicConvertCase;
        font.m_CharacterRects.clear();
        font.m_FontData.assign(bytes.data(), bytes.data() + bytes.size());
        ok = texture.InitTexture(kDynamicSide, kDynamicSide, kTexFormatAlpha8, 0, 1);
        if (ok)
            std::memset(texture.GetRawImageData(), 0, size_t(kDynamicSide) * kDynamicSide);
    }
    else
    {
        std::vector<uint8_t> pixels;
        std::vector<CharacterInfo> glyphs;
        int side = 64;
        // Sides go 64, 128 and so on to 4096; when none fits, the last doubling leaves 8192, which
        // the test below takes as failure.
        while (side <= kLargestAtlas && !BakeInto(face, codes, size, side, pixels, glyphs, ascent))
            side *= 2;
        if (side > kLargestAtlas)
            ok = fail("characters", "the glyphs do not fit a 4096 x 4096 texture");
        else
        {
            font.m_ConvertCase = 0;
            font.m_AsciiStartOffset = 0;
            font.m_CharacterRects = glyphs;
            font.m_KerningValues.clear();
            // Kerning depends on the order, so (a, b) and (b, a) are both looked up: 95 codes make
            // 9025 lookups. Only non-zero values are stored. The casts to 16 bits lose nothing, as
            // the codes are UTF-16 units.
            for (uint32_t a : codes)
                for (uint32_t b : codes)
                    if (const float k = FontRasterizer::Kerning(face, a, b, size); k != 0.0f)
                        font.m_KerningValues[Font::KerningPair(uint16_t(a), uint16_t(b))] = k;
            ok = texture.InitTexture(side, side, kTexFormatAlpha8, 0, 1);
            if (ok)
                std::memcpy(texture.GetRawImageData(), pixels.data(), pixels.size());
        }
    }
    // Both branches arrive here, failed or not, since neither returns early; a return added above
    // would leave the face open.
    FontRasterizer::CloseFace(face);
    if (!ok)
        return errors.empty() ? fail("", "the font's texture could not be made") : false;
    return true;
}

namespace
{
// The font's glyph texture is an object of the same file.
void ImportFontKind(DataBuilder& builder, Object& object, const json& font, const json&, FileBuild& file, const std::string& path)
{
    // The cast of object to Font below relies on the table's kClassFont entry. ImportFont's result
    // is dropped because its reasons go straight into builder.Errors().
    auto* texture = static_cast<Texture2D*>(builder.Make(kClassTexture2D, file));
    texture->SetName(object.GetName());
    ImportFont(static_cast<Font&>(object), *texture, font, builder.SourceFolder(), path + ".font", builder.Errors());
}

const DescriptionKind kFontImporterKindEntries[] = {
    {DescriptionKind::kObjects, "font", kClassFont, "only a Font takes a font description", nullptr, ImportFontKind},
};
} // namespace

const DescriptionKindTable kFontImporterKinds = kFontImporterKindEntries;
