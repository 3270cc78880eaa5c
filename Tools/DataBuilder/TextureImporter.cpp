/*
 * Fills a Texture2D from a PNG or JPEG file as an "image" description asks. ImportTextureImage
 * checks the keys, decodes the file, sizes the texture to the image, converts the pixels into
 * level 0 and then derives the smaller levels. ImportImageKind is the entry from the builder's
 * table; it also refuses described fields whose values follow from the image, using
 * IsImageDecidedTextureField as the test.
 */
#include "Tools/DataBuilder/TextureImporter.h"

#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageFileCodecs.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionKind.h"

#include <algorithm>

#include <nlohmann/json.hpp>

using json = nlohmann::json;

namespace
{
// The uncompressed formats the pixel blitter writes.
constexpr int kImportFormats[] = {kTexFormatAlpha8,   kTexFormatARGB4444, kTexFormatRGB24,    kTexFormatRGBA32,
                                  kTexFormatARGB32,   kTexFormatRGB565,   kTexFormatRGBA4444, kTexFormatBGRA32};
} // namespace

// Compares whole names, case included. A field that the import starts to set has to be added here,
// or a description could override it unnoticed.
bool IsImageDecidedTextureField(const std::string& field)
{
    static const char* const kFields[] = {"m_Width",      "m_Height",           "m_CompleteImageSize", "m_TextureFormat",
                                          "m_MipMap",     "m_ImageCount",       "m_TextureDimension",  "image data"};
    return std::any_of(std::begin(kFields), std::end(kFields), [&](const char* name) { return field == name; });
}

// Stops at the first error. The texture is untouched until InitTexture, so errors in the keys or
// the file leave it as it was; a failed conversion after that leaves it already resized.
bool ImportTextureImage(Texture2D& texture, const json& image, const std::string& sourceFolder, const std::string& path,
                        std::vector<std::string>& errors)
{
    // Returns false so that each check can report and leave in one statement. key carries its own
    // leading dot and is empty for the image object itself.
    auto error = [&](const std::string& key, const std::string& reason) {
        errors.push_back(path + key + ": " + reason);
        return false;
    };
    if (!image.is_object())
        return error("", "expected an object with \"file\", \"format\" and \"mipmaps\"");
    for (auto it = image.begin(); it != image.end(); ++it)
        if (it.key() != "file" && it.key() != "format" && it.key() != "mipmaps")
            return error("." + it.key(), "not a key of an image (\"file\", \"format\", \"mipmaps\")");

    auto file = image.find("file");
    if (file == image.end() || !file->is_string() || file->get_ref<const std::string&>().empty())
        return error(".file", "expected the path of a PNG or JPEG file");
    int format = kTexFormatARGB32;
    if (auto given = image.find("format"); given != image.end())
    {
        // The number is compared as 64 bits before it is narrowed to int; otherwise 4294967301
        // (2^32 + 5) could wrap to 5 and pass as a listed format.
        if (!given->is_number_integer() ||
            std::find(std::begin(kImportFormats), std::end(kImportFormats), given->get<int64_t>()) == std::end(kImportFormats))
            return error(".format", given->dump() + " is not a format images are stored in: expected 1, 2, 3, 4, 5, 7, 13 or 37");
        format = given->get<int>();
    }
    bool mipmaps = true;
    if (auto given = image.find("mipmaps"); given != image.end())
    {
        if (!given->is_boolean())
            return error(".mipmaps", "expected true or false");
        mipmaps = given->get<bool>();
    }

    const std::string& name = file->get_ref<const std::string&>();
    const std::string location = IsAbsoluteFilePath(name) || sourceFolder.empty() ? name : JoinPath(sourceFolder, name);
    std::string bytes;
    if (!IsRegularFile(location) || !ReadTextFile(bytes, location))
        return error(".file", "'" + location + "' could not be read");
    ImageBuffer decoded;
    std::string pngError, jpegError;
    // JPEG is tried only after PNG has failed. Both messages are kept, because the file's name is
    // not used to tell which format was meant.
    if (!DecodePNGIntoImage(decoded, bytes.data(), bytes.size(), &pngError) &&
        !DecodeJPEGIntoImage(decoded, bytes.data(), bytes.size(), &jpegError))
        return error(".file", "'" + location + "' is not a PNG or JPEG image the engine decodes (PNG: " + pngError + "; JPEG: " + jpegError + ")");

    if (!texture.InitTexture(decoded.Width(), decoded.Height(), format, mipmaps ? kTextureInitMipMaps : 0, 1))
        return error(".file", "'" + location + "' is " + std::to_string(decoded.Width()) + " x " + std::to_string(decoded.Height()) +
                                  ": a texture's sides are at most " + std::to_string(Texture2D::kMaxSide));
    // level describes the texture's own level 0, so the conversion writes straight into the
    // texture. A level whose size differs from the decoded image is an error, not a reason to
    // rescale.
    ImageReference level;
    if (!texture.GetTextureImage(level, 0, 0) || level.width != decoded.Width() || level.height != decoded.Height() ||
        !CopyImageConverted(level, decoded.Image(), 0))
        return error(".format", "the image could not be converted into format " + std::to_string(format));
    // Has to follow the copy, since the smaller levels are computed from the pixels of level 0.
    if (mipmaps)
        BuildMipChain(texture.GetRawImageData(), texture.GetDataWidth(), texture.GetDataHeight(), 1, format);
    return true;
}

namespace
{
// The import's result is ignored on purpose of the second call: fields that the image decides are
// refused even when the image itself failed, so one run reports both. The two calls take different
// paths, as the fields belong to the object and not to its image.
void ImportImageKind(DataBuilder& builder, Object& object, const json& image, const json& description, FileBuild&, const std::string& path)
{
    ImportTextureImage(static_cast<Texture2D&>(object), image, builder.SourceFolder(), path + ".image", builder.Errors());
    RefuseDecidedFields(builder, description, IsImageDecidedTextureField, path, "the image decides this field");
}

// Naming kClassTexture2D here is what the cast in ImportImageKind relies on.
const DescriptionKind kTextureImporterKindEntries[] = {
    {DescriptionKind::kObjects, "image", kClassTexture2D, "only a Texture2D takes an image", nullptr, ImportImageKind},
};
} // namespace

const DescriptionKindTable kTextureImporterKinds = kTextureImporterKindEntries;
