// Image decoding speeds: PNG decode of a 2048 x 2048 RGBA file against libpng's own read loop
// (same transforms, row pointers) on the same bytes; software block decoding of PVRTC 4 bits,
// ETC2 RGBA8 and DXT5 against a memcpy of the decoded bytes.

#include "Runtime/Graphics/ImageFileCodecs.h"
#include "Runtime/Graphics/TextureDecompression.h"
#include "Runtime/Graphics/TextureFormat.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
constexpr int kPngSide = 2048;
constexpr int kBlockSide = 1024;

// Encodes the test file on the first call and returns the same bytes afterwards, so both PNG
// benchmarks decode identical input. An empty array stands for not yet made.
const dynamic_array<uint8_t>& PngFile()
{
    static dynamic_array<uint8_t> bytes;
    if (bytes.size() == 0)
    {
        ImageBuffer image(kPngSide, kPngSide, kTexFormatRGBA32);
        // A fixed seed gives the same image, and so the same compressed file, on every run.
        std::mt19937 random(7);
        // Each byte is the low eight bits of the pixel index modulo 2,048, with its lowest four
        // bits scrambled. Byte 1,200 belongs to pixel 300, whose low byte is 44, so it ends up
        // between 32 and 47. The gradient leaves the encoder something to compress and the noise
        // keeps it from being trivial.
        for (size_t i = 0; i < image.ImageBytes(); ++i)
            image.Pixels()[i] = uint8_t((i / 4 % 2048) ^ (random() & 15));
        EncodeImageToPNG(image.Image(), bytes);
    }
    return bytes;
}

struct Reader
{
    const uint8_t* data;
    size_t remaining;
};

// Callback through which libpng pulls its input: it copies the n bytes asked for and moves the
// reader on, so that the next call continues where this one stopped.
void Read(png_structp png, png_bytep out, png_size_t n)
{
    Reader* r = static_cast<Reader*>(png_get_io_ptr(png));
    std::memcpy(out, r->data, n);
    r->data += n;
    r->remaining -= n;
}

void BM_PngDecode(benchmark::State& state)
{
    const dynamic_array<uint8_t>& file = PngFile();
    ImageBuffer image;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodePNGIntoImage(image, file.data(), file.size()));
    // Counts decoded bytes, 2,048 x 2,048 x 4 = 16,777,216 per iteration, not the size of the
    // compressed file. The library loop does the same, so their rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * kPngSide * kPngSide * 4);
}
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMillisecond);

void BM_PngDecodeLibraryLoop(benchmark::State& state)
{
    const dynamic_array<uint8_t>& file = PngFile();
    std::vector<uint8_t> pixels(size_t(kPngSide) * kPngSide * 4);
    std::vector<png_bytep> rows(kPngSide);
    // The rows are entered in reverse: the file's first row goes to row 2,047 of the buffer and
    // its last to row 0, so the image is flipped while decoding, without a second pass.
    for (int i = 0; i < kPngSide; ++i)
        rows[size_t(i)] = pixels.data() + size_t(kPngSide - 1 - i) * kPngSide * 4;
    for (auto _ : state)
    {
        // A read struct serves for one image, so creating and destroying it belongs to each
        // iteration.
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        Reader reader{file.data(), file.size()};
        png_set_read_fn(png, &reader, Read);
        png_read_info(png, info);
        // Transforms have to be requested after png_read_info and before png_read_update_info,
        // which works them into the row layout. On 8-bit RGBA the first two change nothing, while
        // png_set_swap_alpha moves alpha in front of the colours.
        png_set_strip_16(png);
        png_set_packing(png);
        png_set_swap_alpha(png);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kPngSide * kPngSide * 4);
}
BENCHMARK(BM_PngDecodeLibraryLoop)->Unit(benchmark::kMillisecond);

void BM_BlockDecode(benchmark::State& state)
{
    // The texture format comes from the Arg values at the registration, one run for each.
    const int format = int(state.range(0));
    std::vector<uint8_t> blocks(size_t(ComputeTextureSize(kBlockSide, kBlockSide, format)));
    // Seeded noise fills the blocks, so the input is the same on every run and its blocks differ
    // from one another.
    std::mt19937 random(3);
    for (uint8_t& b : blocks)
        b = uint8_t(random());
    // One 32-bit value per pixel, which is where the factor 4 in the byte count comes from.
    std::vector<uint32_t> out(size_t(kBlockSide) * kBlockSide);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            DecompressTextureBlocks(format, kBlockSide, kBlockSide, blocks.data(), blocks.size(), kBlockSide, kBlockSide, out.data()));
    state.SetBytesProcessed(int64_t(state.iterations()) * kBlockSide * kBlockSide * 4);
}
BENCHMARK(BM_BlockDecode)->Arg(kTexFormatPVRTC_RGBA4)->Arg(kTexFormatETC2_RGBA8)->Arg(kTexFormatDXT5)->Unit(benchmark::kMillisecond);

void BM_DecodedBytesMemcpy(benchmark::State& state)
{
    // Both vectors are written when they are built, so their pages are already in place and the
    // loop times only the copy of 4 MiB.
    std::vector<uint32_t> from(size_t(kBlockSide) * kBlockSide, 1), to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBlockSide * kBlockSide * 4);
}
BENCHMARK(BM_DecodedBytesMemcpy)->Unit(benchmark::kMillisecond);
} // namespace
