/*
 * Computes an output's colour one pixel at a time and stores a finished picture as a chain of ever
 * smaller levels. EvaluateSubstanceGenerator chooses the pattern by its code and depends on its
 * arguments alone, so pixels can be computed in any order. StoreSubstanceChain writes a level,
 * halves it and goes on down to 1 x 1. SubstanceChainSize walks the same sizes through the same
 * LevelSize, which is why a buffer of that many bytes is filled exactly; a change to one walk must
 * be made in the other.
 */
#include "External/SubstanceEngine/SubstanceGenerators.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Must stay a power of two, because Noise wraps cell numbers by masking with kNoiseCells - 1.
constexpr uint32_t kNoiseCells = 8;

float Lattice(uint32_t x, uint32_t y, int32_t seed)
{
    // Unsigned arithmetic wraps on overflow, so every cell and seed, a negative one included,
    // gives a repeatable hash.
    uint32_t h = x * 73856093u ^ y * 19349663u ^ uint32_t(seed) * 83492791u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The 24 bits kept fit a float exactly, so the result reaches 0 but stays below 1.
    return float(h >> 8) / float(1u << 24);
}

float Smooth(float t)
{
    // Keeps 0 and 1 in place with a flat slope at both, so neighbouring cells join without a
    // crease; 0.25 becomes 0.15625.
    return t * t * (3.0f - 2.0f * t);
}

// Value noise of kNoiseCells cells across the output, wrapping so that the output tiles.
float Noise(float u, float v, int32_t seed)
{
    const float fu = std::floor(u), fv = std::floor(v);
    const float tu = Smooth(u - fu), tv = Smooth(v - fv);
    // The signed 64-bit step lets a negative time wrap too: cell -1 becomes 7, and cell 8 becomes
    // 0.
    const auto wrap = [](float cell) { return uint32_t(int64_t(cell) & (kNoiseCells - 1)); };
    const uint32_t x0 = wrap(fu), x1 = wrap(fu + 1), y0 = wrap(fv), y1 = wrap(fv + 1);
    const float top = Lattice(x0, y0, seed) + (Lattice(x1, y0, seed) - Lattice(x0, y0, seed)) * tu;
    const float bottom = Lattice(x0, y1, seed) + (Lattice(x1, y1, seed) - Lattice(x0, y1, seed)) * tu;
    return top + (bottom - top) * tv;
}

// Halves an RGBA32 level (each side at least 1), averaging the pixels that exist.
std::vector<uint8_t> HalveLevel(const std::vector<uint8_t>& level, uint32_t width, uint32_t height)
{
    const uint32_t w = std::max(1u, width / 2), h = std::max(1u, height / 2);
    std::vector<uint8_t> half(size_t(w) * h * 4);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            for (uint32_t c = 0; c < 4; ++c)
            {
                uint32_t sum = 0, count = 0;
                for (uint32_t dy = 0; dy < 2; ++dy)
                    for (uint32_t dx = 0; dx < 2; ++dx)
                    {
                        // The clamp acts when a side is already 1: the single column or row is
                        // read twice, and the average still divides by four.
                        const uint32_t sx = std::min(width - 1, x * 2 + dx), sy = std::min(height - 1, y * 2 + dy);
                        sum += level[(size_t(sy) * width + sx) * 4 + c];
                        ++count;
                    }
                // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 3, not
                // 2.
                half[(size_t(y) * w + x) * 4 + c] = uint8_t((sum + count / 2) / count);
            }
    return half;
}

// Morton order of the blocks: y bits below x bits up to the shorter side, then the longer side's bits.
uint32_t BlockOrder(uint32_t x, uint32_t y, uint32_t blocksX, uint32_t blocksY)
{
    // Expects block counts that are powers of two. In a 4 x 2 grid, block (2, 1) interleaves one
    // bit of each to 1, then the rest of x, 2 >> 1 = 1, lands at bit 2, giving 5.
    const uint32_t shorter = std::min(blocksX, blocksY);
    const uint32_t longer = blocksY < blocksX ? x : y;
    uint32_t result = 0, bit = 1, destination = 1;
    int shift = 0;
    for (; bit < shorter; bit <<= 1, destination <<= 2, ++shift)
    {
        if (y & bit)
            result |= destination;
        if (x & bit)
            result |= destination << 1;
    }
    return result | (longer >> shift) << (2 * shift);
}

uint32_t PVRTCBlocks(uint32_t side)
{
    // At least two blocks a side are stored even for the smallest levels, so a 1 x 1 level takes 2
    // * 2 * 8 = 32 bytes.
    return std::max(2u, side / 4);
}

// One level in PVRTC 4 bits per pixel: both colours of each block its average, opaque, all
// modulation 0, so a decoder shows the block colours blended between neighbours.
void StorePVRTCLevel(const std::vector<uint8_t>& level, uint32_t width, uint32_t height, uint8_t* destination)
{
    const uint32_t blocksX = PVRTCBlocks(width), blocksY = PVRTCBlocks(height);
    for (uint32_t by = 0; by < blocksY; ++by)
        for (uint32_t bx = 0; bx < blocksX; ++bx)
        {
            uint32_t sum[3] = {0, 0, 0}, count = 0;
            for (uint32_t y = by * 4; y < by * 4 + 4; ++y)
                for (uint32_t x = bx * 4; x < bx * 4 + 4; ++x)
                {
                    // Blocks reaching past a small level repeat its edge pixels, so each block
                    // averages 16 samples.
                    const size_t at = (size_t(std::min(y, height - 1)) * width + std::min(x, width - 1)) * 4;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += level[at + size_t(c)];
                    ++count;
                }
            const uint32_t r = sum[0] / count, g = sum[1] / count, b = sum[2] / count;
            // Colour A has 4 bits of blue where colour B has 5, since bit 0 of the word is the
            // modulation mode and must stay 0. Bits 15 and 31 mark the two colours opaque.
            const uint32_t colourA = 0x8000u | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 4) << 1;
            const uint32_t colourB = 0x80000000u | (r >> 3) << 26 | (g >> 3) << 21 | (b >> 3) << 16;
            const uint32_t word = colourA | colourB;
            uint8_t* block = destination + size_t(BlockOrder(bx, by, blocksX, blocksY)) * 8;
            // The modulation comes first in the block, then the colour word, lowest byte first
            // whatever the host's byte order.
            std::memset(block, 0, 4);
            for (int i = 0; i < 4; ++i)
                block[4 + i] = uint8_t(word >> (8 * i));
        }
}

size_t LevelSize(uint32_t format, uint32_t width, uint32_t height)
{
    if (format == kSubstanceFormatPVRTC4)
        return size_t(PVRTCBlocks(width)) * PVRTCBlocks(height) * 8;
    return size_t(width) * height * 4;
}
} // namespace

SubstanceColour EvaluateSubstanceGenerator(uint32_t generator, const SubstanceGeneratorInputs& inputs, uint32_t x,
                                           uint32_t y, uint32_t width, uint32_t height)
{
    switch (generator)
    {
    case kSubstanceGeneratorChecker: {
        // More tiles than the largest output has pixels look the same; the bound keeps the
        // conversion and the products below in range.
        const uint32_t tiles = uint32_t(std::min(std::max(1.0f, inputs.values[2].c[0]), 4096.0f));
        // Each axis is divided down to a whole tile number before the sum, whose parity picks the
        // colour. With 2 tiles on 8 x 8 pixels, pixel (5, 1) gives 1 + 0, so colour 1.
        const uint32_t cell = (x * tiles / width + y * tiles / height) & 1;
        return inputs.values[cell];
    }
    case kSubstanceGeneratorImage: {
        SubstanceColour colour = inputs.values[1];
        const SubstanceTextureInput* image = inputs.image;
        // An image that is absent, empty or in another format gives transparent black instead of
        // an error.
        if (!image || !image->buffer || image->format != 0 || image->width == 0 || image->height == 0)
            return SubstanceColour{{0, 0, 0, 0}};
        // With x below width the result stays below the image's width: for an image 2 wide on an
        // output 8 wide, x = 3 reads column 0 and x = 4 column 1.
        const uint32_t sx = x * image->width / width, sy = y * image->height / height;
        const uint8_t* pixel = static_cast<const uint8_t*>(image->buffer) + (size_t(sy) * image->width + sx) * 4;
        for (int c = 0; c < 4; ++c)
            colour.c[c] *= float(pixel[c]) / 255.0f;
        return colour;
    }
    case kSubstanceGeneratorNoise: {
        // The lattice repeats every kNoiseCells cells, so a time of any size moves it by its
        // remainder: the cell indices stay in range and the position keeps its precision.
        const float u = (float(x) + 0.5f) / float(width) * kNoiseCells + std::fmod(inputs.time, float(kNoiseCells));
        // The half samples the pixel's centre: row 0 of 16 lies at 0.5 / 16 * 8 = 0.25 of a cell.
        const float v = (float(y) + 0.5f) / float(height) * kNoiseCells;
        const float n = Noise(u, v, inputs.seed);
        SubstanceColour colour;
        for (int c = 0; c < 4; ++c)
            colour.c[c] = inputs.values[0].c[c] + (inputs.values[1].c[c] - inputs.values[0].c[c]) * n;
        return colour;
    }
    // Serves the solid generator and also any unknown code, which is therefore not reported.
    default:
        return inputs.values[0];
    }
}

size_t SubstanceChainSize(uint32_t format, uint32_t width, uint32_t height)
{
    size_t total = 0;
    for (;;)
    {
        total += LevelSize(format, width, height);
        if (width == 1 && height == 1)
            return total;
        // The shorter side waits at 1 while the longer goes on halving: RGBA32 at 4 x 2 takes 32 +
        // 8 + 4 = 44 bytes.
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
    }
}

void StoreSubstanceChain(uint32_t format, const std::vector<uint8_t>& top, uint32_t width, uint32_t height,
                         uint8_t* destination)
{
    std::vector<uint8_t> level = top;
    for (;;)
    {
        if (format == kSubstanceFormatPVRTC4)
            StorePVRTCLevel(level, width, height, destination);
        else
            std::memcpy(destination, level.data(), level.size());
        destination += LevelSize(format, width, height);
        if (width == 1 && height == 1)
            return;
        // Halves the RGBA32 pixels, not the stored blocks, so compression loss does not build up
        // down the chain. It needs the level's old size and so comes before the sides are halved.
        level = HalveLevel(level, width, height);
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
    }
}
