/*
 * Reads and writes single pixels and rectangles of raw image memory, and flips, clears and crops
 * whole images. Single reads and writes bring coordinates inside the image by clamping or
 * wrapping, while the rectangle routines refuse anything that sticks out. Uncompressed pixels go
 * through one pair of per-format byte converters; DXT data can only be read, by decoding whole 4 x
 * 4 blocks and picking pixels from them. Format and argument checks come before any pixel access,
 * and a refused format is logged. Flip and clear hand a descriptor of the same memory to the blit
 * code.
 */
#include "Runtime/Graphics/ImageOperations.h"

#include "Runtime/Graphics/ImageBlit.h"
#include "Runtime/Graphics/PixelFormat.h"
#include "Runtime/Graphics/TextureDecompression.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const char* const kUnsupportedRead = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";
const char* const kUnsupportedWrite = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
constexpr ColorRGBA32 kOpaqueWhite(255, 255, 255, 255);

// A range test: whatever value lies between the DXT1 and DXT5 constants counts as DXT, so a new
// format must not be numbered in between.
bool IsDXTFormat(int format) { return format >= kTexFormatDXT1 && format <= kTexFormatDXT5; }
// Bytes per 4 x 4 block. Everything but DXT1 gets 16, so the answer means something only after
// IsDXTFormat has accepted the format.
int DXTBlockBytes(int format) { return format == kTexFormatDXT1 ? 8 : 16; }

// Maps any coordinate into 0..size-1, or to 0 when size is not positive, which also keeps the
// remainder below from dividing by zero.
int ClampOrWrap(int value, int size, bool clamp)
{
    if (size <= 0)
        return 0;
    if (clamp)
        return value < 0 ? 0 : (value >= size ? size - 1 : value);
    // The remainder keeps the sign of value in C++, so negatives need size added: for size 8, -1
    // gives -1 and then 7, while 9 gives 1.
    const int r = value % size;
    return r < 0 ? r + size : r;
}

// One stored pixel of an uncompressed readable format.
ColorRGBA32 ReadPixel(const uint8_t* p, int format)
{
    switch (format)
    {
        // Alpha8 has no colour of its own and reads as white carrying the stored alpha.
        case kTexFormatAlpha8: return ColorRGBA32(255, 255, 255, p[0]);
        case kTexFormatRGB24: return ColorRGBA32(p[0], p[1], p[2], 255);
        case kTexFormatRGBA32: return ColorRGBA32(p[0], p[1], p[2], p[3]);
        case kTexFormatARGB32: return ColorRGBA32(p[1], p[2], p[3], p[0]);
        case kTexFormatBGRA32: return ColorRGBA32(p[2], p[1], p[0], p[3]);
        default: return kOpaqueWhite;
    }
}

// The counterpart of ReadPixel for the writable formats. Alpha8 keeps only the alpha and RGB24
// drops it; a format without a case, BGRA32 included, leaves the bytes untouched, so callers check
// IsWritablePixelFormat first.
void WritePixel(uint8_t* p, int format, const ColorRGBA32& c)
{
    switch (format)
    {
        case kTexFormatAlpha8: p[0] = c.a; break;
        case kTexFormatRGB24: p[0] = c.r, p[1] = c.g, p[2] = c.b; break;
        case kTexFormatRGBA32: p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a; break;
        case kTexFormatARGB32: p[0] = c.a, p[1] = c.r, p[2] = c.g, p[3] = c.b; break;
        default: break;
    }
}

// The 16 decoded pixels of one DXT block (white when the decoder refuses it).
void DecodeDXTBlock(const uint8_t* block, int format, ColorRGBA32 out[16])
{
    // The decoder fills the colours as 32-bit words, which relies on ColorRGBA32 being exactly
    // four bytes.
    if (!DecompressTextureBlocks(format, 4, 4, block, size_t(DXTBlockBytes(format)), 4, 4, reinterpret_cast<uint32_t*>(out)))
        for (int i = 0; i < 16; ++i)
            out[i] = kOpaqueWhite;
}

PixelImage ToPixelImage(const ImageReference& image)
{
    PixelImage p;
    p.width = image.width;
    p.height = image.height;
    p.rowBytes = image.rowBytes;
    p.format = GetPixelFormatForTextureFormat(image.format);
    p.pixels = image.pixels;
    return p;
}

// The bounds checks of the block routines, without int overflow; the last failing check names it.
bool CheckRectangle(int width, int height, int x, int y, int blockWidth, int blockHeight, std::string& message)
{
    message.clear();
    if (x < 0)
        message = Format("Texture rectangle is out of bounds (%d < 0)", x);
    if (y < 0)
        message = Format("Texture rectangle is out of bounds (%d < 0)", y);
    // The end is exclusive: in an image 8 wide, a block of 4 at x = 4 ends at 8 and passes, while
    // at x = 6 it ends at 10 and fails.
    if (int64_t(x) + blockWidth > width)
        message = Format("Texture rectangle is out of bounds (%d + %d > %d)", x, blockWidth, width);
    if (int64_t(y) + blockHeight > height)
        message = Format("Texture rectangle is out of bounds (%d + %d > %d)", y, blockHeight, height);
    return message.empty();
}
} // namespace

bool IsReadablePixelFormat(int format)
{
    return format == kTexFormatAlpha8 || format == kTexFormatRGB24 || format == kTexFormatRGBA32 ||
           format == kTexFormatARGB32 || format == kTexFormatBGRA32 || IsDXTFormat(format);
}

// Narrower than the readable set: BGRA32 and DXT can be read but not written.
bool IsWritablePixelFormat(int format)
{
    return format == kTexFormatAlpha8 || format == kTexFormatRGB24 || format == kTexFormatRGBA32 || format == kTexFormatARGB32;
}

// Returns opaque white whenever there is nothing to read. Rows are located with ComputeRowBytes,
// so data must have exactly that stride; there is no parameter for a padded one.
ColorRGBA32 ImageGetPixel32(const uint8_t* data, int width, int height, int format, bool clamp, int x, int y)
{
    if (!IsReadablePixelFormat(format))
    {
        ErrorString(kUnsupportedRead);
        return kOpaqueWhite;
    }
    if (data == nullptr || width <= 0 || height <= 0)
        return kOpaqueWhite;
    x = ClampOrWrap(x, width, clamp);
    y = ClampOrWrap(y, height, clamp);
    if (IsDXTFormat(format))
    {
        // Partly covered blocks at the right edge are stored whole, hence the rounding up. With
        // width 10 there are 3 blocks per row, so pixel (9, 5) lies in block 1 * 3 + 2 = 5, at
        // entry 1 * 4 + 1 = 5 of its 16 pixels.
        const size_t blocksPerRow = size_t((width + 3) / 4);
        const uint8_t* block = data + (size_t(y / 4) * blocksPerRow + size_t(x / 4)) * size_t(DXTBlockBytes(format));
        ColorRGBA32 pixels[16];
        DecodeDXTBlock(block, format, pixels);
        return pixels[(y % 4) * 4 + x % 4];
    }
    return ReadPixel(data + size_t(y) * size_t(ComputeRowBytes(width, format)) + size_t(x) * GetBytesPerPixel(format), format);
}

void ImageSetPixel(ImageReference& image, int x, int y, bool clamp, const ColorRGBAf& color)
{
    if (!IsWritablePixelFormat(image.format))
    {
        ErrorString(kUnsupportedWrite);
        return;
    }
    if (image.pixels == nullptr || image.width <= 0 || image.height <= 0)
        return;
    x = ClampOrWrap(x, image.width, clamp);
    y = ClampOrWrap(y, image.height, clamp);
    // Uses the image's own rowBytes, so padded rows and views into larger images are addressed
    // correctly.
    WritePixel(image.pixels + size_t(y) * size_t(image.rowBytes) + size_t(x) * GetBytesPerPixel(image.format), image.format,
               ColorRGBAfToColorRGBA32(color));
}

ColorRGBAf ImageGetPixelBilinear(const uint8_t* data, int width, int height, int format, bool clamp, float u, float v)
{
    // Checked here as well as in ImageGetPixel32, so that a bad format logs one error instead of
    // four.
    if (!IsReadablePixelFormat(format))
    {
        ErrorString(kUnsupportedRead);
        return ColorRGBAf(1, 1, 1, 1);
    }
    if (data == nullptr || width <= 0 || height <= 0)
        return ColorRGBAf(1, 1, 1, 1);
    // There is no half-pixel shift: at width 4, u = 0.375 gives 1.5, an equal mix of columns 1 and
    // 2.
    const float fx0 = u * float(width), fy0 = v * float(height);
    const float flx = std::floor(fx0), fly = std::floor(fy0);
    // Coordinates far outside int range are brought to the edge rather than overflowing.
    const int x0 = std::isfinite(flx) && std::fabs(flx) < 1e9f ? int(flx) : 0;
    // Converting a float outside int range is undefined, and the limit of 1e9 also leaves room for
    // the + 1 on the neighbours below. NaN and infinity become 0.
    const int y0 = std::isfinite(fly) && std::fabs(fly) < 1e9f ? int(fly) : 0;
    // Infinity minus infinity is NaN, which would spread through the whole blend, so the weight
    // falls back to 0.
    const float fx = std::isfinite(fx0 - flx) ? fx0 - flx : 0.0f, fy = std::isfinite(fy0 - fly) ? fy0 - fly : 0.0f;
    ColorRGBAf s00, s10, s01, s11;
    // When all four neighbours are inside, clamping and wrapping change nothing, so one block read
    // serves them all and each DXT block is decoded once. At the edges the bounds check would
    // refuse the 2 x 2 block, so the single reads take over.
    if (IsDXTFormat(format) && x0 >= 0 && y0 >= 0 && int64_t(x0) + 1 < width && int64_t(y0) + 1 < height)
    {
        ColorRGBAf block[4] = {ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 1, 1, 1)};
        ImageGetPixelBlock(data, width, height, format, x0, y0, 2, 2, block);
        s00 = block[0], s10 = block[1], s01 = block[2], s11 = block[3];
    }
    else
    {
        s00 = ColorRGBA32ToColorRGBAf(ImageGetPixel32(data, width, height, format, clamp, x0, y0));
        s10 = ColorRGBA32ToColorRGBAf(ImageGetPixel32(data, width, height, format, clamp, x0 + 1, y0));
        s01 = ColorRGBA32ToColorRGBAf(ImageGetPixel32(data, width, height, format, clamp, x0, y0 + 1));
        s11 = ColorRGBA32ToColorRGBAf(ImageGetPixel32(data, width, height, format, clamp, x0 + 1, y0 + 1));
    }
    return fy * (fx * s11 + (1.0f - fx) * s01) + (1.0f - fy) * (fx * s10 + (1.0f - fx) * s00);
}

// Writes blockWidth * blockHeight colours to out, row by row starting with row y, so the caller
// must provide that much room. On a false return out has not been touched.
bool ImageGetPixelBlock(const uint8_t* data, int width, int height, int format, int x, int y, int blockWidth,
                        int blockHeight, ColorRGBAf* out)
{
    if (blockWidth < 1 || blockHeight < 1)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    std::string message;
    if (!CheckRectangle(width, height, x, y, blockWidth, blockHeight, message))
    {
        ErrorString(message.c_str());
        return false;
    }
    if (!IsReadablePixelFormat(format))
    {
        ErrorString(kUnsupportedRead);
        return false;
    }
    if (data == nullptr)
        return false;
    if (IsDXTFormat(format))
    {
        // The blocks covering the rectangle, decoded into one RGBA32 area.
        const int bx0 = x / 4, by0 = y / 4, bx1 = (x + blockWidth + 3) / 4, by1 = (y + blockHeight + 3) / 4;
        // The area is aligned to whole blocks. For x = 3 and blockWidth = 2, bx0 is 0 and bx1 is
        // 2, so it is 8 pixels wide and the wanted columns are 3 and 4.
        const int areaWidth = (bx1 - bx0) * 4, areaHeight = (by1 - by0) * 4;
        std::vector<ColorRGBA32> area(size_t(areaWidth) * size_t(areaHeight));
        const size_t blocksPerRow = size_t((width + 3) / 4);
        ColorRGBA32 pixels[16];
        for (int by = by0; by < by1; ++by)
            for (int bx = bx0; bx < bx1; ++bx)
            {
                DecodeDXTBlock(data + (size_t(by) * blocksPerRow + size_t(bx)) * size_t(DXTBlockBytes(format)), format, pixels);
                for (int row = 0; row < 4; ++row)
                    std::memcpy(&area[size_t((by - by0) * 4 + row) * size_t(areaWidth) + size_t((bx - bx0) * 4)], &pixels[row * 4],
                                4 * sizeof(ColorRGBA32));
            }
        // Subtracting by0 * 4 and bx0 * 4 turns image coordinates into positions within the
        // decoded area.
        for (int j = 0; j < blockHeight; ++j)
            for (int i = 0; i < blockWidth; ++i)
                *out++ = ColorRGBA32ToColorRGBAf(area[size_t(y - by0 * 4 + j) * size_t(areaWidth) + size_t(x - bx0 * 4 + i)]);
        return true;
    }
    const size_t rowBytes = size_t(ComputeRowBytes(width, format));
    const int bpp = GetBytesPerPixel(format);
    for (int j = 0; j < blockHeight; ++j)
    {
        const uint8_t* row = data + size_t(y + j) * rowBytes + size_t(x) * bpp;
        for (int i = 0; i < blockWidth; ++i)
            *out++ = ColorRGBA32ToColorRGBAf(ReadPixel(row + size_t(i) * bpp, format));
    }
    return true;
}

// Takes colours row by row, starting with row y. arrayLength counts colours, not bytes, and every
// check is made before the first write, so a refused call leaves the image unchanged.
bool ImageSetPixelBlock(uint8_t* data, int width, int height, int format, int x, int y, int blockWidth, int blockHeight,
                        int64_t arrayLength, const ColorRGBAf* colors)
{
    if (IsCompressedTextureFormat(format))
    {
        ErrorString(kUnsupportedWrite);
        return false;
    }
    if (blockWidth < 1 || blockHeight < 1)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    // Multiplied in 64 bits, since the product of two large ints could overflow and let a short
    // array through.
    if (arrayLength < int64_t(blockWidth) * blockHeight)
    {
        ErrorString("Array size must be at least width*height");
        return false;
    }
    std::string message;
    if (!CheckRectangle(width, height, x, y, blockWidth, blockHeight, message))
    {
        ErrorString("Texture rectangle is out of bounds");
        return false;
    }
    if (!IsWritablePixelFormat(format))
    {
        ErrorString(kUnsupportedWrite);
        return false;
    }
    if (data == nullptr)
        return false;
    const size_t rowBytes = size_t(ComputeRowBytes(width, format));
    const int bpp = GetBytesPerPixel(format);
    // The colours advance in the loop header so that the continue of the RGBA32 path moves on to
    // the next row too.
    for (int j = 0; j < blockHeight; ++j, colors += blockWidth)
    {
        uint8_t* row = data + size_t(y + j) * rowBytes + size_t(x) * bpp;
        if (format == kTexFormatRGBA32)
        {
            // The row's pixels are the bytes r, g, b, a: converted straight into it.
            ColorRGBAfArrayToColorRGBA32(colors, size_t(blockWidth), row, sizeof(ColorRGBA32));
            continue;
        }
        // Other formats are converted through a fixed stack buffer, avoiding an allocation per
        // row: a row of 150 goes in runs of 64, 64 and 22.
        ColorRGBA32 bytes[64];
        for (int i = 0; i < blockWidth; i += 64)
        {
            const int n = std::min(64, blockWidth - i);
            ColorRGBAfArrayToColorRGBA32(colors + i, size_t(n), bytes);
            for (int k = 0; k < n; ++k)
                WritePixel(row + size_t(i + k) * bpp, format, bytes[k]);
        }
    }
    return true;
}

void FlipImageY(ImageReference& image)
{
    // The descriptor is a local copy but its pixel pointer is the image's, so the flip acts on the
    // caller's memory.
    PixelImage p = ToPixelImage(image);
    FlipImage(p);
}

void ClearImageToColor(ImageReference& image, const ColorRGBA32& color, int channels)
{
    PixelImage p = ToPixelImage(image);
    // Packs blue into the lowest byte and alpha into the highest: opaque red becomes 0xFFFF0000.
    const uint32_t bgra = uint32_t(color.b) | uint32_t(color.g) << 8 | uint32_t(color.r) << 16 | uint32_t(color.a) << 24;
    ClearImage(p, bgra, channels);
}

// Describes a rectangle of image without copying pixels: out gets a pointer into the same memory
// and the source's rowBytes, which is what steps from one row of the rectangle to the next.
void GetSubImage(ImageReference& out, const ImageReference& image, int x, int y, int width, int height)
{
    const int cx = x < 0 ? 0 : (x > image.width ? image.width : x);
    const int cy = y < 0 ? 0 : (y > image.height ? image.height : y);
    // Cut at the far edge: with an image 100 wide, x = 90 and width = 20 leave 10. A negative x
    // starts at 0 with the width still counted from there, and a negative width gives 0.
    const int w = int(std::max<int64_t>(0, std::min<int64_t>(int64_t(width), int64_t(image.width) - cx)));
    const int h = int(std::max<int64_t>(0, std::min<int64_t>(int64_t(height), int64_t(image.height) - cy)));
    uint8_t* pixels = nullptr;
    // An empty rectangle gets a null pointer, since a start clamped to the full width or height
    // would point past the pixels.
    if (image.pixels != nullptr && w > 0 && h > 0)
        pixels = image.pixels + size_t(cy) * size_t(image.rowBytes) + size_t(cx) * GetBytesPerPixel(image.format);
    InitImageReference(out, w, h, image.rowBytes, image.format, pixels);
}
