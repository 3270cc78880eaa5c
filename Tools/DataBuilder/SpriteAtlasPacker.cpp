/*
 * Reads sprite images, finds the smallest power-of-two texture that holds them and writes the
 * pixels and the sprite table. ReadAtlasSprites decodes the files into AtlasImage values;
 * BuildSpriteAtlas then has PackAtlasImages choose size and positions, copies the pixels, makes
 * the records and, when asked, averages the mip chain. Positions and records count rows from the
 * top, while image and texture rows are stored bottom first, so the copy converts between them.
 * Image order is kept from the list through placements to records; only the packing walks a sorted
 * index. Failures come back as false with a message.
 */
#include "Tools/DataBuilder/SpriteAtlasPacker.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>

#include <nlohmann/json.hpp>

#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageFileCodecs.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

using json = nlohmann::json;

namespace
{
// Pixels between neighbouring sprites, so that filtering at a sprite's edge never reaches the next.
constexpr int kGap = 1;
// With a mip chain, sprites start on multiples of this many pixels with at least as many clear
// between: down to the level whose texel is that wide, filtering never mixes two sprites.
constexpr int kMipCell = 4;
// Candidate sides start here and double, so with a largest side of 2048 there are 8 per axis and
// 64 sizes to try.
constexpr int kSmallestSide = 16;

// Each level of an RGBA32 chain (levels one after another, rows bottom first) averaged from the
// level above, colours weighted by their coverage: a glyph's or sprite's edge beside the clear gaps
// keeps its own colour at less coverage, where a plain average would darken it towards the gaps'
// black (blended by alpha, the texts would dim as they shrink).
void BuildCoverageWeightedMipChain(uint8_t* pixels, int width, int height)
{
    // The buffer must hold the whole chain with no padding between levels, since each level's
    // address is found by adding up the sizes of those before it.
    const int levels = CountMipLevels(width, height, 1);
    const uint8_t* above = pixels;
    uint8_t* level = pixels + size_t(ComputeRowBytes(width, kTexFormatRGBA32)) * size_t(height);
    for (int index = 1, w = width, h = height; index < levels; ++index)
    {
        const int nw = std::max(w >> 1, 1), nh = std::max(h >> 1, 1);
        const size_t rowAbove = size_t(ComputeRowBytes(w, kTexFormatRGBA32)), row = size_t(ComputeRowBytes(nw, kTexFormatRGBA32));
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
            {
                // The clamp matters once a side has shrunk to 1 while the other is still longer:
                // with w = 1 both columns are 0, so the same texel is counted twice and the
                // divisor of 4 stays right.
                const int xs[2] = {std::min(2 * x, w - 1), std::min(2 * x + 1, w - 1)};
                const int ys[2] = {std::min(2 * y, h - 1), std::min(2 * y + 1, h - 1)};
                unsigned weighted[3] = {0, 0, 0}, coverage = 0;
                for (int sy : ys)
                    for (int sx : xs)
                    {
                        const uint8_t* texel = above + size_t(sy) * rowAbove + size_t(sx) * 4;
                        for (int c = 0; c < 3; ++c)
                            weighted[c] += unsigned(texel[c]) * texel[3];
                        coverage += texel[3];
                    }
                uint8_t* out = level + size_t(y) * row + size_t(x) * 4;
                // One white opaque texel beside three clear ones gives weighted 65025 and coverage
                // 255, so the colour stays 255 and the alpha becomes (255 + 2) / 4 = 64. Adding
                // half the divisor rounds to nearest. Four clear texels have no coverage and would
                // divide by zero, hence the 0.
                for (int c = 0; c < 3; ++c)
                    out[c] = coverage == 0 ? 0 : uint8_t((weighted[c] + coverage / 2) / coverage);
                out[3] = uint8_t((coverage + 2) / 4);
            }
        // The next level is averaged from the one just written, so above has to take this address
        // before level moves on.
        above = level;
        level += row * size_t(nh);
        w = nw;
        h = nh;
    }
}

// Shelves of the images in the order given, each starting on a multiple of cell pixels with at
// least cell clear pixels after it: false when they do not fit width x height.
bool Shelve(const std::vector<AtlasImage>& images, const std::vector<size_t>& order, int width, int height, int cell,
            std::vector<AtlasPlacement>& placements)
{
    // Adds one cell as the gap and rounds up to a multiple of cell. With cell 4, a size of 10 from
    // 0 leads to 16 (6 clear) and a size of 12 also to 16 (4 clear). With cell 1, a size of 10
    // leads to 11.
    const auto next = [cell](int from, int size) { return (from + size + cell + cell - 1) / cell * cell; };
    int x = 0, y = 0, shelf = 0;
    for (size_t index : order)
    {
        const AtlasImage& image = images[index];
        // Only the image itself has to fit, not the gap after it, so it may end flush with the
        // edge. The x > 0 test keeps an empty shelf from being closed, which would move y down for
        // nothing.
        if (x > 0 && x + image.width > width)
        {
            x = 0;
            y = next(y, shelf);
            shelf = 0;
        }
        // After a possible new shelf, an image still too wide cannot fit on a shelf at all. The
        // positions already written are left behind; the next successful try overwrites them.
        if (image.width > width || y + image.height > height)
            return false;
        placements[index] = {x, y};
        x = next(x, image.width);
        shelf = std::max(shelf, image.height);
    }
    return true;
}

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }
} // namespace

// Tries the candidate sizes from the smallest area up and stops at the first that Shelve can fill.
// With no images that is the smallest size, with empty placements. On failure width and height are
// not set.
bool PackAtlasImages(const std::vector<AtlasImage>& images, int maxSide, bool mipmaps, int& width, int& height,
                     std::vector<AtlasPlacement>& placements, std::string& error)
{
    // Checked ahead of the packing so that the message can name the file that is too large, rather
    // than say that the sprites do not fit together.
    for (const AtlasImage& image : images)
        if (image.width > maxSide || image.height > maxSide)
        {
            error = "'" + image.source + "' is " + Size(image.width, image.height) + ": an atlas is at most " + std::to_string(maxSide) +
                    " pixels a side";
            return false;
        }
    // Tallest first, then the wider, then the name: the same sprites always pack alike.
    std::vector<size_t> order(images.size());
    // Sorting indices instead of the images lets the placements be stored by the images' own
    // positions, as BuildSpriteAtlas expects.
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (images[a].height != images[b].height)
            return images[a].height > images[b].height;
        if (images[a].width != images[b].width)
            return images[a].width > images[b].width;
        return images[a].name < images[b].name;
    });
    std::vector<std::pair<int, int>> sizes;
    for (int w = kSmallestSide; w <= maxSide; w *= 2)
        for (int h = kSmallestSide; h <= maxSide; h *= 2)
            sizes.push_back({w, h});
    // Among equal areas the wider comes first: 64 x 16, then 32 x 32, then 16 x 64. The 1LL makes
    // the products 64 bits wide.
    std::stable_sort(sizes.begin(), sizes.end(), [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        const long long areaA = 1LL * a.first * a.second, areaB = 1LL * b.first * b.second;
        return areaA != areaB ? areaA < areaB : a.first > b.first;
    });
    // Shelve writes by index and does not grow the vector, so it needs its full size first.
    placements.assign(images.size(), AtlasPlacement());
    for (const auto& [w, h] : sizes)
        if (Shelve(images, order, w, h, mipmaps ? kMipCell : kGap, placements))
        {
            width = w;
            height = h;
            return true;
        }
    error = "the sprites do not fit together into one atlas of " + Size(maxSide, maxSide);
    return false;
}

// A bad sprite is reported and skipped, so one run shows the mistakes of the whole list. The good
// sprites are still added to images when the result is false, so the caller must test the result
// before using them.
bool ReadAtlasSprites(const json& sprites, const std::string& sourceFolder, const std::string& path, std::vector<AtlasImage>& images,
                      std::vector<std::string>& errors)
{
    // The list may already hold errors from elsewhere; only those added here decide the result.
    const size_t errorsBefore = errors.size();
    auto fail = [&](const std::string& where, const std::string& reason) { errors.push_back(where + ": " + reason); };
    if (!sprites.is_array() || sprites.empty())
    {
        fail(path, "expected a list of sprites, each with a \"file\"");
        return false;
    }
    std::map<std::string, std::string> sourceOfName;
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        const json& sprite = sprites[i];
        const std::string where = path + "[" + std::to_string(i) + "]";
        if (!sprite.is_object())
        {
            fail(where, "expected an object with \"file\", \"name\" and \"border\"");
            continue;
        }
        bool keysKnown = true;
        // Goes through the keys to the end, so several unknown ones are reported together before
        // the sprite is skipped.
        for (auto it = sprite.begin(); it != sprite.end(); ++it)
            if (it.key() != "file" && it.key() != "name" && it.key() != "border")
            {
                fail(where + "." + it.key(), "is no key of a sprite (\"file\", \"name\", \"border\")");
                keysKnown = false;
            }
        auto file = sprite.find("file");
        if (!keysKnown)
            continue;
        if (file == sprite.end() || !file->is_string() || file->get_ref<const std::string&>().empty())
        {
            fail(where + ".file", "expected the path of a PNG file");
            continue;
        }
        const std::string& fileName = file->get_ref<const std::string&>();
        // An absolute path, or a relative one when there is no source folder, is used as it
        // stands.
        const std::string location = IsAbsoluteFilePath(fileName) || sourceFolder.empty() ? fileName : JoinPath(sourceFolder, fileName);
        AtlasImage image;
        image.source = location;
        // The default name drops the folders, so "a/ok.png" and "b/ok.png" are both "ok" and one
        // of them needs a "name".
        image.name = StripExtension(LastPathComponent(fileName));
        if (auto name = sprite.find("name"); name != sprite.end())
        {
            if (!name->is_string() || name->get_ref<const std::string&>().empty())
            {
                fail(where + ".name", "expected a non-empty sprite name");
                continue;
            }
            image.name = name->get<std::string>();
        }
        std::string bytes, decodeError;
        ImageBuffer decoded;
        if (!IsRegularFile(location) || !ReadTextFile(bytes, location))
        {
            fail(where + ".file", "'" + location + "' could not be read");
            continue;
        }
        if (!DecodePNGIntoImage(decoded, bytes.data(), bytes.size(), &decodeError))
        {
            fail(where + ".file", "'" + location + "' is not a PNG image the engine decodes: " + decodeError);
            continue;
        }
        image.width = decoded.Width();
        image.height = decoded.Height();
        // The reference made below points into this buffer, so it must have its final size first.
        // Rows are packed at width * 4 bytes, which the copy in BuildSpriteAtlas relies on.
        image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
        ImageReference rgba;
        InitImageReference(rgba, image.width, image.height, image.width * 4, kTexFormatRGBA32, image.rgba.data());
        if (!CopyImageConverted(rgba, decoded.Image(), 0))
        {
            fail(where + ".file", "'" + location + "' could not be converted into RGBA");
            continue;
        }
        if (auto border = sprite.find("border"); border != sprite.end())
        {
            bool good = border->is_array() && border->size() == 4;
            // The integer test comes first so that get is not called on another type. The upper
            // limit keeps the conversion to int and the sums of two borders below in range.
            for (size_t k = 0; good && k < 4; ++k)
                good = (*border)[k].is_number_integer() && (*border)[k].get<long long>() >= 0 && (*border)[k].get<long long>() <= 100000;
            if (good)
                for (size_t k = 0; k < 4; ++k)
                    image.border[k] = (*border)[k].get<int>();
            // Opposite borders may add up to the full side: 5 and 5 in an image 10 wide are
            // accepted and leave an inner width of 0.
            if (!good || image.border[0] + image.border[2] > image.width || image.border[1] + image.border[3] > image.height)
            {
                fail(where + ".border", "expected four whole pixel counts [left, top, right, bottom] inside the " + Size(image.width, image.height) +
                                            " image '" + location + "'");
                continue;
            }
        }
        // The name is taken only once the sprite has passed the other checks, so a rejected sprite
        // does not block a later one of the same name. emplace leaves an existing entry alone, and
        // the message gives the first file's location.
        if (auto [earlier, added] = sourceOfName.emplace(image.name, location); !added)
        {
            fail(where + ".name", "the sprite name '" + image.name + "' of '" + location + "' is already the name of '" + earlier->second + "'");
            continue;
        }
        images.push_back(std::move(image));
    }
    return errors.size() == errorsBefore;
}

// The caller provides the texture object and this gives it its size and pixels. sprites is
// replaced only after the texture is ready, so the early failures leave it as it was.
bool BuildSpriteAtlas(Texture2D& texture, const std::vector<AtlasImage>& images, bool mipmaps, const std::string& path, json& sprites,
                      std::vector<std::string>& errors)
{
    int width = 0, height = 0;
    std::vector<AtlasPlacement> placements;
    std::string error;
    if (!PackAtlasImages(images, kMaxAtlasSide, mipmaps, width, height, placements, error))
    {
        errors.push_back(path + ": " + error);
        return false;
    }
    // The chain is allocated only when asked for; the averaging at the end writes into that room.
    if (!texture.InitTexture(width, height, kTexFormatRGBA32, mipmaps ? kTextureInitMipMaps : 0, 1))
    {
        errors.push_back(path + ": the atlas texture of " + Size(width, height) + " could not be made");
        return false;
    }
    texture.GetSettings().m_WrapMode = kTexWrapClamp;
    ImageReference level;
    if (!texture.GetTextureImage(level, 0, 0))
    {
        errors.push_back(path + ": the atlas texture has no pixels");
        return false;
    }
    // Rows bottom first: a sprite whose top is y pixels below the atlas's top starts at row
    // height - y - its height.
    for (int row = 0; row < height; ++row)
        std::memset(level.pixels + size_t(row) * size_t(level.rowBytes), 0, size_t(width) * 4);
    sprites = json::array();
    for (size_t i = 0; i < images.size(); ++i)
    {
        const AtlasImage& image = images[i];
        const AtlasPlacement& at = placements[i];
        // In an atlas 64 high, an image 20 high placed at y = 10 starts at row 34 and fills rows
        // 34 to 53; row 53 is 10 rows below the top row, 63. Both sides store the bottom row
        // first, so rows are copied without flipping.
        const int firstRow = height - at.y - image.height;
        for (int row = 0; row < image.height; ++row)
            std::memcpy(level.pixels + size_t(firstRow + row) * size_t(level.rowBytes) + size_t(at.x) * 4,
                        image.rgba.data() + size_t(row) * size_t(image.width) * 4, size_t(image.width) * 4);
        const int left = image.border[0], top = image.border[1], right = image.border[2], bottom = image.border[3];
        json record = json::object();
        record["name"] = image.name;
        record["outer"] = json::array({at.x, at.y, image.width, image.height});
        // Position and size, counted from the atlas's top left. An image of 30 x 16 at (20, 8)
        // with borders 4, 2, 6, 3 gives [24, 10, 20, 11].
        record["inner"] = json::array({at.x + left, at.y + top, image.width - left - right, image.height - top - bottom});
        for (const char* padding : {"paddingLeft", "paddingRight", "paddingTop", "paddingBottom"})
            record[padding] = 0;
        sprites.push_back(std::move(record));
    }
    // Has to follow the last copy, because the smaller levels are averaged from the finished first
    // level.
    if (mipmaps)
        BuildCoverageWeightedMipChain(texture.GetRawImageData(), width, height);
    return true;
}
