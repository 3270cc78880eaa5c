// PNG and JPEG decoding and PNG encoding: round trips, the PNG kinds, the JPEG orientation, and
// files that must fail cleanly leaving the destination image as it was.

#include "Runtime/Graphics/ImageFileCodecs.h"
#include "Runtime/Graphics/TextureFormat.h"

#include "Common/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

struct PngOptions
{
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    double gamma = 0; // written as a gAMA chunk when non-zero
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t n)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void NoFlush(png_structp) {}

// A PNG of width x height with the rows given top row first, in the file's own sample layout.
Bytes WritePng(int width, int height, const std::vector<Bytes>& rows, const PngOptions& o)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "writing the test PNG failed";
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), o.bitDepth, o.colorType,
                 o.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!o.palette.empty())
        png_set_PLTE(png, info, o.palette.data(), int(o.palette.size()));
    if (!o.paletteAlpha.empty())
        png_set_tRNS(png, info, o.paletteAlpha.data(), int(o.paletteAlpha.size()), nullptr);
    if (o.gamma != 0)
        png_set_gAMA(png, info, o.gamma);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (const Bytes& row : rows)
        pointers.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A JPEG of the rows (top row first), components 1, 3 or 4 (CMYK); manyScans: a progressive
// script of 568 scans (every AC band of every component alone, in three approximation steps).
Bytes WriteJpeg(int width, int height, int components, const std::vector<Bytes>& rows, bool progressive = false,
                bool manyScans = false)
{
    std::vector<jpeg_scan_info> script;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    if (manyScans)
    {
        script.push_back({components, {0, 1, 2, 3}, 0, 0, 0, 0});
        for (int c = 0; c < components; ++c)
            for (int band = 1; band < 64; ++band)
                for (int step = 0; step < 3; ++step)
                    script.push_back({1, {c, 0, 0, 0}, band, band, step == 0 ? 0 : 3 - step, 2 - step});
        cinfo.scan_info = script.data();
        cinfo.num_scans = int(script.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    for (const Bytes& row : rows)
    {
        JSAMPROW pointer = const_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

std::vector<Bytes> Rows(int width, int height, int components, uint8_t (*sample)(int x, int y, int c))
{
    std::vector<Bytes> rows;
    for (int y = 0; y < height; ++y)
    {
        Bytes row;
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                row.push_back(sample(x, y, c));
        rows.push_back(row);
    }
    return rows;
}

// Pixel (x, y) of an image, y counted from the image's first (bottom) row.
const uint8_t* At(const ImageBuffer& image, int x, int y)
{
    return image.Pixels() + size_t(y) * size_t(image.RowBytes()) + size_t(x) * size_t(GetBytesPerPixel(image.Format()));
}

// Rewrites the CRC of the chunk starting at offset (its length field).
void FixChunkCrc(Bytes& png, size_t offset)
{
    const uint32_t length = uint32_t(png[offset]) << 24 | uint32_t(png[offset + 1]) << 16 | uint32_t(png[offset + 2]) << 8 | png[offset + 3];
    const uLong crc = crc32(0, png.data() + offset + 4, uInt(length + 4));
    for (int i = 0; i < 4; ++i)
        png[offset + 8 + length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
}

// An image whose contents a failed decode must leave alone.
struct Sentinel
{
    Sentinel() : image(3, 2, kTexFormatRGBA32) { std::memset(image.Pixels(), 0x42, image.ImageBytes()); }
    void ExpectUntouched(const char* what)
    {
        EXPECT_EQ(image.Width(), 3) << what;
        EXPECT_EQ(image.Height(), 2) << what;
        EXPECT_EQ(image.Format(), kTexFormatRGBA32) << what;
        for (size_t i = 0; i < image.ImageBytes(); ++i)
            ASSERT_EQ(image.Pixels()[i], 0x42) << what;
    }
    ImageBuffer image;
};
} // namespace

TEST(ImageFileCodecs, PNGRoundTrips)
{
    struct Case
    {
        int format;
        uint8_t colorType; // of the file
        int bytes;
    };
    const Case cases[] = {{kTexFormatRGBA32, PNG_COLOR_TYPE_RGB_ALPHA, 4}, {kTexFormatRGB24, PNG_COLOR_TYPE_RGB, 3},
                          {kTexFormatBGRA32, PNG_COLOR_TYPE_RGB_ALPHA, 4}, {kTexFormatARGB32, PNG_COLOR_TYPE_RGB_ALPHA, 4}};
    for (const Case& c : cases)
    {
        ImageBuffer source(5, 3, c.format);
        for (size_t i = 0; i < source.ImageBytes(); ++i)
            source.Pixels()[i] = uint8_t(i * 37 + 11);
        dynamic_array<uint8_t> png;
        ASSERT_TRUE(EncodeImageToPNG(source.Image(), png)) << c.format;
        EXPECT_EQ(png[25], c.colorType);
        ImageBuffer decoded;
        ASSERT_TRUE(DecodePNGIntoImage(decoded, png.data(), png.size()));
        ASSERT_EQ(decoded.Format(), kTexFormatARGB32);
        ImageBuffer back(5, 3, c.format);
        ASSERT_TRUE(CopyImageConverted(back.Image(), decoded.Image(), 0));
        if (c.format == kTexFormatRGB24)
            EXPECT_EQ(*At(decoded, 0, 0), 255); // opaque
        EXPECT_EQ(Bytes(back.Pixels(), back.Pixels() + back.ImageBytes()), Bytes(source.Pixels(), source.Pixels() + source.ImageBytes()))
            << c.format;
    }
    // RGB565 gives an RGB file; Alpha8 an RGBA file with red, green and blue 0.
    ImageBuffer rgb565(2, 2, kTexFormatRGB565), alpha(2, 2, kTexFormatAlpha8);
    std::memset(rgb565.Pixels(), 0xFF, rgb565.ImageBytes());
    std::memset(alpha.Pixels(), 0x80, alpha.ImageBytes());
    dynamic_array<uint8_t> png;
    ASSERT_TRUE(EncodeImageToPNG(rgb565.Image(), png));
    EXPECT_EQ(png[25], PNG_COLOR_TYPE_RGB);
    ASSERT_TRUE(EncodeImageToPNG(alpha.Image(), png));
    EXPECT_EQ(png[25], PNG_COLOR_TYPE_RGB_ALPHA);
    ImageBuffer decoded;
    ASSERT_TRUE(DecodePNGIntoImage(decoded, png.data(), png.size()));
    EXPECT_EQ(Bytes(At(decoded, 1, 1), At(decoded, 1, 1) + 4), (Bytes{0x80, 0, 0, 0}));
    // Images without pixels, and float images, do not encode.
    ImageBuffer floats(2, 2, kTexFormatARGBFloat);
    ConsoleOutput quiet;
    EXPECT_FALSE(EncodeImageToPNG(floats.Image(), png));
    EXPECT_FALSE(EncodeImageToPNG(ImageReference(), png));
}

TEST(ImageFileCodecs, PNGKinds)
{
    struct Case
    {
        const char* what;
        int width;
        PngOptions options;
        std::vector<Bytes> rows;           // top row first
        std::vector<uint8_t> topLeftARGB;  // pixel (0, top)
        std::vector<uint8_t> topRightARGB; // pixel (width - 1, top)
    };
    PngOptions grey16;
    grey16.colorType = PNG_COLOR_TYPE_GRAY;
    grey16.bitDepth = 16;
    PngOptions palette;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {{255, 0, 0}, {0, 0, 255}};
    palette.paletteAlpha = {0x40};
    PngOptions grey1;
    grey1.colorType = PNG_COLOR_TYPE_GRAY;
    grey1.bitDepth = 1;
    PngOptions greyAlpha;
    greyAlpha.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    PngOptions gamma;
    gamma.gamma = 1 / 2.2;
    PngOptions plain;
    PngOptions interlaced;
    interlaced.interlaced = true;
    const Case cases[] = {
        {"16-bit grey", 2, grey16, {{0x12, 0x34, 0xAB, 0xCD}}, {255, 0x12, 0x12, 0x12}, {255, 0xAB, 0xAB, 0xAB}},
        {"palette with transparency", 2, palette, {{0, 1}}, {0x40, 255, 0, 0}, {255, 0, 0, 255}},
        {"1-bit grey", 2, grey1, {{0x40}}, {255, 0, 0, 0}, {255, 255, 255, 255}},
        {"grey with alpha", 1, greyAlpha, {{0x30, 0x70}}, {0x70, 0x30, 0x30, 0x30}, {0x70, 0x30, 0x30, 0x30}},
        {"no gAMA: samples as stored", 1, plain, {{100, 150, 200}}, {255, 100, 150, 200}, {255, 100, 150, 200}},
        {"gAMA 1/2.2 toward 2.0", 1, gamma,
         {{100, 150, 200}},
         {255, uint8_t(std::lround(255 * std::pow(100 / 255.0, 2.2 / 2.0))), uint8_t(std::lround(255 * std::pow(150 / 255.0, 2.2 / 2.0))),
          uint8_t(std::lround(255 * std::pow(200 / 255.0, 2.2 / 2.0)))},
         {}},
    };
    for (const Case& c : cases)
    {
        const Bytes file = WritePng(c.width, int(c.rows.size()), c.rows, c.options);
        ImageBuffer image;
        ASSERT_TRUE(DecodePNGIntoImage(image, file.data(), file.size())) << c.what;
        ASSERT_EQ(image.Format(), kTexFormatARGB32) << c.what;
        const int top = image.Height() - 1;
        const uint8_t* left = At(image, 0, top);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(left[i], c.topLeftARGB[size_t(i)], c.options.gamma != 0 ? 1 : 0) << c.what << " channel " << i;
        if (!c.topRightARGB.empty())
            EXPECT_EQ(Bytes(At(image, c.width - 1, top), At(image, c.width - 1, top) + 4), Bytes(c.topRightARGB)) << c.what;
    }
    // Interlaced: every pixel in place, the file's first row last.
    auto sample = [](int x, int y, int c) -> uint8_t { return uint8_t(x * 16 + y * 3 + c * 50); };
    const Bytes file = WritePng(9, 7, Rows(9, 7, 3, sample), interlaced);
    ImageBuffer image;
    ASSERT_TRUE(DecodePNGIntoImage(image, file.data(), file.size()));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(Bytes(At(image, x, 6 - y), At(image, x, 6 - y) + 4), (Bytes{255, sample(x, y, 0), sample(x, y, 1), sample(x, y, 2)}))
                << x << "," << y;
}

TEST(ImageFileCodecs, JPEGDecodesRGBWithTheFirstRowOnTop)
{
    // 300 x 200: the top half red, the bottom half blue, into an image that was 64 x 64 ARGB32.
    auto sample = [](int, int y, int c) -> uint8_t { return y < 100 ? (c == 0 ? 255 : 0) : (c == 2 ? 255 : 0); };
    const Bytes file = WriteJpeg(300, 200, 3, Rows(300, 200, 3, sample));
    ImageBuffer image(64, 64, kTexFormatARGB32);
    ASSERT_TRUE(DecodeJPEGIntoImage(image, file.data(), file.size()));
    EXPECT_EQ(image.Width(), 300);
    EXPECT_EQ(image.Height(), 200);
    EXPECT_EQ(image.Format(), kTexFormatRGB24);
    const uint8_t* top = At(image, 150, 199);
    const uint8_t* bottom = At(image, 150, 0);
    EXPECT_GT(top[0], 240);
    EXPECT_LT(top[2], 15);
    EXPECT_LT(bottom[0], 15);
    EXPECT_GT(bottom[2], 240);
    // Grey: equal channels.
    auto grey = [](int x, int, int) -> uint8_t { return uint8_t(x * 20); };
    const Bytes greyFile = WriteJpeg(8, 8, 1, Rows(8, 8, 1, grey));
    ASSERT_TRUE(DecodeJPEGIntoImage(image, greyFile.data(), greyFile.size()));
    const uint8_t* p = At(image, 5, 3);
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
    EXPECT_NEAR(p[0], 100, 3);
    // A file cut short decodes to its end with a warning.
    const Bytes progressive = WriteJpeg(64, 64, 3, Rows(64, 64, 3, sample), true);
    ConsoleOutput console;
    ASSERT_TRUE(DecodeJPEGIntoImage(image, file.data(), file.size() / 2));
    EXPECT_EQ(image.Width(), 300);
    ASSERT_TRUE(DecodeJPEGIntoImage(image, progressive.data(), progressive.size()));
    EXPECT_EQ(image.Width(), 64);
    EXPECT_TRUE(console.Contains("JPEG: Premature end of JPEG file")) << console.Text();
}

TEST(ImageFileCodecs, BadFilesFailCleanly)
{
    auto sample = [](int x, int y, int c) -> uint8_t { return uint8_t(x + y + c); };
    const Bytes png = WritePng(4, 4, Rows(4, 4, 3, sample), PngOptions());
    const Bytes cmyk = WriteJpeg(8, 8, 4, Rows(8, 8, 4, sample));
    const Bytes jpeg = WriteJpeg(16, 16, 3, Rows(16, 16, 3, sample));

    // A wrong CRC on the image data; the data cut short; a header claiming 10001 pixels (CRC fixed),
    // which the library's default limits would take.
    Bytes badCrc = png;
    badCrc[badCrc.size() - 12 - 6] ^= 0x55; // inside the last image data chunk, before its CRC
    const Bytes truncated(png.begin(), png.begin() + long(png.size() / 2));
    Bytes huge = png;
    huge[16] = 0, huge[17] = 0, huge[18] = 0x27, huge[19] = 0x11;
    FixChunkCrc(huge, 8);
    // A JPEG frame header claiming 20000 x 20000.
    Bytes hugeJpeg = jpeg;
    for (size_t i = 2; i + 9 < hugeJpeg.size(); ++i)
        if (hugeJpeg[i] == 0xFF && (hugeJpeg[i + 1] == 0xC0 || hugeJpeg[i + 1] == 0xC2))
        {
            hugeJpeg[i + 5] = 0x4E, hugeJpeg[i + 6] = 0x20, hugeJpeg[i + 7] = 0x4E, hugeJpeg[i + 8] = 0x20;
            break;
        }
    const Bytes manyScans = WriteJpeg(16, 16, 3, Rows(16, 16, 3, sample), false, true);
    struct Case
    {
        const char* what;
        const Bytes& bytes;
        bool png;
        const char* message;
    };
    const Case cases[] = {
        {"CMYK JPEG", cmyk, false, "JPEG image with 4 components is not supported"},
        {"JPEG of 568 scans", manyScans, false, "JPEG file has more than 256 scans"},
        {"huge JPEG", hugeJpeg, false, "is larger than 10000x10000"},
        {"PNG as JPEG", png, false, "Could not decode JPEG: Not a JPEG file"},
        {"wrong CRC", badCrc, true, "Could not decode PNG:"},
        {"truncated PNG", truncated, true, "Could not decode PNG:"},
        {"huge PNG", huge, true, "Could not decode PNG: Invalid IHDR data"},
        {"JPEG as PNG", jpeg, true, "Could not decode PNG: not a PNG file"},
    };
    for (const Case& c : cases)
    {
        Sentinel sentinel;
        ConsoleOutput console;
        const bool ok = c.png ? DecodePNGIntoImage(sentinel.image, c.bytes.data(), c.bytes.size())
                              : DecodeJPEGIntoImage(sentinel.image, c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(ok) << c.what;
        EXPECT_TRUE(console.Contains(c.message)) << c.what << ": " << console.Text();
        sentinel.ExpectUntouched(c.what);
    }
}

TEST(ImageFileCodecs, UndecodableDataGivesThePlaceholderAndFails)
{
    const uint8_t seven[7] = {1, 2, 3, 4, 5, 6, 7};
    ImageBuffer image(2, 2, kTexFormatRGBA32);
    ConsoleOutput console;
    EXPECT_FALSE(LoadImageIntoImageBuffer(image, seven, sizeof(seven)));
    EXPECT_TRUE(console.Contains("Image data is neither JPEG nor PNG")) << console.Text();
    ASSERT_EQ(image.Width(), 8);
    ASSERT_EQ(image.Format(), kTexFormatRGB24);
    // Top row (stored last): . . R R R R . .; bottom row: . . . R R . . .
    const char* top = "..####..";
    const char* bottom = "...##...";
    for (int x = 0; x < 8; ++x)
    {
        EXPECT_EQ(At(image, x, 7)[1], top[x] == '#' ? 0 : 255) << x;
        EXPECT_EQ(At(image, x, 0)[1], bottom[x] == '#' ? 0 : 255) << x;
        EXPECT_EQ(At(image, x, 0)[0], 255);
    }
    // A real file loads.
    auto sample = [](int x, int y, int c) -> uint8_t { return uint8_t(x + y + c); };
    const Bytes png = WritePng(3, 3, Rows(3, 3, 3, sample), PngOptions());
    EXPECT_TRUE(LoadImageIntoImageBuffer(image, png.data(), png.size()));
    EXPECT_EQ(image.Format(), kTexFormatARGB32);
}

TEST(ImageFileCodecs, PNGFileIsWrittenAtThePathOnly)
{
    const std::string folder = testing::TempDir() + "/png_file_test_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    ImageBuffer image(4, 2, kTexFormatRGB24);
    std::memset(image.Pixels(), 0x66, image.ImageBytes());
    const std::string path = folder + "/shot.png";
    ASSERT_TRUE(EncodeImageToPNGFile(image.Image(), path));
    std::ifstream in(path, std::ios::binary);
    const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ImageBuffer decoded;
    ASSERT_TRUE(DecodePNGIntoImage(decoded, written.data(), written.size()));
    EXPECT_EQ(decoded.Width(), 4);
    // A link at the path is not followed.
    const std::string target = folder + "/target", link = folder + "/link.png";
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, link);
    EXPECT_FALSE(EncodeImageToPNGFile(image.Image(), link));
    std::ifstream kept(target);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "keep");
    std::filesystem::remove_all(folder);
}
