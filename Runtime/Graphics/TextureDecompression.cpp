/*
 * Decodes DXT, ETC and PVRTC texture data into 32-bit pixels laid out as R, G, B, A bytes. The
 * level entry point works out the source size and passes it to the general one, which checks the
 * arguments and chooses a decoder. DXT and ETC blocks stand alone, so they are read, decoded and
 * stored one at a time. PVRTC colours blend four neighbouring blocks, so that path unpacks the
 * whole block grid first and then walks the pixels. Source data that ends early reads as zeros,
 * and no state is kept between calls.
 */
#include "Runtime/Graphics/TextureDecompression.h"

#include "Runtime/Graphics/TextureFormat.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Plain ints leave room for sums outside 0 to 255 before clamping. The PVRTC code also uses this
// type for 5-bit colours with 4-bit alpha.
struct Rgba
{
    int r, g, b, a;
};

inline uint8_t Clamp255(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// outputWidth is the row stride in pixels. Nothing is checked here: callers clip x and y and pass
// channels already within 0 to 255, since the casts would wrap. Writing single bytes keeps the R,
// G, B, A order on any machine.
inline void Store(uint32_t* output, int outputWidth, int x, int y, int r, int g, int b, int a)
{
    uint8_t* p = reinterpret_cast<uint8_t*>(output + size_t(y) * size_t(outputWidth) + size_t(x));
    p[0] = uint8_t(r);
    p[1] = uint8_t(g);
    p[2] = uint8_t(b);
    p[3] = uint8_t(a);
}

// A block of the source, zero bytes past its end.
void ReadBlock(const uint8_t* source, size_t sourceSize, size_t offset, size_t bytes, uint8_t* block)
{
    std::memset(block, 0, bytes);
    // The test must come before the subtraction, which is unsigned and would wrap for an offset
    // past the end.
    if (offset < sourceSize)
        std::memcpy(block, source + offset, std::min(bytes, sourceSize - offset));
}

// Puts the first byte in bits 56 to 63, the numbering that the ETC bit positions below rely on.
inline uint64_t BigEndian64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | p[i];
    return v;
}

// Assembled from bytes, so p needs no alignment and the result does not depend on the machine's
// byte order.
inline uint32_t Little32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// DXT --------------------------------------------------------------------------------------------

void Expand565(uint32_t c, int& r, int& g, int& b)
{
    r = int((c >> 11) & 31);
    g = int((c >> 5) & 63);
    b = int(c & 31);
    // Repeating the top bits in the empty low ones makes the range reach both ends: 31 becomes 248
    // | 7 = 255, and 0 stays 0.
    r = r << 3 | r >> 2;
    g = g << 2 | g >> 4;
    b = b << 3 | b >> 2;
}

// Colours of a DXT colour block; fourColours forces the 4-colour mode (DXT3 and DXT5).
void DXTColours(const uint8_t* block, bool fourColours, Rgba colours[4])
{
    const uint32_t c0 = uint32_t(block[0]) | uint32_t(block[1]) << 8, c1 = uint32_t(block[2]) | uint32_t(block[3]) << 8;
    Rgba a{0, 0, 0, 255}, b{0, 0, 0, 255};
    Expand565(c0, a.r, a.g, a.b);
    Expand565(c1, b.r, b.g, b.b);
    colours[0] = a;
    colours[1] = b;
    // The order of the two raw 16-bit values selects the mode, so they are compared before
    // expansion.
    if (fourColours || c0 > c1)
    {
        // Divisions truncate: endpoints 255 and 0 give 170 and 85.
        colours[2] = {(2 * a.r + b.r) / 3, (2 * a.g + b.g) / 3, (2 * a.b + b.b) / 3, 255};
        colours[3] = {(a.r + 2 * b.r) / 3, (a.g + 2 * b.g) / 3, (a.b + 2 * b.b) / 3, 255};
    }
    else
    {
        colours[2] = {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, 255};
        colours[3] = {0, 0, 0, 255}; // DXT1 textures are opaque: black
    }
}

// Fills pixels in row order, i = y * 4 + x. DXT3 and DXT5 keep 8 bytes of alpha ahead of the
// colour block, and the alpha passes run last because the colour pass writes 255 there.
void DecodeDXTBlock(int format, const uint8_t* block, Rgba pixels[16])
{
    const uint8_t* colourBlock = format == kTexFormatDXT1 ? block : block + 8;
    Rgba colours[4];
    DXTColours(colourBlock, format != kTexFormatDXT1, colours);
    const uint32_t indices = Little32(colourBlock + 4);
    for (int i = 0; i < 16; ++i)
        pixels[i] = colours[(indices >> (2 * i)) & 3];
    if (format == kTexFormatDXT3)
    {
        // Two pixels share a byte, the low half first, and times 17 stretches 0 to 15 over 0 to
        // 255.
        for (int i = 0; i < 16; ++i)
            pixels[i].a = ((block[i / 2] >> ((i & 1) * 4)) & 15) * 17;
    }
    else if (format == kTexFormatDXT5)
    {
        const int a0 = block[0], a1 = block[1];
        int alphas[8] = {a0, a1};
        // The order of the endpoints again picks the mode: six steps in between, or four steps
        // plus fixed 0 and 255. With 255 and 0 the in-between values run from 218 (1530 / 7) down
        // to 36.
        if (a0 > a1)
            for (int k = 2; k < 8; ++k)
                alphas[k] = (a0 * (8 - k) + a1 * (k - 1)) / 7;
        else
        {
            for (int k = 2; k < 6; ++k)
                alphas[k] = (a0 * (6 - k) + a1 * (k - 1)) / 5;
            alphas[6] = 0;
            alphas[7] = 255;
        }
        // The 3-bit indices straddle bytes (pixel 2 uses bits 6 to 8), so all 48 bits are gathered
        // into one word first.
        uint64_t bits = 0;
        for (int k = 0; k < 6; ++k)
            bits |= uint64_t(block[2 + k]) << (8 * k);
        for (int i = 0; i < 16; ++i)
            pixels[i].a = alphas[(bits >> (3 * i)) & 7];
    }
}

// ETC --------------------------------------------------------------------------------------------

const int kETCModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};
// Distances added to and taken from a base colour in the T and H modes.
const int kETCDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// A block chooses one row, and each pixel's 3-bit index chooses the column.
const int kEACModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11}, {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10}, {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},  {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},  {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

inline int Extend4(int v) { return v << 4 | v; }
inline int Extend5(int v) { return v << 3 | v >> 2; }
// Takes count bits whose lowest is at shift. The mask is built in 32 bits, so count must stay
// below 32.
inline int Bits(uint64_t v, int shift, int count) { return int((v >> shift) & ((1u << count) - 1)); }

// Pixel i of a block runs down the columns: i = x * 4 + y.
inline int PixelIndex(uint64_t b, int i) { return ((Bits(b, 16 + i, 1)) << 1) | Bits(b, i, 1); }

// Decodes one colour block. punchThrough: the ETC2 RGBA1 form, whose bit 33 is the opaque flag.
// etc1: the plain ETC1 form (no T, H or planar modes).
void DecodeETCColourBlock(uint64_t b, bool punchThrough, bool etc1, Rgba pixels[16])
{
    // Bit 33 has two meanings. Punch-through blocks are treated as differential whatever it holds,
    // and there it tells whether the block is opaque; in the other forms it selects differential
    // colours.
    const bool diffBit = Bits(b, 33, 1) != 0;
    const bool differential = punchThrough || diffBit;
    const bool opaque = !punchThrough || diffBit;
    if (differential && !etc1)
    {
        // The xor and subtraction sign-extend a 3-bit delta: 3 stays 3 and 5 becomes -3. A sum
        // outside 0 to 31 is the signal for the extra modes, tested in the order red for T, green
        // for H, blue for planar. Red 30 with delta 3 gives 33, hence T mode.
        const int r = Bits(b, 59, 5) + ((Bits(b, 56, 3) ^ 4) - 4);
        const int g = Bits(b, 51, 5) + ((Bits(b, 48, 3) ^ 4) - 4);
        const int bl = Bits(b, 43, 5) + ((Bits(b, 40, 3) ^ 4) - 4);
        if (r < 0 || r > 31 || g < 0 || g > 31 || bl < 0 || bl > 31)
        {
            Rgba paint[4];
            if (r < 0 || r > 31)
            {
                // T mode.
                const Rgba c1{Extend4(Bits(b, 59, 2) << 2 | Bits(b, 56, 2)), Extend4(Bits(b, 52, 4)), Extend4(Bits(b, 48, 4)), 255};
                const Rgba c2{Extend4(Bits(b, 44, 4)), Extend4(Bits(b, 40, 4)), Extend4(Bits(b, 36, 4)), 255};
                // The index skips bit 33, which is already in use as the mode flag.
                const int d = kETCDistances[Bits(b, 34, 2) << 1 | Bits(b, 32, 1)];
                paint[0] = c1;
                paint[1] = {Clamp255(c2.r + d), Clamp255(c2.g + d), Clamp255(c2.b + d), 255};
                paint[2] = c2;
                paint[3] = {Clamp255(c2.r - d), Clamp255(c2.g - d), Clamp255(c2.b - d), 255};
            }
            else if (g < 0 || g > 31)
            {
                // H mode.
                const int r1 = Bits(b, 59, 4), g1 = Bits(b, 56, 3) << 1 | Bits(b, 52, 1), b1 = Bits(b, 51, 1) << 3 | Bits(b, 47, 3);
                const int r2 = Bits(b, 43, 4), g2 = Bits(b, 39, 4), b2 = Bits(b, 35, 4);
                int index = Bits(b, 34, 1) << 2 | Bits(b, 32, 1) << 1;
                // The lowest index bit is not stored but follows from the order of the two
                // colours, so swapping them picks a different distance. For example, 0xF00 against
                // 0x0F0 sets it.
                if ((r1 << 8 | g1 << 4 | b1) >= (r2 << 8 | g2 << 4 | b2))
                    index |= 1;
                const int d = kETCDistances[index];
                const Rgba c1{Extend4(r1), Extend4(g1), Extend4(b1), 255}, c2{Extend4(r2), Extend4(g2), Extend4(b2), 255};
                paint[0] = {Clamp255(c1.r + d), Clamp255(c1.g + d), Clamp255(c1.b + d), 255};
                paint[1] = {Clamp255(c1.r - d), Clamp255(c1.g - d), Clamp255(c1.b - d), 255};
                paint[2] = {Clamp255(c2.r + d), Clamp255(c2.g + d), Clamp255(c2.b + d), 255};
                paint[3] = {Clamp255(c2.r - d), Clamp255(c2.g - d), Clamp255(c2.b - d), 255};
            }
            else
            {
                // Planar mode: always opaque.
                const int ro = Bits(b, 57, 6), go = Bits(b, 56, 1) << 6 | Bits(b, 49, 6);
                // The fields are split up to step around the bits that force the blue overflow and
                // mark the mode.
                const int bo = Bits(b, 48, 1) << 5 | Bits(b, 43, 2) << 3 | Bits(b, 39, 3);
                const int rh = Bits(b, 34, 5) << 1 | Bits(b, 32, 1), gh = Bits(b, 25, 7), bh = Bits(b, 19, 6);
                const int rv = Bits(b, 13, 6), gv = Bits(b, 6, 7), bv = Bits(b, 0, 6);
                // Six and seven bits widen to eight by repeating the top bits, so 63 and 127 both
                // become 255.
                auto e6 = [](int v) { return v << 2 | v >> 4; };
                auto e7 = [](int v) { return v << 1 | v >> 6; };
                const int R0 = e6(ro), G0 = e7(go), B0 = e6(bo), RH = e6(rh), GH = e7(gh), BH = e6(bh), RV = e6(rv),
                          GV = e7(gv), BV = e6(bv);
                // The three colours sit at (0, 0), (4, 0) and (0, 4), and each pixel lies on the
                // plane through them. The sum is scaled by 4, with 2 added for rounding: 0 at the
                // origin and 255 at (4, 0) give (510 + 2) >> 2 = 128 at x = 2.
                for (int x = 0; x < 4; ++x)
                    for (int y = 0; y < 4; ++y)
                        pixels[x * 4 + y] = {Clamp255((x * (RH - R0) + y * (RV - R0) + 4 * R0 + 2) >> 2),
                                             Clamp255((x * (GH - G0) + y * (GV - G0) + 4 * G0 + 2) >> 2),
                                             Clamp255((x * (BH - B0) + y * (BV - B0) + 4 * B0 + 2) >> 2), 255};
                // Planar blocks have no pixel indices, so the paint lookup below must not run.
                return;
            }
            for (int i = 0; i < 16; ++i)
            {
                // In a punch-through block that is not opaque, index 2 means a fully transparent
                // pixel instead of a paint colour.
                const int index = PixelIndex(b, i);
                pixels[i] = !opaque && index == 2 ? Rgba{0, 0, 0, 0} : paint[index];
            }
            return;
        }
    }
    // One base colour for each half of the block.
    Rgba base[2];
    if (differential)
    {
        const int r = Bits(b, 59, 5), g = Bits(b, 51, 5), bl = Bits(b, 43, 5);
        // The mask matters only for plain ETC1. The other forms have already returned when a sum
        // leaves the range, while here 30 + 3 wraps to 1.
        const int r2 = (r + ((Bits(b, 56, 3) ^ 4) - 4)) & 31, g2 = (g + ((Bits(b, 48, 3) ^ 4) - 4)) & 31,
                  b2 = (bl + ((Bits(b, 40, 3) ^ 4) - 4)) & 31;
        base[0] = {Extend5(r), Extend5(g), Extend5(bl), 255};
        base[1] = {Extend5(r2), Extend5(g2), Extend5(b2), 255};
    }
    else
    {
        // Without deltas each half has its own 4-bit colour, widened by repeating it: 10 becomes
        // 170.
        base[0] = {Extend4(Bits(b, 60, 4)), Extend4(Bits(b, 52, 4)), Extend4(Bits(b, 44, 4)), 255};
        base[1] = {Extend4(Bits(b, 56, 4)), Extend4(Bits(b, 48, 4)), Extend4(Bits(b, 40, 4)), 255};
    }
    const int tables[2] = {Bits(b, 37, 3), Bits(b, 34, 3)};
    const bool flip = Bits(b, 32, 1) != 0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
        {
            // The flip bit splits the block into top and bottom halves instead of left and right
            // ones.
            const int i = x * 4 + y, sub = flip ? (y >= 2) : (x >= 2);
            const int index = PixelIndex(b, i);
            if (!opaque && index == 2)
            {
                pixels[i] = {0, 0, 0, 0};
                continue;
            }
            const int* m = kETCModifiers[tables[sub]];
            // The low index bit picks the larger step and the high bit makes it negative, so index
            // 3 with the first table gives -8.
            int modifier = (index & 1) ? m[1] : m[0];
            if (index & 2)
                modifier = -modifier;
            // With transparency in use, index 0 stands for the unmodified base colour.
            if (!opaque && index == 0)
                modifier = 0;
            const Rgba& c = base[sub];
            pixels[i] = {Clamp255(c.r + modifier), Clamp255(c.g + modifier), Clamp255(c.b + modifier), 255};
        }
}

// Writes alpha only, in the same column order as the colours. Pixel 0 has the highest index bits,
// 45 to 47, and pixel 15 the lowest. Base 128, multiplier 3, row 0 and index 3 give 128 - 45 = 83.
void DecodeEACAlpha(uint64_t b, Rgba pixels[16])
{
    const int base = Bits(b, 56, 8), multiplier = Bits(b, 52, 4);
    const int* table = kEACModifiers[Bits(b, 48, 4)];
    for (int i = 0; i < 16; ++i)
        pixels[i].a = Clamp255(base + multiplier * table[Bits(b, 45 - 3 * i, 3)]);
}

// ETC pixels run down the columns; DXT pixels along the rows.
bool DecodeBlockFormat(int format, int width, int height, const uint8_t* source, size_t sourceSize, int outputWidth,
                       int outputHeight, uint32_t* output)
{
    // Relies on the order of the format constants: PVRTC has been routed elsewhere, so the formats
    // from kTexFormatETC2_RGB up that arrive here are ETC2 ones.
    const bool etc = format == kTexFormatETC_RGB4 || format >= kTexFormatETC2_RGB;
    const size_t blockBytes = (format == kTexFormatDXT1 || format == kTexFormatETC_RGB4 || format == kTexFormatETC2_RGB ||
                               format == kTexFormatETC2_RGBA1)
                                  ? 8
                                  : 16;
    // Partial blocks are stored whole, so a side of 5 takes 2 blocks. Output beyond the last
    // source block is left as it was.
    const int blocksX = (width + 3) / 4, blocksY = (height + 3) / 4;
    uint8_t block[16];
    Rgba pixels[16];
    for (int by = 0; by < blocksY; ++by)
        for (int bx = 0; bx < blocksX; ++bx)
        {
            // Blocks wholly outside the output are skipped, yet offsets still count the full
            // source row, so a smaller output crops the image.
            if (bx * 4 >= outputWidth || by * 4 >= outputHeight)
                continue;
            ReadBlock(source, sourceSize, (size_t(by) * size_t(blocksX) + size_t(bx)) * blockBytes, blockBytes, block);
            if (!etc)
                DecodeDXTBlock(format, block, pixels);
            else if (format == kTexFormatETC2_RGBA8)
            {
                // Alpha is in the first 8 bytes and colour in the last 8. Colour has to be decoded
                // first, since it overwrites all four channels.
                DecodeETCColourBlock(BigEndian64(block + 8), false, false, pixels);
                DecodeEACAlpha(BigEndian64(block), pixels);
            }
            else
                DecodeETCColourBlock(BigEndian64(block), format == kTexFormatETC2_RGBA1, format == kTexFormatETC_RGB4, pixels);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                {
                    const int ox = bx * 4 + x, oy = by * 4 + y;
                    if (ox >= outputWidth || oy >= outputHeight)
                        continue;
                    const Rgba& p = pixels[etc ? x * 4 + y : y * 4 + x];
                    Store(output, outputWidth, ox, oy, p.r, p.g, p.b, p.a);
                }
        }
    return true;
}

// PVRTC ------------------------------------------------------------------------------------------

// Morton order: y bits below x bits up to the smaller count, then the longer axis's remaining bits.
uint32_t Twiddle(uint32_t x, uint32_t y, uint32_t blocksX, uint32_t blocksY)
{
    const uint32_t minimum = std::min(blocksX, blocksY);
    // On a square power-of-two grid the choice makes no difference, because no bits are left after
    // the loop.
    uint32_t longer = blocksY < blocksX ? x : y;
    uint32_t result = 0, sourceBit = 1, destinationBit = 1;
    int shift = 0;
    while (sourceBit < minimum)
    {
        if (y & sourceBit)
            result |= destinationBit;
        if (x & sourceBit)
            result |= destinationBit << 1;
        sourceBit <<= 1;
        destinationBit <<= 2;
        ++shift;
    }
    // Example on 8 x 4 blocks: x = 5, y = 2 interleave to 2 | 4 = 6, the leftover x bit adds 1 <<
    // 4, and the block is number 22.
    return result | (longer >> shift) << (2 * shift);
}

// Colours A and B in 5 bits per channel and 4 bits of alpha.
Rgba ColourA(uint32_t c)
{
    // Bit 15 marks an opaque colour. Blue has only four bits here, because bit 0 of the word holds
    // the block's mode, and its top bit is repeated to make the fifth.
    if (c & 0x8000)
        return {int((c >> 10) & 31), int((c >> 5) & 31), int((c & 0x1E) | ((c & 0x1E) >> 4)), 15};
    // The translucent form has fewer colour bits, widened to five by repeating the top ones, and
    // three alpha bits moved up by one, so its alpha goes no higher than 14.
    return {int(((c & 0xF00) >> 7) | ((c & 0xF00) >> 11)), int(((c & 0xF0) >> 3) | ((c & 0xF0) >> 7)),
            int(((c & 0xE) << 1) | ((c & 0xE) >> 2)), int((c & 0x7000) >> 11)};
}

Rgba ColourB(uint32_t c)
{
    // B has its own opaque flag in bit 31, so one block can pair an opaque colour with a
    // translucent one. Its opaque blue has all five bits.
    if (c & 0x80000000u)
        return {int((c >> 26) & 31), int((c >> 21) & 31), int((c >> 16) & 31), 15};
    return {int(((c & 0xF000000) >> 23) | ((c & 0xF000000) >> 27)), int(((c & 0xF00000) >> 19) | ((c & 0xF00000) >> 23)),
            int(((c & 0xF0000) >> 15) | ((c & 0xF0000) >> 19)), int((c & 0x70000000) >> 27)};
}

// The share of colour B in eighths: 0 is pure A and 8 is pure B.
const int kModulationWeights[4] = {0, 3, 5, 8};

// The modulation word of a 2-bit interpolated block with its mode bits replaced, and the mode:
// 1 average of four neighbours, 2 horizontal, 3 vertical.
uint32_t InterpolatedModulation(uint32_t m, int& mode)
{
    mode = 1;
    // Bit 0 must be read before the last step overwrites it. Bits 0 and 20 carry the mode, so the
    // two pixels they belong to keep one real bit each; copying the bit above it into the lower
    // place makes their index 0 or 3, a weight of 0 or 8.
    if (m & 1)
    {
        mode = (m & (1u << 20)) ? 3 : 2;
        m = (m & (1u << 21)) ? (m | (1u << 20)) : (m & ~(1u << 20));
    }
    m = (m & 2) ? (m | 1) : (m & ~1u);
    return m;
}

// One block unpacked: its two colours, its modulation word (for 2-bit interpolated blocks with the
// mode bits replaced) and its mode (4 bits: 1 punch-through; 2 bits: 0 direct, else the
// interpolation mode).
struct PVRTCBlock
{
    // Red, green, blue in 5 bits and alpha in 4, the same scale for opaque and translucent
    // colours.
    int16_t a[4], b[4];
    uint32_t modulation;
    int mode;
};

struct PVRTCImage
{
    std::vector<PVRTCBlock> blocks; // in row order
    int blocksX, blocksY;           // treated as powers of two: neighbours wrap with a mask
    int blockWidth;                 // 4 or 8 texels
    bool twoBit;

    // The mask wraps neighbours around the edges, negative ones too: with 8 blocks across, -1
    // becomes 7. It needs both counts to be powers of two.
    const PVRTCBlock& At(int bx, int by) const
    {
        return blocks[size_t(by & (blocksY - 1)) * size_t(blocksX) + size_t(bx & (blocksX - 1))];
    }
};

// Blocks past the end of the source read as zero bytes.
void UnpackBlocks(PVRTCImage& image, const uint8_t* source, size_t sourceSize)
{
    // A trailing piece shorter than 8 bytes counts as absent.
    const size_t available = sourceSize / 8;
    image.blocks.resize(size_t(image.blocksX) * size_t(image.blocksY));
    for (int by = 0; by < image.blocksY; ++by)
        for (int bx = 0; bx < image.blocksX; ++bx)
        {
            // The source is in twiddled order; storing the blocks by row lets later lookups use
            // plain coordinates.
            const size_t index = Twiddle(uint32_t(bx), uint32_t(by), uint32_t(image.blocksX), uint32_t(image.blocksY));
            const uint32_t modulation = index < available ? Little32(source + index * 8) : 0;
            const uint32_t colour = index < available ? Little32(source + index * 8 + 4) : 0;
            PVRTCBlock& block = image.blocks[size_t(by) * size_t(image.blocksX) + size_t(bx)];
            const Rgba a = ColourA(colour), b = ColourB(colour);
            const int ca[4] = {a.r, a.g, a.b, a.a}, cb[4] = {b.r, b.g, b.b, b.a};
            for (int c = 0; c < 4; ++c)
            {
                block.a[c] = int16_t(ca[c]);
                block.b[c] = int16_t(cb[c]);
            }
            block.modulation = modulation;
            block.mode = int(colour & 1);
            // For 2-bit blocks the flag is replaced by the interpolation mode, while 4-bit blocks
            // keep it as their punch-through flag.
            if (image.twoBit && block.mode != 0)
                block.modulation = InterpolatedModulation(modulation, block.mode);
        }
}

// The stored weight of a 2-bit pixel (direct blocks: every pixel; interpolated: checkerboard ones).
int StoredWeight2(const PVRTCImage& image, int x, int y)
{
    // Coordinates wrap around the whole grid, so the neighbour of x = 0 on a 64-texel side is x =
    // 63. Adding w before the second remainder is what makes -1 work.
    const int w = image.blocksX * 8, h = image.blocksY * 4;
    x = ((x % w) + w) % w;
    y = ((y % h) + h) % h;
    const PVRTCBlock& block = image.At(x / 8, y / 4);
    const int lx = x % 8, ly = y % 4;
    // Direct blocks spend one bit per pixel, hence either pure A or pure B.
    if (block.mode == 0)
        return ((block.modulation >> (ly * 8 + lx)) & 1) ? 8 : 0;
    // Stored pixels in raster order, two bits each.
    return kModulationWeights[(block.modulation >> (2 * ((ly * 8 + lx) / 2))) & 3];
}

// Gives the weight of any pixel inside the image. In interpolated blocks only pixels whose x and y
// are both even or both odd are stored; the others average direct neighbours, which are of the
// stored kind. A neighbour in another block is read by that block's own mode.
int Weight2(const PVRTCImage& image, int x, int y)
{
    const PVRTCBlock& block = image.At(x / 8, y / 4);
    if (block.mode == 0 || ((x ^ y) & 1) == 0)
        return StoredWeight2(image, x, y);
    // Adding half the divisor rounds to nearest: weights 8, 8, 5 and 0 give 23 / 4 = 5.
    if (block.mode == 1)
        return (StoredWeight2(image, x, y - 1) + StoredWeight2(image, x, y + 1) + StoredWeight2(image, x - 1, y) +
                StoredWeight2(image, x + 1, y) + 2) /
               4;
    if (block.mode == 2)
        return (StoredWeight2(image, x - 1, y) + StoredWeight2(image, x + 1, y) + 1) / 2;
    return (StoredWeight2(image, x, y - 1) + StoredWeight2(image, x, y + 1) + 1) / 2;
}

bool DecodePVRTC(int format, int width, int height, const uint8_t* source, size_t sourceSize, int outputWidth,
                 int outputHeight, uint32_t* output)
{
    PVRTCImage image;
    image.twoBit = format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2;
    image.blockWidth = image.twoBit ? 8 : 4;
    // The grid has at least 2 x 2 blocks, even for levels smaller than that.
    image.blocksX = std::max(width / image.blockWidth, 2);
    image.blocksY = std::max(height / 4, 2);
    // Must finish before the pixel loop, because a pixel can draw on blocks to any side, including
    // wrapped ones.
    UnpackBlocks(image, source, sourceSize);
    const int bw = image.blockWidth;
    const int w = std::min(width, outputWidth), h = std::min(height, outputHeight);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Colours: the four blocks whose centres surround the pixel, weighed bilinearly; the
            // sum is the value scaled by 4 x block width, brought back to 8 bits.
            const int px = x - bw / 2, py = y - 2;
            // Division rounded down, since C++ rounds toward zero: with 4-texel blocks px = -1
            // gives block -1 and fx = 3, keeping fx and fy non-negative.
            const int bx = px >= 0 ? px / bw : -((-px + bw - 1) / bw), by = py >= 0 ? py / 4 : -((-py + 3) / 4);
            const int fx = px - bx * bw, fy = py - by * 4;
            const PVRTCBlock &P = image.At(bx, by), &Q = image.At(bx + 1, by), &R = image.At(bx, by + 1), &S = image.At(bx + 1, by + 1);
            // The four weights add up to 16 for 4-texel blocks and 32 for 8-texel ones.
            const int wp = (bw - fx) * (4 - fy), wq = fx * (4 - fy), wr = (bw - fx) * fy, ws = fx * fy;
            int a[4], b[4];
            for (int c = 0; c < 4; ++c)
            {
                const int va = P.a[c] * wp + Q.a[c] * wq + R.a[c] * wr + S.a[c] * ws;
                const int vb = P.b[c] * wp + Q.b[c] * wq + R.b[c] * wr + S.b[c] * ws;
                if (c < 3)
                {
                    // Scales and repeats the top bits in one step: a full 31 sums to 496 in 4-bit
                    // mode, and 7 + 248 = 255; in 2-bit mode 992 also gives 7 + 248.
                    a[c] = image.twoBit ? (va >> 7) + (va >> 2) : (va >> 6) + (va >> 1);
                    b[c] = image.twoBit ? (vb >> 7) + (vb >> 2) : (vb >> 6) + (vb >> 1);
                }
                else
                {
                    // The same for 4-bit alpha: 15 sums to 240, and 15 + 240 = 255.
                    a[c] = image.twoBit ? (va >> 5) + (va >> 1) : (va >> 4) + va;
                    b[c] = image.twoBit ? (vb >> 5) + (vb >> 1) : (vb >> 4) + vb;
                }
            }
            // Modulation of the pixel's own block.
            int weight;
            bool transparent = false;
            if (image.twoBit)
                weight = Weight2(image, x, y);
            else
            {
                // The weight comes from the block that contains the pixel, whereas the colours
                // came from the four around it.
                const PVRTCBlock& own = image.At(x / 4, y / 4);
                const int m = int((own.modulation >> (2 * ((y % 4) * 4 + (x % 4)))) & 3);
                if (own.mode != 0)
                {
                    // Punch-through blocks offer pure A, an even mix and pure B; code 2 is the
                    // even mix with alpha forced to 0, its colour kept.
                    const int punch[4] = {0, 4, 4, 8};
                    weight = punch[m];
                    transparent = m == 2;
                }
                else
                    weight = kModulationWeights[m];
            }
            // Blends in eighths and truncates: 255 and 0 at weight 3 give 1275 >> 3 = 159.
            int c[4];
            for (int k = 0; k < 4; ++k)
                c[k] = (a[k] * (8 - weight) + b[k] * weight) >> 3;
            Store(output, outputWidth, x, y, c[0], c[1], c[2], transparent ? 0 : c[3]);
        }
    return true;
}
} // namespace

// The range tests depend on the order of the format constants, so a new format placed inside a
// range would be accepted here and sent to a decoder.
bool CanDecompressTextureFormat(int format)
{
    return (format >= kTexFormatDXT1 && format <= kTexFormatDXT5) || IsPVRTCFormat(format) || format == kTexFormatETC_RGB4 ||
           (format >= kTexFormatETC2_RGB && format <= kTexFormatETC2_RGBA8);
}

// Returns false, with nothing written, for an unsupported format, a size below 1 or a null
// pointer. Past those checks it succeeds even when sourceSize is too small. The output must hold
// outputWidth * outputHeight pixels, and an output larger than the image is only partly filled.
bool DecompressTextureBlocks(int format, int width, int height, const uint8_t* source, size_t sourceSize,
                             int outputWidth, int outputHeight, uint32_t* output)
{
    if (!CanDecompressTextureFormat(format) || width < 1 || height < 1 || outputWidth < 1 || outputHeight < 1 ||
        source == nullptr || output == nullptr)
        return false;
    if (IsPVRTCFormat(format))
        return DecodePVRTC(format, width, height, source, sourceSize, outputWidth, outputHeight, output);
    return DecodeBlockFormat(format, width, height, source, sourceSize, outputWidth, outputHeight, output);
}

// Width and height are those of the level itself, and mip plays no part in the result. The source
// pointer must cover the full computed size of that level, since no length is passed in.
bool TextureDecompressLevel(int format, int width, int height, int mip, const uint8_t* source, int outputWidth,
                            int outputHeight, uint32_t* output)
{
    (void)mip;
    // A size of 0 or less is passed on as 0, in which case the blocks decode from zero bytes.
    const int64_t size = ComputeTextureSize(width, height, format);
    return DecompressTextureBlocks(format, width, height, source, size > 0 ? size_t(size) : 0, outputWidth,
                                   outputHeight, output);
}
