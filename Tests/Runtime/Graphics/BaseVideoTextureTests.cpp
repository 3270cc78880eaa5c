// The video texture base through a test subclass: device and buffer sizes with and without
// non-power-of-two support, the UV scale, the padding row and column, non-readable textures, and
// the per-frame pass skipping paused textures.
#include "Runtime/Graphics/BaseVideoTexture.h"

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Stands in for the GPU by recording uploads: full keeps width, height and format, and sub keeps
// the pixels.
class VideoRecordingDevice : public FakeGfxDevice
{
public:
    void UploadTexture2D(TextureID, int, const uint8_t*, int64_t, int width, int height, int format, int, uint32_t, int, int,
                         int) override
    {
        full.push_back({width, height, format});
    }
    void UploadTextureSubData2D(TextureID, const uint8_t* data, int64_t, int, int, int, int width, int height, int, int) override
    {
        // The pixels are copied, since the pointer need not stay valid after the call. They are
        // taken as tightly packed 32-bit values, and the byte count passed in is not checked.
        const uint32_t* pixels = reinterpret_cast<const uint32_t*>(data);
        sub.push_back(std::vector<uint32_t>(pixels, pixels + size_t(width) * size_t(height)));
    }
    std::vector<std::vector<int>> full;
    std::vector<std::vector<uint32_t>> sub;
};

class TestVideoTexture : public BaseVideoTexture
{
public:
    TestVideoTexture(MemoryLabel label, ObjectCreationMode mode) : BaseVideoTexture(label, mode) {}
    // Only counts the calls and uploads nothing, so a test decides itself when a frame reaches the
    // device.
    void UpdateFrame() override { ++frames; }
    // The camera texture's answer: readability may be turned off.
    bool CanSetReadable(bool readable) const override { return allowNonReadable || readable; }
    int frames = 0;
    bool allowNonReadable = false;
};

class VideoTextureTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override
    {
        // The textures are destroyed while the device is still set. The caps are reset because the
        // tests change npotSupport.
        for (Object* texture : m_Made)
            DestroyObjectNow(texture);
        GetGraphicsCaps().Reset();
        SetGfxDevice(nullptr);
    }
    TestVideoTexture* Make()
    {
        auto* texture = static_cast<TestVideoTexture*>(ProduceObject<TestVideoTexture>(kMemBaseObject, kCreateObjectDefault));
        m_Made.push_back(texture);
        return texture;
    }

    VideoRecordingDevice m_Device;
    std::vector<Object*> m_Made;
};
} // namespace

TEST_F(VideoTextureTest, SizesBuffersAndUVScaleFollowTheDevice)
{
    struct Case
    {
        int npot;
        int textureWidth, textureHeight, bufferWidth, bufferHeight;
        float uvX, uvY;
    };
    // Without non-power-of-two support, 640 x 480 rounds up to 1024 x 512. The buffer gets one
    // padding column and row, 641 x 481, and the UV scale is 640 / 1024 = 0.625 and 480 / 512 =
    // 0.9375. With restricted support the sizes match and no padding is added.
    const Case cases[] = {
        {kNPOTNone, 1024, 512, 641, 481, 0.625f, 0.9375f},
        {kNPOTRestricted, 640, 480, 640, 480, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        GetGraphicsCaps().npotSupport = c.npot;
        TestVideoTexture* texture = Make();
        EXPECT_EQ(texture->GetDataWidth(), 16);
        texture->AllocateFrame(640, 480);
        EXPECT_EQ(texture->GetTextureWidth(), c.textureWidth);
        EXPECT_EQ(texture->GetTextureHeight(), c.textureHeight);
        EXPECT_EQ(texture->GetBufferWidth(), c.bufferWidth);
        EXPECT_EQ(texture->GetBufferHeight(), c.bufferHeight);
        EXPECT_FLOAT_EQ(texture->GetUVScaleX(), c.uvX);
        EXPECT_FLOAT_EQ(texture->GetUVScaleY(), c.uvY);
        // Four bytes per texel of the device texture, not of the smaller buffer: 1024 * 512 * 4 =
        // 2097152 in the first case.
        EXPECT_EQ(texture->GetMemoryFootprint(), c.textureWidth * c.textureHeight * 4);
        // Calling back() on an empty vector is undefined, so this has to stop the test.
        ASSERT_FALSE(m_Device.full.empty());
        EXPECT_EQ(m_Device.full.back(), (std::vector<int>{c.textureWidth, c.textureHeight, kTexFormatARGB32}));
        EXPECT_TRUE(texture->IsUpdatedThisFrame());
    }
    ConsoleOutput output;
    // The restricted mode of the last case is still set, so nothing is rounded up. 40000 * 40000
    // is 1.6 billion, which fits a signed 32-bit integer, but four bytes for each texel make 6.4
    // billion, which does not.
    Make()->AllocateFrame(40000, 40000);
    EXPECT_TRUE(output.Contains("integer overflow in multiplication"));
}

TEST_F(VideoTextureTest, FramesArePaddedAndOnlyPlayingTexturesUpdate)
{
    GetGraphicsCaps().npotSupport = kNPOTNone;
    TestVideoTexture* texture = Make();
    texture->AllocateFrame(3, 2); // texture 4 x 2: a padding column, no room for a row
    ASSERT_EQ(texture->GetBufferWidth(), 4);
    ASSERT_EQ(texture->GetBufferHeight(), 2);
    uint32_t* frame = texture->GetFrameBuffer();
    for (int i = 0; i < 8; ++i)
        frame[i] = uint32_t(i + 1);
    texture->UploadFrame();
    ASSERT_EQ(m_Device.sub.size(), 1u);
    // The buffer rows were 1 2 3 4 and 5 6 7 8. UploadFrame overwrites the padding column with the
    // last picture column, so 4 becomes 3 and 8 becomes 7.
    EXPECT_EQ(m_Device.sub[0], (std::vector<uint32_t>{1, 2, 3, 3, 5, 6, 7, 7}));

    // The flag is still set from the upload, so it is cleared before the passes are tested.
    texture->ClearUpdatedThisFrame();
    UpdateVideoTextures();
    EXPECT_EQ(texture->frames, 0);
    texture->Play();
    UpdateVideoTextures();
    EXPECT_EQ(texture->frames, 1);
    texture->UploadFrame();
    EXPECT_TRUE(texture->IsUpdatedThisFrame());
    // The player loop's passes: a pause stops the playing texture; the next update skips it.
    PauseVideoTextures();
    EXPECT_FALSE(texture->IsPlaying());
    UpdateVideoTextures();
    EXPECT_EQ(texture->frames, 1);
    // The upload had set this flag. The pass clears it on the paused texture too, although it does
    // not call UpdateFrame there.
    EXPECT_FALSE(texture->IsUpdatedThisFrame());

    // Non-readable: no buffer, and every upload call counts as a new frame on the device.
    TestVideoTexture* direct = Make();
    // CanSetReadable refuses false until allowNonReadable is set, so this first call must change
    // nothing.
    direct->SetReadable(false); // the base keeps its readability
    EXPECT_TRUE(direct->IsReadable());
    direct->allowNonReadable = true;
    direct->SetReadable(false);
    EXPECT_FALSE(direct->IsReadable());
    direct->AllocateFrame(64, 64);
    EXPECT_EQ(direct->GetFrameBuffer(), nullptr);
    direct->UploadFrame();
    EXPECT_TRUE(direct->IsUpdatedThisFrame());
}
