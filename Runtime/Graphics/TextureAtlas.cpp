/*
 * Places rectangles for a set of textures in one larger texture and copies their pixels there. The
 * outer entry point caps the size by the device limit, folds repeated sources into one and hands
 * the distinct ones to the packing core. The core picks a packing size per source and a common
 * format, then rebuilds a tree of free rectangles at changing sizes until every source has a leaf.
 * Only then does it initialise the atlas, write the normalised rectangles and fill each leaf.
 * Mips, flags and upload come last, back in the outer function.
 */
#include "Runtime/Graphics/TextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ImageBlit.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageOperations.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// Ends the search when shrinking cannot help, for instance when padding alone overfills the atlas,
// because entries with a side of 4 or less stop shrinking.
constexpr int kMaxShrinkRounds = 100;

// One distinct source during packing. The entries get sorted, so index is what leads back to the
// caller's order, and node points into the tree of the current round and dies with it.
struct PackEntry
{
    Texture2D* texture;
    int width, height; // packing size
    AtlasNode* node;
    int index; // in the unique list
};

void LogUnreadable(const Texture2D& texture)
{
    ErrorStringObject(Format("Could not read texture data for texture '%s'. Make sure that Read/Write access is enabled in the texture "
                             "importer advanced settings\n",
                             texture.GetName())
                          .c_str(),
                      texture.GetInstanceID());
}

// A side of 0 has no pixels at any level.
int LevelSide(int side, int level) { return side <= 0 ? 0 : std::max(level < 31 ? side >> level : 0, 1); }

// Copies whole 4 x 4 blocks without decoding, one mip level at a time. Both textures must be DXT1
// or DXT5, and the node must start on a 4-texel boundary, because its position is divided by 4 to
// find the target block.
void CopyBlocks(Texture2D& atlas, Texture2D& source, const AtlasNode& node, int atlasFormat)
{
    const int sourceFormat = source.GetTextureFormat();
    const int sourceBlock = sourceFormat == kTexFormatDXT1 ? 8 : 16, atlasBlock = atlasFormat == kTexFormatDXT1 ? 8 : 16;
    int sw = source.GetDataWidth(), sh = source.GetDataHeight();
    int aw = atlas.GetDataWidth(), ah = atlas.GetDataHeight();
    int nx = int(node.x), ny = int(node.y), nw = int(node.width), nh = int(node.height);
    const int levels = std::min(atlas.CountTextureMipmaps(), source.CountTextureMipmaps());
    for (int k = 0; k < levels; ++k)
    {
        const uint8_t* from = source.GetRawImageData() + GetMipLevelOffset(source.GetDataWidth(), source.GetDataHeight(), sourceFormat, k);
        uint8_t* to = atlas.GetRawImageData() + GetMipLevelOffset(atlas.GetDataWidth(), atlas.GetDataHeight(), atlasFormat, k);
        const int sourceBlocksX = (LevelSide(source.GetDataWidth(), k) + 3) / 4, sourceBlocksY = (LevelSide(source.GetDataHeight(), k) + 3) / 4;
        const int atlasBlocksX = (LevelSide(atlas.GetDataWidth(), k) + 3) / 4, atlasBlocksY = (LevelSide(atlas.GetDataHeight(), k) + 3) / 4;
        // Sides round up to whole blocks, so a source 6 texels wide copies 2 blocks and a level 1
        // texel wide still copies one.
        const int copyX = std::min((sw + 3) / 4, sourceBlocksX), copyY = std::min((sh + 3) / 4, sourceBlocksY);
        for (int by = 0; by < copyY && ny / 4 + by < atlasBlocksY; ++by)
            for (int bx = 0; bx < copyX && nx / 4 + bx < atlasBlocksX; ++bx)
            {
                const uint8_t* block = from + (size_t(by) * sourceBlocksX + bx) * sourceBlock;
                uint8_t* target = to + (size_t(ny / 4 + by) * atlasBlocksX + size_t(nx / 4 + bx)) * atlasBlock;
                if (sourceBlock == atlasBlock)
                    std::memcpy(target, block, size_t(sourceBlock));
                else
                {
                    // A DXT1 block in a DXT5 atlas: opaque alpha, then the colour block.
                    std::memset(target, 0xFF, 8);
                    std::memcpy(target + 8, block, 8);
                }
            }
        // Below 8 texels the next level of the node would be smaller than one block. The position
        // must also stay on a block boundary: a 16 x 16 node at (16, 8) goes to (8, 4) and is
        // copied, then to (4, 2), where the row is inside a block and the loop ends after two
        // levels.
        if (nw < 8 || nh < 8)
            break;
        sw = std::max(sw / 2, 4), sh = std::max(sh / 2, 4);
        aw = std::max(aw / 2, 4), ah = std::max(ah / 2, 4);
        nx /= 2, ny /= 2, nw /= 2, nh /= 2;
        if (nx % 4 != 0 || ny % 4 != 0)
            break;
    }
}

// Fills the node through image conversion, so formats may differ and the source may be scaled. The
// padding is taken off the node's far sides, and the result is capped at the source's size because
// a leaf can be somewhat larger than asked for.
void CopyPixels(Texture2D& atlas, Texture2D& source, const AtlasNode& node, int padding)
{
    int sw = source.GetDataWidth(), sh = source.GetDataHeight();
    int x = int(node.x), y = int(node.y);
    int dw = std::min(std::max(int(node.width) - padding, 1), sw), dh = std::min(std::max(int(node.height) - padding, 1), sh);
    const int levels = std::min(atlas.CountTextureMipmaps(), source.CountTextureMipmaps());
    // Position and sizes advance in the loop header, so a level skipped with continue still leaves
    // the next one at the right place.
    for (int k = 0; k < levels; ++k, x /= 2, y /= 2, dw /= 2, dh /= 2, sw = std::max(sw / 2, 1), sh = std::max(sh / 2, 1))
    {
        ImageReference level, destination;
        if (dw < 1 || dh < 1 || !atlas.GetTextureImage(level, 0, k))
            continue;
        GetSubImage(destination, level, x, y, dw, dh);
        if (destination.pixels == nullptr)
            continue;
        ImageReference from;
        ImageBuffer decoded;
        // A level that cannot be referenced in place is converted into a temporary RGBA32 image of
        // that level's size. The buffer is declared outside this branch so that its pixels last
        // until the copy below.
        if (!source.GetTextureImage(from, 0, k))
        {
            if (!decoded.Init(sw, sh, kTexFormatRGBA32) || !source.GetImageConverted(decoded.Image(), true, 0))
                continue;
            from = decoded.Image();
        }
        // Sizes differ when the source was shrunk to fit, and the bilinear copy then does the
        // scaling.
        const bool sameSize = from.width == destination.width && from.height == destination.height;
        CopyImageConverted(destination, from, sameSize ? kBlitModeCopy : kBlitModeBilinear);
    }
}
} // namespace

// Works by recursion: an inner node offers the rectangle to its first child, then to its second,
// while a leaf refuses it, takes it or splits. For 30 x 20 with padding 2 in a free 64 x 64 leaf,
// the first cut leaves a 64 x 22 strip, the second a 32 x 22 piece, and that piece is marked used.
AtlasNode* AtlasTreeInsert(AtlasNode& node, int width, int height, int padding, bool blockAligned)
{
    if (node.children[0] != nullptr)
    {
        if (AtlasNode* found = AtlasTreeInsert(*node.children[0], width, height, padding, blockAligned))
            return found;
        return AtlasTreeInsert(*node.children[1], width, height, padding, blockAligned);
    }
    if (node.used)
        return nullptr;
    // The half texel keeps float rounding from refusing an exact fit: 32 less padding 2 compares
    // as 30.5 against 30.
    if (node.width - float(padding) + 0.5f < float(width) || node.height - float(padding) + 0.5f < float(height))
        return nullptr;
    const float dw = node.width - float(width), dh = node.height - float(height);
    // Spare room of up to twice the padding, or under one block when aligned, is not worth another
    // split.
    if ((dw <= float(2 * padding) && dh <= float(2 * padding)) || (blockAligned && dw < 4.0f && dh < 4.0f))
    {
        node.used = true;
        return &node;
    }
    node.children[0] = std::make_unique<AtlasNode>();
    node.children[1] = std::make_unique<AtlasNode>();
    AtlasNode& first = *node.children[0];
    AtlasNode& second = *node.children[1];
    // The cut goes across the axis with more room to spare, which leaves the larger remainder in
    // one piece.
    if (dw > dh)
    {
        int split = int(float(width + padding));
        // Only the second child's start is rounded: width 30 plus padding 3 makes a first child 33
        // wide and a second one starting at 36.
        if (blockAligned)
            split = (split + 3) & ~3;
        first.x = node.x, first.y = node.y, first.width = float(width + padding), first.height = node.height;
        second.x = node.x + float(split), second.y = node.y, second.width = node.width - float(split), second.height = node.height;
    }
    else
    {
        int split = int(float(height + padding));
        if (blockAligned)
            split = (split + 3) & ~3;
        first.x = node.x, first.y = node.y, first.width = node.width, first.height = float(height + padding);
        second.x = node.x, second.y = node.y + float(split), second.width = node.width, second.height = node.height - float(split);
    }
    // The first child has exactly the needed size on the cut axis, so this call either takes it or
    // cuts the other axis.
    return AtlasTreeInsert(first, width, height, padding, blockAligned);
}

bool PackTexturesIntoAtlas(Texture2D& atlas, int maximumSize, int uniqueCount, Texture2D* const* uniqueSources,
                           Rectf* rects, int padding, int initFlags)
{
    if (uniqueCount < 1)
        return false;
    // Limits under 8, negative ones included, count as 8.
    const int maxSide = std::max(maximumSize, 8);
    std::vector<PackEntry> entries;
    bool compressible = true;
    int format = kTexFormatDXT1;
    bool anyMips = false, allMips = true;
    for (int i = 0; i < uniqueCount; ++i)
    {
        Texture2D* texture = uniqueSources[i];
        PackEntry entry = {texture, texture->GetDataWidth(), texture->GetDataHeight(), nullptr, i};
        // Each side is halved on its own, so a 4096 x 512 source under a limit of 1024 packs at
        // 1024 x 512. A scaled source can no longer be copied as blocks.
        while (entry.width > maxSide && entry.width > 4)
            entry.width /= 2, compressible = false;
        while (entry.height > maxSide && entry.height > 4)
            entry.height /= 2, compressible = false;
        const int sourceFormat = texture->GetTextureFormat();
        // One DXT5 source lifts the whole atlas to DXT5, since a DXT1 block can be widened to DXT5
        // by adding opaque alpha.
        if (sourceFormat == kTexFormatDXT5 && format == kTexFormatDXT1)
            format = kTexFormatDXT5;
        else if (sourceFormat != kTexFormatDXT1 && sourceFormat != kTexFormatDXT5)
            compressible = false;
        anyMips = anyMips || texture->HasMipMap();
        allMips = allMips && texture->HasMipMap();
        entries.push_back(entry);
    }
    // Mips of a compressed atlas come only from the sources' own levels, so a mix of sources with
    // and without mips takes the uncompressed path.
    if (anyMips != allMips)
        compressible = false;
    // Largest first, while the free leaves are still big. The product is taken in 64 bits to avoid
    // overflow.
    std::sort(entries.begin(), entries.end(),
              [](const PackEntry& a, const PackEntry& b) { return int64_t(a.width) * a.height > int64_t(b.width) * b.height; });

    int64_t area = 0;
    for (const PackEntry& entry : entries)
        area += int64_t(entry.width) * entry.height;
    // The first guess is near square: three 256 x 256 sources have a root of 443, which gives 512,
    // and the remaining 384 rows also give 512. The lower bound of 1 keeps the division by width
    // valid when the area is 0.
    int width = std::min(maxSide, std::max(NextPowerOfTwo(int(std::sqrt(double(area)))), 1));
    int height = std::min(maxSide, std::max(NextPowerOfTwo(int(std::min<int64_t>(area / width, 1 << 30))), 1));

    std::unique_ptr<AtlasNode> root;
    for (int shrinkRounds = 0;;)
    {
        // Each round starts from an empty tree, because the old splits belong to the old size.
        // Replacing the root frees the previous nodes, so every entry needs a new one.
        root = std::make_unique<AtlasNode>();
        root->width = float(width), root->height = float(height);
        bool placed = true;
        for (PackEntry& entry : entries)
        {
            entry.node = AtlasTreeInsert(*root, entry.width, entry.height, padding, compressible);
            if (entry.node == nullptr)
            {
                placed = false;
                break;
            }
        }
        if (placed)
            break;
        if (width >= maxSide && height >= maxSide)
        {
            if (++shrinkRounds > kMaxShrinkRounds)
                return false;
            // Both sides drop to three quarters, as from 100 x 60 to 75 x 45, and entries already
            // thin on one side are left alone.
            for (PackEntry& entry : entries)
                if (entry.width > 4 && entry.height > 4)
                    entry.width = entry.width * 3 / 4, entry.height = entry.height * 3 / 4;
            compressible = false;
        }
        // The sides never grow past the maximum, which need not be a power of two.
        else if ((width >= maxSide || width >= height) && height < maxSide)
            height = std::min(height * 2, maxSide);
        else
            width = std::min(width * 2, maxSide);
    }

    // Decided only after the search, since shrinking rules out block copies.
    const int atlasFormat = compressible ? format : kTexFormatARGB32;
    if (!atlas.InitTexture(width, height, atlasFormat, initFlags | (anyMips ? kTextureInitMipMaps : 0), 1))
        return false;
    // Gaps, padding and the places of unreadable sources keep these zeros.
    std::memset(atlas.GetRawImageData(), 0, size_t(atlas.GetCompleteImageSize()));
    for (const PackEntry& entry : entries)
    {
        const AtlasNode& node = *entry.node;
        // Uses the packing size, not the node's, so padding stays outside: 30 x 20 at (32, 0) in a
        // 128 x 64 atlas gives (0.25, 0, 0.234375, 0.3125).
        rects[entry.index] = Rectf(node.x / float(width), node.y / float(height),
                                   (float(entry.width) + node.x) / float(width) - node.x / float(width),
                                   (float(entry.height) + node.y) / float(height) - node.y / float(height));
        // An unreadable source is logged but keeps its rectangle, and packing still succeeds.
        if (!entry.texture->HasCPUCopy())
        {
            LogUnreadable(*entry.texture);
            continue;
        }
        if (compressible)
            CopyBlocks(atlas, *entry.texture, node, atlasFormat);
        else
            CopyPixels(atlas, *entry.texture, node, padding);
    }
    return true;
}

bool PackTextureAtlas(Texture2D& atlas, int maximumSize, int count, Texture2D* const* sources, Rectf* rects, int padding,
                      bool upload, bool makeNoLongerReadable)
{
    // A device limit of 0 or less is ignored.
    if (GetGraphicsCaps().maxTextureSize > 0)
        maximumSize = std::min(maximumSize, GetGraphicsCaps().maxTextureSize);
    std::vector<Texture2D*> unique;
    std::vector<int> entryOf(size_t(std::max(count, 0)), -1);
    for (int i = 0; i < count; ++i)
    {
        if (sources[i] == nullptr)
            continue;
        auto found = std::find(unique.begin(), unique.end(), sources[i]);
        // For a new source the distance equals the current count, the index push_back is about to
        // fill. It must be read first, because push_back can invalidate the iterator.
        entryOf[size_t(i)] = int(found - unique.begin());
        if (found == unique.end())
            unique.push_back(sources[i]);
    }
    std::vector<Rectf> uniqueRects(unique.size(), Rectf(0, 0, 0, 0));
    // With only null sources the core is skipped, the atlas keeps its contents and the result is
    // still true.
    if (!unique.empty() &&
        !PackTexturesIntoAtlas(atlas, maximumSize, int(unique.size()), unique.data(), uniqueRects.data(), padding,
                               upload ? 0 : kTextureInitKeepDeviceData))
        return false;
    for (int i = 0; i < count; ++i)
        rects[i] = entryOf[size_t(i)] < 0 ? Rectf(0, 0, 0, 0) : uniqueRects[size_t(entryOf[size_t(i)])];
    if (upload)
    {
        // A compressed atlas keeps the levels copied from its sources; the others are rebuilt from
        // level 0, which has to happen while the CPU copy is still there.
        if (!IsCompressedTextureFormat(atlas.GetTextureFormat()))
            atlas.RebuildMipMap();
        if (makeNoLongerReadable)
        {
            // Made at run time: a device reload cannot read it back from a file, so it must never
            // be unloaded for one.
            atlas.SetIsReadable(false);
            atlas.SetRunTimeModified(true);
        }
        atlas.AwakeAfterLoad(kDefaultAwakeFromLoad);
    }
    return true;
}
