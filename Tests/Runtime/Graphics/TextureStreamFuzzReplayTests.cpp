// The Texture2D and Texture3D stream-read fuzz entries over their corpora, and image files loaded
// into textures over the PNG and JPEG corpora, each also over mutations of the corpus files
// (bytes changed at random, ends cut off).
#include "Fuzz/ImageLoadFuzzTarget.h"
#include "Fuzz/TextureStreamFuzzTargets.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

namespace
{
void RunCorpus(const char* folder, int (*entry)(const uint8_t*, size_t), bool prefixByte = false)
{
    ConsoleOutput quiet;
    // The image targets' first byte is the texture's state before the load.
    EXPECT_GT(FuzzReplay::ReplayEachFileAndMutations(folder, entry, 117, 300, prefixByte), 0);
}
} // namespace

TEST(TextureStreamFuzz, Texture2DReadsOfCorpusAndMutationsAgreeWithTheirSizes)
{
    RunCorpus("texture2d_read", &TextureStreamFuzz::FuzzTexture2DRead);
}

TEST(TextureStreamFuzz, Texture3DReadsOfCorpusAndMutationsAgreeWithTheirSizes)
{
    RunCorpus("texture3d_read", &TextureStreamFuzz::FuzzTexture3DRead);
}

TEST(TextureStreamFuzz, ImageFilesLoadIntoTexturesOfExactlyTheirSize)
{
    RunCorpus("image_load", &ImageLoadFuzz::FuzzLoadImageIntoTexture);
    RunCorpus("png_decode", &ImageLoadFuzz::FuzzLoadImageIntoTexture, true);
    RunCorpus("jpeg_decode", &ImageLoadFuzz::FuzzLoadImageIntoTexture, true);
}
