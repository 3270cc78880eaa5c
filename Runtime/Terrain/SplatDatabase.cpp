/*
 * Keeps a terrain's alpha textures in step with its list of splats and bakes both into one base
 * map texture. Splat j has its weight in alpha texture j / 4, channel j % 4, and that pairing by
 * position runs through loading, editing and baking. Baking first sets up a sampler per splat,
 * then fetches the weights through GetAlphamapBytes, which may change the alpha-map resolution,
 * and then blends row by row. Weight edits through SetAlphamaps just set the dirty flag, while
 * changes of resolution or prototypes rebuild the base map at once.
 */
#include "Runtime/Terrain/SplatDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Clamping keeps filtering at the terrain's border from mixing in texels of the opposite edge.
constexpr int kClampWrapMode = 1;

// Clamped below at 0; above 1 gives 255, else v·255 + 0.5 truncated.
uint8_t ToByte(float value)
{
    // Written as a negated comparison so that NaN gives 0 too; converting NaN to an integer would
    // be undefined.
    if (!(value > 0.0f))
        return 0;
    if (value > 1.0f)
        return 255;
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, truncated to
    // 255.
    return uint8_t(value * 255.0f + 0.5f);
}

// Rounds up to whole textures: 0 splats need 0, 4 need 1, 5 need 2.
int AlphaTextureCount(size_t splats) { return int((splats + 3) / 4); }
} // namespace

template<class TransferFunction>
void SplatPrototype::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(texture, "texture");
    transfer.Transfer(normalMap, "normalMap");
    transfer.Transfer(tileSize, "tileSize");
    transfer.Transfer(tileOffset, "tileOffset");
}

// The base map and its dirty flag are left out because both can be derived again from these four
// fields.
template<class TransferFunction>
void SplatDatabase::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Splats, "m_Splats");
    transfer.Transfer(m_AlphaTextures, "m_AlphaTextures");
    transfer.Transfer(m_AlphamapResolution, "m_AlphamapResolution");
    transfer.Transfer(m_BaseMapResolution, "m_BaseMapResolution");
}

// The template's body is in this source file, so each transfer type used elsewhere needs its
// instantiation here or linking fails.
template void SplatDatabase::Transfer(BinaryWriteTransfer& transfer);
template void SplatDatabase::Transfer(BinaryReadTransfer& transfer);
template void SplatDatabase::Transfer(PPtrRemapTransfer& transfer);
template void SplatDatabase::Transfer(TypeTreeTransfer& transfer);

SplatDatabase::~SplatDatabase()
{
    if (m_BaseMap != nullptr)
    {
        // A base map that was never uploaded has no instance ID, so it is deleted directly instead
        // of going through the destruction of registered objects.
        if (m_BaseMap->GetInstanceID() != 0)
            DestroyObjectNow(m_BaseMap);
        else
            DeleteObjectWithLabel(m_BaseMap);
    }
}

void SplatDatabase::AwakeFromLoad(int awakeMode)
{
    // Must come before the textures are made below, since CreateAlphaTexture takes its side from
    // m_AlphamapResolution.
    m_AlphamapResolution = std::clamp(m_AlphamapResolution, kMinSplatResolution, kMaxSplatResolution);
    m_BaseMapResolution = std::clamp(m_BaseMapResolution, kMinSplatResolution, kMaxSplatResolution);
    // The loading thread stops here, before any texture reference is resolved or object created.
    if ((awakeMode & kDidLoadThreaded) != 0)
        return;
    const int needed = AlphaTextureCount(m_Splats.size());
    for (int t = 0; t < needed && t < int(m_AlphaTextures.size()); ++t)
        if (m_AlphaTextures[size_t(t)].Get() == nullptr)
        {
            // The first texture starts with red at 1, which gives the whole terrain to splat 0;
            // the later ones start at zero so that the weights still sum to 1.
            Texture2D* made = CreateAlphaTexture(t == 0 ? ColorRGBAf(1, 0, 0, 0) : ColorRGBAf(0, 0, 0, 0));
            m_AlphaTextures[size_t(t)] = PPtr<Texture2D>(made != nullptr ? made->GetInstanceID() : 0);
        }
    m_BaseMapDirty = true;
}

Texture2D* SplatDatabase::CreateAlphaTexture(const ColorRGBAf& fill)
{
    auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    texture->AwakeAfterLoad(kDefaultAwakeFromLoad);
    ResizeTexture2D(*texture, m_AlphamapResolution, m_AlphamapResolution, kTexFormatARGB32, true);
    texture->SetWrapMode(kClampWrapMode);
    ImageReference image;
    // On failure the texture is still named and returned, only without the fill.
    if (!texture->GetTextureImage(image, 0, 0))
        ErrorString("Unable to retrieve image reference");
    else
    {
        // ARGB32 texels: a, r, g, b.
        const uint8_t texel[4] = {ToByte(fill.a), ToByte(fill.r), ToByte(fill.g), ToByte(fill.b)};
        // Rows are addressed through rowBytes, which need not equal width · 4.
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                std::memcpy(image.pixels + size_t(y) * size_t(image.rowBytes) + size_t(x) * 4, texel, 4);
        texture->RebuildMipsAndUpload();
    }
    char name[32];
    // SetSplatPrototypes calls this before appending, so the count equals the new texture's index
    // there: the first is "SplatAlpha 0".
    std::snprintf(name, sizeof(name), "SplatAlpha %u", unsigned(m_AlphaTextures.size()));
    texture->SetName(name);
    return texture;
}

Texture2D* SplatDatabase::GetAlphamapTexture(int index) const
{
    if (index < 0 || index >= int(m_AlphaTextures.size()))
        return nullptr;
    return m_AlphaTextures[size_t(index)].Get();
}

// Works in two passes: the first reports bad textures and settles the resolution, the second
// copies the weights. It can change m_AlphamapResolution, so a caller must read the resolution
// after this call to index the result correctly.
std::vector<uint8_t> SplatDatabase::GetAlphamapBytes()
{
    const int context = m_Owner != nullptr ? m_Owner->GetInstanceID() : 0;
    char message[160];
    for (size_t t = 0; t < m_AlphaTextures.size(); ++t)
    {
        Texture2D* texture = m_AlphaTextures[t].Get();
        if (texture == nullptr)
        {
            std::snprintf(message, sizeof(message), "splatdatabase alphamap %d is null", int(t));
            ErrorStringObject(message, context);
        }
        else if (texture->GetDataWidth() != m_AlphamapResolution)
        {
            if (t == 0)
            {
                std::snprintf(message, sizeof(message),
                              "splatdatabase alphamap %d texture size doesn't match alphamap resolution setting: please resave the terrain asset.", int(t));
                WarningStringObject(message, context);
                // Texture 0 decides the side for the rest. With a setting of 512 and a texture 0
                // of 1024, the resolution becomes 1024, and a second texture of 512 is then
                // reported and adds no weights.
                m_AlphamapResolution = std::clamp(texture->GetDataWidth(), kMinSplatResolution, kMaxSplatResolution);
            }
            else
            {
                std::snprintf(message, sizeof(message), "splatdatabase alphamap %d texture size doesn't match to other alphamap textures.", int(t));
                ErrorStringObject(message, context);
            }
        }
    }
    const int r = m_AlphamapResolution;
    const size_t n = m_Splats.size();
    // Starts at zero, so the splats of a texture skipped below simply get no weight.
    std::vector<uint8_t> bytes(n * size_t(r) * size_t(r), 0);
    std::vector<ColorRGBA32> texels(size_t(r) * size_t(r));
    for (size_t t = 0; t < m_AlphaTextures.size() && 4 * t < n; ++t)
    {
        Texture2D* texture = m_AlphaTextures[t].Get();
        if (texture == nullptr || texture->GetDataWidth() != r || texture->GetDataHeight() != r || !GetPixels32(*texture, 0, texels.data()))
        {
            std::snprintf(message, sizeof(message), "splatdatabase alphamap %d is invalid", int(t));
            ErrorStringObject(message, context);
            continue;
        }
        // The last texture may be partly used: with 6 splats, texture 1 supplies only r and g.
        const size_t channels = std::min<size_t>(4, n - 4 * t);
        for (size_t i = 0; i < texels.size(); ++i)
        {
            const uint8_t rgba[4] = {texels[i].r, texels[i].g, texels[i].b, texels[i].a};
            // With 6 splats, texel 10, texture 1 and channel 1 land at 10 · 6 + 4 + 1 = 65, the
            // weight of splat 5.
            for (size_t c = 0; c < channels; ++c)
                bytes[i * n + 4 * t + c] = rgba[c];
        }
    }
    return bytes;
}

namespace
{
struct SplatSampler
{
    // A sampler's positions are in 16.16 fixed point texels, and the masks are the last valid
    // position, side · 65536 − 1. The defaults describe a single texel with no movement, which is
    // what a missing splat texture uses.
    std::vector<ColorRGBA32> pixels;
    int mw = 1;
    int64_t maskX = 0, maskY = 0, stepX = 0, stepY = 0, startX = 0, curY = 0, curX = 0, rowStart = 0;
};
} // namespace

void SplatDatabase::RecalculateBasemap(bool upload)
{
    const int b = m_BaseMapResolution;
    if (m_BaseMap == nullptr)
    {
        // The new texture has no instance ID yet; UploadBasemap gives it one, so this part can run
        // without registering anything.
        m_BaseMap = static_cast<Texture2D*>(ProduceObject<Texture2D>(kMemTexture, kCreateObjectDefault));
        m_BaseMap->Reset();
        m_BaseMap->InitTexture(b, b, kTexFormatRGBA32, kTextureInitMipMaps | kTextureInitKeepDeviceData, 1);
    }
    else if (m_BaseMap->GetDataWidth() != b || m_BaseMap->GetDataHeight() != b || m_BaseMap->GetTextureFormat() != kTexFormatRGBA32 || !m_BaseMap->HasMipMap())
        ResizeTexture2D(*m_BaseMap, b, b, kTexFormatRGBA32, true);

    const Heightmap& map = m_Owner->GetHeightmap();
    const float sizeX = map.GetScale().x * float(map.GetWidth() - 1);
    const float sizeZ = map.GetScale().z * float(map.GetHeight() - 1);
    const int context = m_Owner->GetInstanceID();
    const size_t n = m_Splats.size();
    std::vector<SplatSampler> samplers(n);
    int colorSpace = 0;
    char message[96];
    for (size_t j = 0; j < n; ++j)
    {
        SplatSampler& s = samplers[j];
        Texture2D* texture = m_Splats[j].texture.Get();
        if (texture == nullptr)
        {
            std::snprintf(message, sizeof(message), "Terrain splat %d is null.", int(j));
            ErrorStringObject(message, context);
            // One white texel with masks and steps of 0: wrapping by a size of 1 gives position 0
            // every time.
            s.pixels.assign(1, ColorRGBA32(255, 255, 255, 255));
            continue;
        }
        if (texture->GetStoredColorSpace() != 0)
            colorSpace = 1;
        const float tilesX = sizeX / m_Splats[j].tileSize.x;
        const float tilesZ = sizeZ / m_Splats[j].tileSize.y;
        const int64_t w = texture->GetDataWidth();
        const int64_t h = texture->GetDataHeight();
        // Base-map texels covered by one tile, at least 1 so that the division below is defined:
        // 1000 tiles over 512 texels would otherwise truncate to 0.
        const int64_t perX = std::max<int64_t>(1, int64_t(float(b) / tilesX));
        const int64_t perZ = std::max<int64_t>(1, int64_t(float(b) / tilesZ));
        // Source texels per base-map texel by area; half its log2 is the mip level. A 256 × 256
        // texture tiled every 15 units over 500 units, on a 512 base map, covers 15 × 15 texels:
        // 65536 / 225 = 291, log2 is about 8.2, so level 4 with 16 × 16 texels.
        const int64_t q = (w * h) / (perX * perZ);
        // Below a quotient of 1 the finest level (log2 of 0 has no integer).
        int m = q >= 1 ? int(0.5 * std::log2(double(q))) : 0;
        m = std::clamp(m, 0, std::max(0, texture->CountTextureMipmaps() - 1));
        const int align = GetTextureBlockAlignment(texture->GetTextureFormat());
        // A block-compressed level smaller than a block still occupies a whole one, so the buffer
        // sides never go below the block alignment.
        const int mw = std::max(int(w >> m), align);
        const int mh = std::max(int(h >> m), align);
        s.pixels.assign(size_t(mw) * size_t(mh), ColorRGBA32(0, 0, 0, 0));
        if (!GetPixels32(*texture, m, s.pixels.data()))
        {
            // Clears whatever a failed read may have left; the splat then adds black.
            std::fill(s.pixels.begin(), s.pixels.end(), ColorRGBA32(0, 0, 0, 0));
            ErrorStringObject("Failed to get pixels of splat texture", context);
        }
        s.mw = mw;
        s.maskX = (int64_t(mw) << 16) - 1;
        s.maskY = (int64_t(mh) << 16) - 1;
        // Texels advanced per base-map texel. In the example above, 33.3 tiles · 16 / 512 is about
        // 1.04 texels.
        s.stepX = int64_t(tilesX * float(mw) / float(b) * 65536.0f);
        s.stepY = int64_t(tilesZ * float(mh) / float(b) * 65536.0f);
        // The terrain size cancels out, leaving offset / tile size in tiles: an offset of 7.5 with
        // tiles of 15 starts half a tile in, at texel 8 of 16. The half step added to both axes
        // samples at the centre of a base-map texel.
        s.startX = int64_t(m_Splats[j].tileOffset.x / sizeX * tilesX * float(mw) * 65536.0f);
        s.curY = int64_t(m_Splats[j].tileOffset.y / sizeZ * tilesZ * float(mh) * 65536.0f) + s.stepY / 2;
    }
    // A true modulo: positions wrap for any texture side, not only powers of two.
    auto wrap = [](int64_t value, int64_t mask) {
        const int64_t size = mask + 1;
        value %= size;
        // The remainder of a negative value is negative in C++, as with a negative tile offset, so
        // one size is added to bring it into range.
        return value < 0 ? value + size : value;
    };
    for (SplatSampler& s : samplers)
        s.curY = wrap(s.curY, s.maskY);
    m_BaseMap->SetStoredColorSpaceNoApply(colorSpace);

    // Must precede the read of m_AlphamapResolution below, which this call may change.
    const std::vector<uint8_t> weights = GetAlphamapBytes();
    const int r = m_AlphamapResolution;
    // Truncated, so the last position stays below the alpha map's side. A 512 alpha map on a 1024
    // base map steps by 32768, half a texel, and each weight serves two base-map texels per axis.
    const int64_t alphaStep = (int64_t(r) << 16) / b;
    ImageReference image;
    // Leaves without clearing the dirty flag, as nothing has been baked.
    if (!m_BaseMap->GetTextureImage(image, 0, 0))
        return;
    int64_t ay = 0;
    for (int y = 0; y < b; ++y)
    {
        for (SplatSampler& s : samplers)
        {
            // X restarts for every row, while curY carries on from row to row.
            s.curX = wrap(s.startX + s.stepX / 2, s.maskX);
            s.rowStart = (s.curY >> 16) * s.mw;
        }
        int64_t ax = 0;
        uint8_t* row = image.pixels + size_t(y) * size_t(image.rowBytes);
        for (int x = 0; x < b; ++x)
        {
            // Dropping the 16 fraction bits picks a single weight texel, without filtering.
            const size_t i = size_t((ay >> 16) * r + (ax >> 16));
            uint32_t red = 0, green = 0, blue = 0;
            for (size_t j = 0; j < n; ++j)
            {
                SplatSampler& s = samplers[j];
                const uint32_t wt = weights[i * n + j];
                const ColorRGBA32& c = s.pixels[size_t(s.rowStart + (s.curX >> 16))];
                // Shifting by 8 divides by 256, not 255: full weight on a channel of 255 gives
                // 65025 >> 8 = 254.
                red += (wt * c.r) >> 8;
                green += (wt * c.g) >> 8;
                blue += (wt * c.b) >> 8;
                s.curX = wrap(s.curX + s.stepX, s.maskX);
            }
            // Saturating per channel: weights summing above 255 do not bleed into the next channel.
            row[4 * x + 0] = uint8_t(std::min<uint32_t>(red, 255));
            row[4 * x + 1] = uint8_t(std::min<uint32_t>(green, 255));
            row[4 * x + 2] = uint8_t(std::min<uint32_t>(blue, 255));
            row[4 * x + 3] = 0;
            ax += alphaStep;
        }
        for (SplatSampler& s : samplers)
            s.curY = wrap(s.curY + s.stepY, s.maskY);
        ay += alphaStep;
    }
    if (n == 0)
        for (int y = 0; y < b; ++y)
            std::memset(image.pixels + size_t(y) * size_t(image.rowBytes), 255, size_t(b) * 4);
    // The chain is derived from level 0, so it has to follow the last pixel write and precede the
    // upload.
    m_BaseMap->RebuildMipMap();
    if (upload)
        UploadBasemap();
    m_BaseMapDirty = false;
}

// Returns whether a rebuild was run. Several SetAlphamaps calls in a row therefore cost one
// rebuild here.
bool SplatDatabase::RecalculateBasemapIfDirty()
{
    if (!m_BaseMapDirty)
        return false;
    RecalculateBasemap(true);
    return true;
}

void SplatDatabase::UploadBasemap()
{
    if (m_BaseMap == nullptr)
        return;
    // Happens once per base map, on its first upload, including one baked earlier without upload.
    if (m_BaseMap->GetInstanceID() == 0)
    {
        AllocateInstanceIDLocked(m_BaseMap);
        m_BaseMap->SetHideFlags(kTerrainObjectHideFlags);
        m_BaseMap->SetWrapMode(kClampWrapMode);
    }
    m_BaseMap->AwakeAfterLoad(kDefaultAwakeFromLoad);
}

bool SplatDatabase::IsInsideAlphamap(int x, int y, int width, int height) const
{
    if (x < 0 || y < 0 || width < 0 || height < 0)
        return false;
    // Summed in 64 bits so that a huge width cannot overflow. At a side of 512, x = 500 with width
    // 12 fits and 13 does not; an empty rectangle at 512 fits.
    return int64_t(x) + width <= m_AlphamapResolution && int64_t(y) + height <= m_AlphamapResolution;
}

bool SplatDatabase::GetAlphamaps(int x, int y, int width, int height, float* out)
{
    if (!IsInsideAlphamap(x, y, width, height))
        return false;
    const size_t n = m_Splats.size();
    std::vector<ColorRGBAf> rect(size_t(width) * size_t(height));
    char message[64];
    for (size_t t = 0; 4 * t < n; ++t)
    {
        Texture2D* texture = GetAlphamapTexture(int(t));
        if (texture == nullptr || !GetPixelsFloat(*texture, x, y, width, height, 0, rect.data()))
        {
            std::snprintf(message, sizeof(message), "splatdatabase alphamap %d is null", int(t));
            ErrorStringObject(message, m_Owner->GetInstanceID());
            // A texture that is gone or unreadable reads as weight 0; the call still succeeds.
            // Clearing also removes the values of the previous texture, as rect is reused.
            std::fill(rect.begin(), rect.end(), ColorRGBAf(0, 0, 0, 0));
        }
        const size_t channels = std::min<size_t>(4, n - 4 * t);
        // Steps through r, g, b, a as four consecutive floats.
        for (size_t i = 0; i < rect.size(); ++i)
            for (size_t c = 0; c < channels; ++c)
                out[i * n + 4 * t + c] = (&rect[i].r)[c];
    }
    return true;
}

bool SplatDatabase::SetAlphamaps(int x, int y, int width, int height, const float* data)
{
    if (!IsInsideAlphamap(x, y, width, height))
        return false;
    const size_t n = m_Splats.size();
    std::vector<ColorRGBAf> rect(size_t(width) * size_t(height));
    char message[64];
    for (size_t t = 0; 4 * t < n; ++t)
    {
        // Channels beyond the last splat are written as 0.
        std::fill(rect.begin(), rect.end(), ColorRGBAf(0, 0, 0, 0));
        const size_t channels = std::min<size_t>(4, n - 4 * t);
        for (size_t i = 0; i < rect.size(); ++i)
            for (size_t c = 0; c < channels; ++c)
                (&rect[i].r)[c] = data[i * n + 4 * t + c];
        Texture2D* texture = GetAlphamapTexture(int(t));
        if (texture == nullptr)
        {
            std::snprintf(message, sizeof(message), "splatdatabase alphamap %d is null", int(t));
            ErrorStringObject(message, m_Owner->GetInstanceID());
            // Only the layers of this texture are dropped; the others are still written and the
            // call returns true.
            continue;
        }
        SetPixelsFloat(*texture, x, y, width, height, int(rect.size()), rect.data(), 0);
        texture->RebuildMipsAndUpload();
    }
    m_BaseMapDirty = true;
    return true;
}

void SplatDatabase::SetAlphamapResolution(int resolution)
{
    m_AlphamapResolution = std::clamp(resolution, kMinSplatResolution, kMaxSplatResolution);
    for (size_t t = 0; t < m_AlphaTextures.size(); ++t)
    {
        Texture2D* texture = m_AlphaTextures[t].Get();
        if (texture == nullptr)
            continue;
        ResizeTexture2D(*texture, m_AlphamapResolution, m_AlphamapResolution, kTexFormatARGB32, true);
        // Weights painted before are not resampled: the whole terrain goes back to splat 0.
        const ColorRGBAf fill = t == 0 ? ColorRGBAf(1, 0, 0, 0) : ColorRGBAf(0, 0, 0, 0);
        std::vector<ColorRGBAf> colors(size_t(m_AlphamapResolution) * size_t(m_AlphamapResolution), fill);
        SetPixelsFloat(*texture, 0, 0, m_AlphamapResolution, m_AlphamapResolution, int(colors.size()), colors.data(), 0);
        texture->RebuildMipsAndUpload();
    }
    RecalculateBasemap(true);
}

void SplatDatabase::SetBaseMapResolution(int resolution)
{
    m_BaseMapResolution = std::clamp(resolution, kMinSplatResolution, kMaxSplatResolution);
    // The rebuild notices that the side differs and resizes the texture.
    RecalculateBasemap(true);
}

// Weights stay with positions, not prototypes: after removing the second of three splats, the
// former third takes over the second's weights. Going from 4 to 5 splats adds a zero texture,
// going back destroys it.
void SplatDatabase::SetSplatPrototypes(const std::vector<SplatPrototype>& prototypes)
{
    const size_t k = size_t(AlphaTextureCount(prototypes.size()));
    while (m_AlphaTextures.size() < k)
    {
        Texture2D* made = CreateAlphaTexture(m_AlphaTextures.empty() ? ColorRGBAf(1, 0, 0, 0) : ColorRGBAf(0, 0, 0, 0));
        m_AlphaTextures.push_back(PPtr<Texture2D>(made));
    }
    while (m_AlphaTextures.size() > k)
    {
        // A texture that is already gone only loses its list entry.
        if (Texture2D* texture = m_AlphaTextures.back().Get())
            DestroyObjectNow(texture);
        m_AlphaTextures.pop_back();
    }
    m_Splats = prototypes;
    RecalculateBasemap(true);
}
