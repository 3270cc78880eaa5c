/*
 * Turns a "terrain" description into the contents of a TerrainData: heights from a 16-bit grey
 * PNG, then splat layers and their blend weights from RGBA PNGs. The table entry at the end leads
 * to BuildTerrainKind, which calls BuildTerrainData; that runs BuildHeights first and BuildSplats
 * only if the heights succeeded. Each step checks its input, reports the first problem through the
 * builder under the JSON path of the offending key and stops. The alpha textures come from the
 * splat database itself, so the prototypes have to be set before those textures can be adopted,
 * filled and placed in the asset's file.
 */
#include "Tools/DataBuilder/TerrainDataBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Graphics/ImageFileCodecs.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionKind.h"

using json = nlohmann::json;

namespace
{
// The file's bytes, or false with an error at path.
bool ReadSource(DataBuilder& builder, const json& name, std::string& bytes, std::string& location, const std::string& path)
{
    // A missing key reaches this point as a null value from BuildHeights, so absent, wrongly typed
    // and empty names share one message.
    if (!name.is_string() || name.get_ref<const std::string&>().empty())
    {
        builder.Error(path, "expected the path of a PNG file");
        return false;
    }
    const std::string& given = name.get_ref<const std::string&>();
    // The condition groups as (absolute or no source folder): only a relative name with a known
    // folder is joined. location is set before the read so that callers can name the file in their
    // own decoding errors.
    location = IsAbsoluteFilePath(given) || builder.SourceFolder().empty() ? given : JoinPath(builder.SourceFolder(), given);
    if (!IsRegularFile(location) || !ReadTextFile(bytes, location))
    {
        builder.Error(path, "'" + location + "' could not be read");
        return false;
    }
    return true;
}

// Reads exactly count numbers into consecutive floats. Callers pass the address of a vector's x,
// so y and z must follow it directly in memory. On failure the leading elements may already have
// been written; both callers then drop the local value they passed.
bool ReadVector(const json& value, int count, float* out)
{
    if (!value.is_array() || int(value.size()) != count)
        return false;
    for (int i = 0; i < count; ++i)
    {
        if (!value[size_t(i)].is_number())
            return false;
        out[i] = value[size_t(i)].get<float>();
    }
    return true;
}

// Checks the image's side before touching the height map, then sets resolution, size and samples
// in that order, because the sample block is laid out for the final resolution.
bool BuildHeights(DataBuilder& builder, Heightmap& heightmap, const json& terrain, const std::string& path)
{
    std::string bytes, location;
    if (!ReadSource(builder, terrain.contains("heights") ? terrain["heights"] : json(), bytes, location, path + ".heights"))
        return false;
    std::vector<uint16_t> samples;
    int width = 0, height = 0;
    std::string error;
    if (!DecodeGrey16PNG(samples, width, height, bytes.data(), bytes.size(), &error))
    {
        builder.Error(path + ".heights", "'" + location + "': " + error);
        return false;
    }
    // A power of two has no bit in common with the number below it: a side of 33 gives 32 & 31 = 0
    // and passes, while 49 gives 48 & 47 = 32 and is refused. 17 is the smallest side, with L = 0.
    if (width != height || width < 17 || ((width - 1) & (width - 2)) != 0 || (width - 1) % 16 != 0)
    {
        builder.Error(path + ".heights", "'" + location + "' is " + std::to_string(width) + " x " + std::to_string(height) +
                                             ": a height map is square with 16·2^L + 1 samples a side");
        return false;
    }
    heightmap.SetResolution(width);
    // The resolution is read back because the height map may settle on another one, and the
    // samples written below fit only a grid of exactly this side.
    if (heightmap.GetWidth() != width)
    {
        builder.Error(path + ".heights", "'" + location + "': the height map takes no resolution of " + std::to_string(width));
        return false;
    }
    Vector3f size(0.0f, 0.0f, 0.0f);
    // Written as a negated test so that a NaN, which fails each comparison, is refused as well. A
    // y of 0 is allowed and gives flat terrain.
    if (!ReadVector(terrain.contains("size") ? terrain["size"] : json(), 3, &size.x) || !(size.x > 0.0f && size.y >= 0.0f && size.z > 0.0f))
    {
        builder.Error(path + ".size", "expected [x, y, z] with x and z above 0 and y at least 0");
        return false;
    }
    heightmap.SetSize(size);
    std::vector<float> values(samples.size());
    // Maps the full 16-bit range onto 0 to 1: sample 0 becomes 0.0 and 65535 becomes 1.0, which
    // size.y then scales to a height.
    for (size_t i = 0; i < samples.size(); ++i)
        values[i] = float(samples[i]) / 65535.0f;
    heightmap.SetHeights(0, 0, width, height, values.data(), false);
    return true;
}

// Reads and checks the splats and the alpha images completely before the splat database is
// changed, so an error in either leaves the database as it was. Only the check of the side that
// the database accepted comes after the first change.
bool BuildSplats(DataBuilder& builder, TerrainData& data, const json& terrain, FileBuild& file, const std::string& path)
{
    std::vector<SplatPrototype> prototypes;
    const json splats = terrain.contains("splats") ? terrain["splats"] : json::array();
    if (!splats.is_array())
    {
        builder.Error(path + ".splats", "expected an array of splats");
        return false;
    }
    for (size_t i = 0; i < splats.size(); ++i)
    {
        const std::string at = path + ".splats[" + std::to_string(i) + "]";
        const json& splat = splats[i];
        // Only the non-object case is reported here; a failed CheckKeys ends the build without a
        // second message.
        if (!splat.is_object() || !builder.CheckKeys(splat, {"texture", "tileSize", "tileOffset"}, at))
        {
            if (!splat.is_object())
                builder.Error(at, "expected an object with \"texture\", \"tileSize\" and \"tileOffset\"");
            return false;
        }
        SplatPrototype prototype;
        Object* texture = splat.contains("texture") && splat["texture"].is_string() ? builder.Labelled(splat["texture"].get<std::string>()) : nullptr;
        // The cast of a null pointer is null, so a missing key, an unknown label and an object of
        // another class all end in this one error.
        if (dynamic_cast<Texture2D*>(texture) == nullptr)
        {
            builder.Error(at + ".texture", "expected the label of a Texture2D described before the terrain data");
            return false;
        }
        prototype.texture = PPtr<Texture2D>(texture->GetInstanceID());
        // An absent key keeps the value that SplatPrototype starts with; a present one must hold
        // exactly two numbers.
        if ((splat.contains("tileSize") && !ReadVector(splat["tileSize"], 2, &prototype.tileSize.x)) ||
            (splat.contains("tileOffset") && !ReadVector(splat["tileOffset"], 2, &prototype.tileOffset.x)))
        {
            builder.Error(at, "tileSize and tileOffset are [x, z]");
            return false;
        }
        prototypes.push_back(prototype);
    }

    SplatDatabase& database = data.GetSplatDatabase();
    const json maps = terrain.contains("alphamaps") ? terrain["alphamaps"] : json::array();
    // Rounds up to whole images of four channels: 4 splats need (4 + 3) / 4 = 1 image, 5 need 2,
    // and 0 need none, so a terrain without splats may leave "alphamaps" out.
    const size_t needed = (prototypes.size() + 3) / 4;
    if (!maps.is_array() || maps.size() != needed)
    {
        builder.Error(path + ".alphamaps", "expected " + std::to_string(needed) + " RGBA PNG files, one per four splats");
        return false;
    }
    std::vector<ImageBuffer> images(needed);
    for (size_t t = 0; t < needed; ++t)
    {
        const std::string at = path + ".alphamaps[" + std::to_string(t) + "]";
        std::string bytes, location, error;
        if (!ReadSource(builder, maps[t], bytes, location, at))
            return false;
        if (!DecodePNGIntoImage(images[t], bytes.data(), bytes.size(), &error))
        {
            builder.Error(at, "'" + location + "': " + error);
            return false;
        }
        // The first image is compared with itself, so for it only squareness counts; later ones
        // must also match its side, as one resolution serves them all.
        if (images[t].Width() != images[t].Height() || images[t].Width() != images[0].Width())
        {
            builder.Error(at, "'" + location + "': the alpha maps are square and of one side");
            return false;
        }
    }
    if (needed > 0)
        database.SetAlphamapResolution(images[0].Width());
    database.SetSplatPrototypes(prototypes);
    // The builder adopts the textures here, after SetSplatPrototypes, but they are placed in the
    // file only at the end, once the weights are written.
    for (const PPtr<Texture2D>& alpha : database.GetAlphaTextures())
        if (Texture2D* texture = alpha.Get())
            builder.Adopt(*texture);
    if (needed > 0)
    {
        // The loops below use side to index both the images and the weights, so a side larger than
        // the images would read past their pixels.
        const int side = database.GetAlphamapResolution();
        if (side != images[0].Width())
        {
            builder.Error(path + ".alphamaps", "the alpha maps take no side of " + std::to_string(images[0].Width()));
            return false;
        }
        // Weights are interleaved by layer: texel (x, y) owns a run of layers values. With side 64
        // and 5 layers, layer 4 of texel (2, 1) is at (1 * 64 + 2) * 5 + 4 = 334.
        const size_t layers = prototypes.size();
        std::vector<float> weights(size_t(side) * size_t(side) * layers, 0.0f);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                for (size_t l = 0; l < layers; ++l)
                {
                    // ARGB32 texels: a, r, g, b; splat 4t + c is channel c (r, g, b, a).
                    const uint8_t* texel = images[l / 4].Pixels() + size_t(y) * size_t(images[l / 4].RowBytes()) + size_t(x) * 4;
                    // Maps a splat's place within its image to the byte of the texel: splat 4 is
                    // image 1, byte 1 (red), and splat 7 is image 1, byte 0 (alpha). Rows are
                    // stepped by RowBytes, which need not equal side * 4.
                    static const int kChannel[4] = {1, 2, 3, 0};
                    weights[(size_t(y) * size_t(side) + size_t(x)) * layers + l] = float(texel[kChannel[l % 4]]) / 255.0f;
                }
        database.SetAlphamaps(0, 0, side, side, weights.data());
    }
    for (const PPtr<Texture2D>& alpha : database.GetAlphaTextures())
        if (Texture2D* texture = alpha.Get())
            builder.Place(file, *texture);
    return true;
}

// The cast relies on the table entry below naming kClassTerrainData as the class that takes this
// key. The ".terrain" added here is the prefix of the error paths that follow.
void BuildTerrainKind(DataBuilder& builder, Object& object, const json& terrain, const json&, FileBuild& file, const std::string& path)
{
    BuildTerrainData(builder, static_cast<TerrainData&>(object), terrain, file, path + ".terrain");
}

const DescriptionKind kTerrainDataBuilderKindEntries[] = {
    {DescriptionKind::kObjects, "terrain", kClassTerrainData, "only a TerrainData takes a terrain description", nullptr, BuildTerrainKind},
};
} // namespace

// Returns nothing: failure shows only in the builder's errors, and the terrain may then be partly
// filled, for instance with heights but no splats.
void BuildTerrainData(DataBuilder& builder, TerrainData& data, const json& terrain, FileBuild& file, const std::string& path)
{
    if (!terrain.is_object())
    {
        builder.Error(path, "expected an object with \"heights\", \"size\", \"splats\" and \"alphamaps\"");
        return;
    }
    if (!builder.CheckKeys(terrain, {"heights", "size", "splats", "alphamaps"}, path))
        return;
    if (BuildHeights(builder, data.GetHeightmap(), terrain, path))
        BuildSplats(builder, data, terrain, file, path);
}

const DescriptionKindTable kTerrainDataBuilderKinds = kTerrainDataBuilderKindEntries;
