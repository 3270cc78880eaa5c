// ProceduralTexture: the placeholder, baked and generated uploads and the device storage they keep,
// the readable copy and GetPixels32.
#include "Common/ConsoleOutput.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Procedural/ProceduralTestSupport.h"

using namespace ProceduralTest;

namespace
{
// Checks what a ProceduralTexture sends to the device at each stage of its life and what it lets
// scripts read back. Some tests drive a lone texture by calling its awake and upload methods
// directly; others generate a whole material and look at the resulting uploads. The recorded
// uploads of one texture are read in order, so their count and position tell which step caused
// them. An upload's flags value of 0 stands for new device storage and 1 for storage that is kept.
class ProceduralTextureTest : public ProceduralFixture
{
};
} // namespace

TEST_F(ProceduralTextureTest, TheFirstUploadIsAPlaceholderThenBakedDataThenGeneratedOutput)
{
    ProceduralTexture* texture = NewTexture(kChecker);
    // Without baked data there is nothing real to show yet, so a single pixel goes up, in ARGB
    // order: opaque blue.
    texture->AwakeAfterLoad(kDidLoadFromDisk);
    auto uploads = m_Device.UploadsOf(texture->GetTextureID());
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].data, (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(uploads[0].format, kTexFormatARGB32);
    EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kUploadedPlaceholder);

    // 16 bytes fill 2 x 2 pixels of 4 bytes, matching the parameters set next.
    texture->GetBakedData().assign(16, 0x40);
    texture->GetBakedParameters() = {2, 2, 1, kTexFormatRGBA32};
    texture->AwakeAfterLoad(kDidLoadFromDisk);
    uploads = m_Device.UploadsOf(texture->GetTextureID());
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1].data, std::vector<uint8_t>(16, 0x40));
    // Baked data does not count as generated output, and it is released once uploaded.
    EXPECT_FALSE(texture->HasBeenGenerated());
    EXPECT_TRUE(texture->GetBakedData().empty());

    // Two generated uploads of the same size: the second keeps the device's storage.
    std::vector<uint8_t> pixels(ComputeMipChainSize(4, 4, kTexFormatRGBA32), 0x80);
    for (int round = 0; round < 2; ++round)
    {
        // The mip count goes in as 0 and is filled by the call: 4 x 4, 2 x 2 and 1 x 1 make 3
        // levels.
        SubstanceTextureResult result = {pixels.data(), 4, 4, 0, 0, 0, 0};
        texture->UploadGeneratedOutput(result);
        EXPECT_EQ(result.mipCount, 3);
    }
    uploads = m_Device.UploadsOf(texture->GetTextureID());
    ASSERT_EQ(uploads.size(), 4u);
    EXPECT_TRUE(texture->HasBeenGenerated());
    EXPECT_EQ(uploads[2].flags, 0u);
    EXPECT_EQ(uploads[3].flags, 1u);
    EXPECT_EQ(uploads[3].mipCount, 3);
    // All levels are in one upload: (16 + 4 + 1) pixels of 4 bytes are 84 bytes.
    EXPECT_EQ(int64_t(uploads[3].data.size()), ComputeMipChainSize(4, 4, kTexFormatRGBA32));
}

TEST_F(ProceduralTextureTest, GetPixels32ReadsTheReadableCopyOfRawOutputs)
{
    ProceduralMaterial* material = NewMaterial({kChecker}, 1, kProceduralReadable);
    ProceduralTexture* texture = material->GetGeneratedTextures()[0];
    Generate(*material);
    std::vector<ColorRGBA32> block(4, ColorRGBA32(1, 2, 3, 4));
    ASSERT_TRUE(texture->GetPixels32(3, 0, 2, 2, block.data()));
    // Two tiles across 8 pixels are 4 pixels wide each, so the block starting at x = 3 straddles
    // the border between them.
    EXPECT_EQ(block[0].r, 255); // (3, 0): colour A
    EXPECT_EQ(block[1].b, 255); // (4, 0): colour B
    // Clipped to the copy: outside pixels are left as they were.
    std::vector<ColorRGBA32> edge(4, ColorRGBA32(1, 2, 3, 4));
    // Only (7, 7) lies inside the 8 x 8 copy. The block's other three pixels keep their old
    // values, and the call still succeeds.
    ASSERT_TRUE(texture->GetPixels32(7, 7, 2, 2, edge.data()));
    EXPECT_EQ(edge[1].r, 1);
    EXPECT_EQ(edge[3].a, 4);

    // The flag is checked on each call, so clearing it refuses access even after an earlier read
    // succeeded.
    material->ClearFlags(kProceduralReadable);
    {
        ConsoleOutput output;
        EXPECT_FALSE(texture->GetPixels32(0, 0, 1, 1, block.data()));
        EXPECT_TRUE(output.Contains("The isReadable property of Substance tiles should be set to true")) << output.Text();
    }
    // The readable flag is still clear here, yet the message about RAW appears: the format is
    // looked at as well.
    texture->SetFormat(0);
    ConsoleOutput output;
    EXPECT_FALSE(texture->GetPixels32(0, 0, 1, 1, block.data()));
    EXPECT_TRUE(output.Contains("Substance tiles should be set to RAW in order to use GetPixels32 on its texture outputs.")) << output.Text();
}

TEST_F(ProceduralTextureTest, CompressedOutputsUploadFourBitsPerPixel)
{
    // The last argument, format 0, selects compressed output in place of the fixture's RAW
    // default.
    ProceduralMaterial* material = NewMaterial({kNoise}, 1, 0, 0);
    ProceduralTexture* texture = material->GetGeneratedTextures()[0];
    Generate(*material);
    const auto uploads = m_Device.UploadsOf(texture->GetTextureID());
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].format, kTexFormatPVRTC_RGBA4);
    EXPECT_EQ(uploads[0].width, 8);
    EXPECT_TRUE(texture->HasBeenGenerated());
    EXPECT_FALSE(material->HasFlag(kProceduralBroken));
}

TEST_F(ProceduralTextureTest, ANewMasterTextureLimitComputesTheOutputsAgainWithFewerTopLevels)
{
    ProceduralMaterial* material = NewMaterial({kChecker});
    ProceduralTexture* texture = material->GetGeneratedTextures()[0];
    Generate(*material);
    // The texture is already generated, so the changed limit computes it again: one upload from
    // Generate plus one from here make the 2 expected below.
    SetMasterTextureLimitOfAllTextures(1);
    SetMasterTextureLimitOfAllTextures(1); // unchanged: nothing more
    // Restores the global limit before the first ASSERT, so a failure cannot carry it into other
    // tests. It causes no further upload.
    SetMasterTextureLimit(0, false);
    const auto uploads = m_Device.UploadsOf(texture->GetTextureID());
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1].skip, 1);
    EXPECT_EQ(uploads[1].flags, 0u); // the parameters were reset: new storage
    EXPECT_TRUE(texture->HasBeenGenerated());
}
