// Cubemaps: square power-of-two faces, the one cube upload that always clamps, per-face mip
// rebuilds, the stream form, and the seam smoothing: hand-computed band weights, the 1 x 1 mean
// and cubemaps without mips left alone.
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/TextureFormat.h"

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
class CubeRecordingDevice : public FakeGfxDevice
{
public:
    struct Upload
    {
        int64_t faceBytes;
        int faceSize, format, mipCount;
        uint32_t flags;
    };
    void UploadTextureCube(TextureID, const uint8_t*, int64_t faceDataSize, int faceSize, int format, int mipCount,
                           uint32_t uploadFlags, int) override
    {
        uploads.push_back({faceDataSize, faceSize, format, mipCount, uploadFlags});
    }
    std::vector<Upload> uploads;
};

class CubemapTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        GetGraphicsCaps().hasCubeTextures = true;
    }
    void TearDown() override
    {
        for (int id : m_Made)
            if (Object* object = FindObjectByInstanceID(id))
                DestroyObjectNow(object);
        GetGraphicsCaps().Reset();
        SetGfxDevice(nullptr);
    }
    Cubemap* Make()
    {
        auto* cubemap = static_cast<Cubemap*>(CreateObjectOfClass(kClassCubemap, 0, kMemBaseObject, kCreateObjectDefault));
        cubemap->Reset();
        m_Made.push_back(cubemap->GetInstanceID());
        return cubemap;
    }

    CubeRecordingDevice m_Device;
    std::vector<int> m_Made;
};

// The smoothstep weight of the band at k texels inward of a band b texels wide.
float BandWeight(int k, int b)
{
    const float t = float(b - k) / float(b);
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

TEST_F(CubemapTest, FacesMustBeSquarePowersOfTwoAndUploadAsOneCube)
{
    Cubemap* cubemap = Make();
    {
        ConsoleOutput output;
        EXPECT_FALSE(cubemap->InitCubemap(64, 32, kTexFormatRGBA32, false));
        EXPECT_FALSE(cubemap->InitCubemap(48, 48, kTexFormatRGBA32, false));
        EXPECT_TRUE(output.Contains("Cubemap faces must be square"));
        EXPECT_TRUE(output.Contains("Texture has non-power of two size"));
    }
    ASSERT_TRUE(cubemap->InitCubemap(8, 8, kTexFormatRGBA32, true));
    EXPECT_EQ(cubemap->GetImageCount(), 6);
    EXPECT_EQ(cubemap->GetDimension(), kTexDimCUBE);
    cubemap->GetSettings().m_WrapMode = kTexWrapRepeat;
    SetMasterTextureLimit(2, false);
    cubemap->UploadTexture(false);
    SetMasterTextureLimit(0, false);
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    EXPECT_EQ(m_Device.uploads[0].faceBytes, cubemap->GetCompleteImageSize());
    EXPECT_EQ(m_Device.uploads[0].faceSize, 8);
    EXPECT_EQ(m_Device.uploads[0].mipCount, 4);
    EXPECT_EQ(m_Device.uploads[0].flags, 1u);
    EXPECT_EQ(cubemap->GetSettings().m_WrapMode, kTexWrapClamp);
    cubemap->UploadTexture(false);
    EXPECT_EQ(m_Device.uploads[1].flags, 0u);

    // Faces rebuild their own chains: a white face 3 gives a white last level of face 3 only.
    std::memset(cubemap->GetRawImageData(), 0, size_t(cubemap->GetCompleteImageSize()) * 6);
    std::memset(cubemap->GetRawImageData(3), 0xFF, 8 * 8 * 4);
    CubemapApply(*cubemap, true, true);
    EXPECT_FALSE(cubemap->HasCPUCopy()); // made non-readable by the apply
    EXPECT_TRUE(cubemap->IsRunTimeModified());

    // Without cube support nothing is uploaded.
    Cubemap* other = Make();
    ASSERT_TRUE(other->InitCubemap(4, 4, kTexFormatDXT1, true));
    GetGraphicsCaps().hasCubeTextures = false;
    m_Device.uploads.clear();
    other->UploadTexture(true);
    EXPECT_TRUE(m_Device.uploads.empty());
    ConsoleOutput output;
    other->RebuildMipMap();
    EXPECT_TRUE(output.Contains("Rebuilding mipmaps of compressed textures is not supported"));
}

TEST_F(CubemapTest, MipRebuildIsPerFaceAndTheStreamRoundTrips)
{
    Cubemap* cubemap = Make();
    ASSERT_TRUE(cubemap->InitCubemap(4, 4, kTexFormatRGBA32, true));
    std::memset(cubemap->GetRawImageData(), 0, size_t(cubemap->GetCompleteImageSize()) * 6);
    std::memset(cubemap->GetRawImageData(3), 0xFF, 4 * 4 * 4);
    cubemap->RebuildMipMap();
    const int last = int(GetMipLevelOffset(4, 4, kTexFormatRGBA32, 2));
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(cubemap->GetRawImageData(face)[last], face == 3 ? 255 : 0) << face;

    const RecordTransferTest::Bytes bytes = RecordTransferTest::Write(*cubemap);
    Cubemap* copy = Make();
    EXPECT_EQ(RecordTransferTest::Read(bytes, *copy), bytes.size());
    EXPECT_EQ(copy->GetImageCount(), 6);
    EXPECT_EQ(copy->m_SourceTextures.size(), 6u);
    EXPECT_EQ(0, std::memcmp(copy->GetRawImageData(), cubemap->GetRawImageData(), size_t(cubemap->GetCompleteImageSize()) * 6));
    EXPECT_EQ(RecordTransferTest::Write(*copy), bytes);
}

TEST_F(CubemapTest, SeamFixupBlendsBandsCornersAndSingleTexels)
{
    // s = 8, band 10 (limited to 4). Face 0's left column is 1, everything else 0. The edge with
    // face 4 takes the mean 0.5, the band inward on face 0 (row 4) then gets 0.5 x its weight,
    // and the bottom edge's band (three texels in at row 4) pulls it back toward 0 by w(3).
    std::vector<std::vector<float>> buffers(6, std::vector<float>(64, 0.0f));
    for (int y = 0; y < 8; ++y)
        buffers[0][size_t(y) * 8] = 1.0f;
    float* faces[6];
    for (int f = 0; f < 6; ++f)
        faces[f] = buffers[size_t(f)].data();
    FixupCubeEdges(faces, 8, 1, 10);
    EXPECT_FLOAT_EQ(buffers[0][4 * 8 + 0], 0.5f);
    EXPECT_FLOAT_EQ(buffers[4][4 * 8 + 7], 0.5f);
    const float pullBack = 1.0f - BandWeight(3, 4);
    for (int k = 1; k <= 3; ++k)
    {
        EXPECT_FLOAT_EQ(buffers[0][4 * 8 + size_t(k)], 0.5f * BandWeight(k, 4) * pullBack) << k;
        EXPECT_FLOAT_EQ(buffers[4][4 * 8 + size_t(7 - k)], 0.5f * BandWeight(k, 4) * pullBack) << k;
    }
    EXPECT_FLOAT_EQ(BandWeight(1, 4), 0.84375f); // smoothstep of 3/4
    EXPECT_FLOAT_EQ(BandWeight(2, 4), 0.5f);
    EXPECT_FLOAT_EQ(BandWeight(3, 4), 0.15625f);
    // Face 0's top-left corner is cube corner 7 with face 2's bottom-right and face 4's top-right.
    EXPECT_FLOAT_EQ(buffers[0][0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(buffers[2][63], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(buffers[4][7], 1.0f / 3.0f);

    // Band 0 changes nothing; one texel per face becomes the mean of all six.
    FixupCubeEdges(faces, 8, 1, 0);
    EXPECT_FLOAT_EQ(buffers[0][4 * 8], 0.5f);
    float single[6] = {0, 6, 12, 0, 0, 0};
    float* texels[6] = {&single[0], &single[1], &single[2], &single[3], &single[4], &single[5]};
    FixupCubeEdges(texels, 1, 1, 3);
    for (float v : single)
        EXPECT_FLOAT_EQ(v, 3.0f);
}

TEST_F(CubemapTest, SmoothEdgesWorksOnEveryLevelOfMipmappedCubemaps)
{
    Cubemap* cubemap = Make();
    ASSERT_TRUE(cubemap->InitCubemap(4, 4, kTexFormatRGBA32, true));
    for (int face = 0; face < 6; ++face)
        std::memset(cubemap->GetRawImageData(face), face * 30, size_t(cubemap->GetCompleteImageSize()));
    CubemapSmoothEdges(*cubemap, 2);
    // At 1 x 1 all faces hold the mean.
    const int last = int(GetMipLevelOffset(4, 4, kTexFormatRGBA32, 2));
    for (int face = 0; face < 6; ++face)
        EXPECT_NEAR(cubemap->GetRawImageData(face)[last], 75, 1) << face;

    Cubemap* flat = Make();
    ASSERT_TRUE(flat->InitCubemap(4, 4, kTexFormatRGBA32, false));
    for (int face = 0; face < 6; ++face)
        std::memset(flat->GetRawImageData(face), face * 30, size_t(flat->GetCompleteImageSize()));
    CubemapSmoothEdges(*flat, 2);
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(flat->GetRawImageData(face)[0], face * 30);

    Cubemap* compressed = Make();
    ASSERT_TRUE(compressed->InitCubemap(4, 4, kTexFormatDXT1, true));
    ConsoleOutput output;
    CubemapSmoothEdges(*compressed, 2);
    EXPECT_TRUE(output.Contains("Can't draw into cubemap"));
}
