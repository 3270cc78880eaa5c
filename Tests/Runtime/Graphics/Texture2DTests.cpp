// Texture2D on a recording device: the side and size limits of its storage, the upload paths the
// device's non-power-of-two support chooses (padded copies, alternate texture, clamp), the master
// texture limit, non-readable textures, the loading thread's queue (its lock rule and a texture
// destroyed while queued), the stream layout and the reads it refuses.
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TextureUploadQueue.h"

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <thread>
#include <vector>

using namespace RecordTransferTest;

namespace
{
// Keeps a full record of what Texture2D sends to the device, in call order, so tests can compare
// sizes, flags and bytes afterwards.
class UploadRecordingDevice : public FakeGfxDevice
{
public:
    struct Upload
    {
        TextureID texture;
        int width, height, format, mipCount, skip;
        uint32_t flags;
        std::vector<uint8_t> data;
    };
    void UploadTexture2D(TextureID texture, int, const uint8_t* data, int64_t dataSize, int width, int height, int format,
                         int mipCount, uint32_t flags, int skip, int, int) override
    {
        // The bytes are copied because the pointer may belong to a temporary padded or scaled
        // buffer that is gone once the call returns.
        uploads.push_back({texture, width, height, format, mipCount, skip, flags, std::vector<uint8_t>(data, data + dataSize)});
        // Runs after the upload has been recorded and on the uploading thread, so the hook sees
        // the state in the middle of a batch.
        if (onUpload)
            onUpload();
    }
    void DeleteTexture(TextureID texture) override { deleted.push_back(texture); }
    void SetTextureParams(TextureID texture, int, TextureFilterMode filter, TextureWrapMode, int aniso, bool) override
    {
        params.push_back({int(texture), int(filter), aniso});
    }
    std::vector<Upload> uploads;
    std::vector<std::vector<int>> params; // texture, filter, anisotropy
    std::vector<TextureID> deleted;
    std::function<void()> onUpload;
};

// Gives each test its own recording device and full non-power-of-two support. Tests that need less
// support lower it themselves, and TearDown restores the shared settings.
class Texture2DTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        GetGraphicsCaps().npotSupport = kNPOTFull;
    }
    void TearDown() override
    {
        for (int id : m_Made)
            if (Object* object = FindObjectByInstanceID(id))
                DestroyObjectNow(object);
        // The limit and the caps are global, so a value left behind would change the uploads of
        // later tests. No reload is requested, because the textures of this test are already
        // destroyed.
        SetMasterTextureLimit(0, false);
        GetGraphicsCaps().Reset();
        SetGfxDevice(nullptr);
    }
    // Hands out a texture without storage, unlike a texture that has been through InitTexture: the
    // test picks size and format itself, or fills it from a stream.
    Texture2D* Make()
    {
        auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        texture->Reset();
        m_Made.push_back(texture->GetInstanceID());
        return texture;
    }

    UploadRecordingDevice m_Device;
    std::vector<int> m_Made;
};
} // namespace

TEST_F(Texture2DTest, InitTextureRefusesSidesFormatsAndSizesKeepingTheOldState)
{
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0));
    // The pointer is kept to show that a refused InitTexture neither frees nor reallocates the
    // existing pixels.
    const uint8_t* data = texture->GetRawImageData();
    struct Case
    {
        int width, height, format, images;
        const char* message; // null: refused without one
    };
    // A side may be 10000 but not 10001. In the last case one image takes 400,000,000 bytes, which
    // still fits an int; the six together take 2,400,000,000, above the 2,147,483,647 an int can
    // hold. The messages are matched letter by letter, so text and test change together.
    const Case refused[] = {
        {10001, 1, kTexFormatAlpha8, 1, "Texture has out of range widht / height"},
        {1, 10001, kTexFormatAlpha8, 1, "Texture has out of range widht / height"},
        {-1, 4, kTexFormatAlpha8, 1, "Texture has out of range widht / height"},
        {4, 4, 14, 1, "TextureFormat is invalid!"},
        {4, 4, 48, 1, "TextureFormat is invalid!"},
        {10000, 10000, kTexFormatARGB32, 6, nullptr}, // 2.4 GB: past 32 bits
    };
    for (const Case& c : refused)
    {
        ConsoleOutput output;
        EXPECT_FALSE(texture->InitTexture(c.width, c.height, c.format, 0, c.images)) << c.width << "x" << c.height;
        if (c.message != nullptr)
            EXPECT_TRUE(output.Contains(c.message)) << output.Text();
        else
            EXPECT_EQ(output.Text(), "");
        EXPECT_EQ(texture->GetRawImageData(), data);
        EXPECT_EQ(texture->GetDataWidth(), 4);
        EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGBA32);
    }
    // The largest side is taken (a compressed format keeps the copy small).
    ASSERT_TRUE(texture->InitTexture(10000, 10000, kTexFormatDXT1, 0));
    // 10000 pixels are 2500 blocks a side, and a DXT1 block takes 8 bytes: 50,000,000 bytes.
    EXPECT_EQ(texture->GetCompleteImageSize(), 2500 * 2500 * 8);
    ASSERT_TRUE(texture->InitTexture(8, 4, kTexFormatRGB24, kTextureInitMipMaps, 2));
    // The size covers the whole mip chain of one image, 96 + 24 + 6 + 3 = 129 bytes, and does not
    // grow with the image count of 2.
    EXPECT_EQ(texture->GetCompleteImageSize(), 8 * 4 * 3 + 4 * 2 * 3 + 2 * 1 * 3 + 1 * 1 * 3);
    EXPECT_EQ(texture->CountTextureMipmaps(), 4);
    // Images lie one after the other, each with its full mip chain, so image 1 starts exactly one
    // complete image size after image 0.
    EXPECT_EQ(texture->GetRawImageData(1) - texture->GetRawImageData(0), texture->GetCompleteImageSize());
    EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / 8);
}

// A 100 x 100 texture goes up either as it is or as two device textures of side 128: one scaled to
// fill it, and an alternate that holds the unscaled pixels in a corner.
TEST_F(Texture2DTest, NonPowerOfTwoSupportChoosesTheUploadPath)
{
    struct Case
    {
        int support;
        bool mips;
        bool twoTextures;
        int deviceSide;
        int wrap;
    };
    // 128 is the next power of two above 100. Restricted support takes the odd size only without
    // mips, and then the wrap mode of the texture itself is changed to clamp. With mips it falls
    // back to two textures and leaves repeat alone.
    const Case cases[] = {
        {kNPOTNone, false, true, 128, kTexWrapRepeat},
        {kNPOTRestricted, false, false, 100, kTexWrapClamp},
        {kNPOTRestricted, true, true, 128, kTexWrapRepeat},
        {kNPOTFull, true, false, 100, kTexWrapRepeat},
    };
    for (const Case& c : cases)
    {
        GetGraphicsCaps().npotSupport = c.support;
        Texture2D* texture = Make();
        ASSERT_TRUE(texture->InitTexture(100, 100, kTexFormatRGBA32, c.mips ? kTextureInitMipMaps : 0));
        // A marker pixel in the top-right corner of level 0.
        uint8_t* pixels = texture->GetRawImageData();
        // Byte i holds i modulo 256. A step of one column changes the value by 4 and a step of one
        // 400-byte row by 144, so pixels copied from a neighbouring place do not match.
        for (int i = 0; i < 100 * 100 * 4; ++i)
            pixels[i] = uint8_t(i);
        // Textures of earlier cases stay alive until TearDown, so the record is emptied to hold
        // this upload only.
        m_Device.uploads.clear();
        texture->UploadTexture(false);
        SCOPED_TRACE(testing::Message() << "support " << c.support << " mips " << c.mips);
        EXPECT_EQ(texture->GetGLWidth(), c.deviceSide);
        EXPECT_EQ(texture->GetSettings().m_WrapMode, c.wrap);
        ASSERT_EQ(m_Device.uploads.size(), c.twoTextures ? 2u : 1u);
        // The main texture goes up first and the alternate second; the checks below index the
        // record by that order.
        EXPECT_EQ(m_Device.uploads[0].texture, texture->GetTextureID());
        EXPECT_EQ(m_Device.uploads[0].width, c.deviceSide);
        EXPECT_EQ(m_Device.uploads[0].flags, 1u);
        if (!c.twoTextures)
        {
            // Without an alternate, the unscaled ID is simply the main one, so callers can use it
            // in either case.
            EXPECT_EQ(texture->GetUnscaledTextureID(), texture->GetTextureID());
            EXPECT_EQ(0, std::memcmp(m_Device.uploads[0].data.data(), pixels, 100 * 100 * 4));
            continue;
        }
        EXPECT_EQ(texture->GetUnscaledTextureID(), texture->GetAlternateTextureID());
        const UploadRecordingDevice::Upload& unscaled = m_Device.uploads[1];
        EXPECT_EQ(unscaled.texture, texture->GetAlternateTextureID());
        EXPECT_EQ(unscaled.width, 128);
        // Unscaled: rows of 100 pixels in the corner, then the last column and row repeated.
        const uint8_t* level = unscaled.data.data();
        // The coordinates are the first pixel, one inside, the last real one, the first padded one
        // and the last padded one. Clamping them to 99 gives the source pixel, so (127, 57) must
        // equal source pixel (99, 57).
        for (int y : {0, 57, 99, 100, 127})
            for (int x : {0, 42, 99, 100, 127})
            {
                const int sx = std::min(x, 99), sy = std::min(y, 99);
                ASSERT_EQ(0, std::memcmp(level + (y * 128 + x) * 4, pixels + (sy * 100 + sx) * 4, 4)) << x << "," << y;
            }
        // Sampler changes reach both device textures.
        m_Device.params.clear();
        // Drawing may use either device texture, so a filter set on one alone would make the same
        // image look different.
        texture->SetFilterMode(kTexFilterNearest);
        ASSERT_EQ(m_Device.params.size(), 2u);
        EXPECT_EQ(m_Device.params[0][0], int(texture->GetTextureID()));
        EXPECT_EQ(m_Device.params[1][0], int(texture->GetAlternateTextureID()));
        EXPECT_EQ(m_Device.params[1][1], kTexFilterNearest);
        // A second upload keeps the device textures: no new-texture flag.
        m_Device.uploads.clear();
        texture->UploadTexture(false);
        EXPECT_EQ(m_Device.uploads[0].flags, 0u);
        EXPECT_EQ(m_Device.uploads[1].flags, 0u);
        // Unloading drops the alternate too, and the unscaled ID falls back to the main texture.
        texture->UnloadFromGfxDevice(false);
        EXPECT_EQ(texture->GetUnscaledTextureID(), texture->GetTextureID());
    }
}

// Scaling needs real pixels, so the main copy of a compressed texture goes up as RGBA32. The
// unscaled copy keeps its format, since whole blocks can be copied and padded without decoding.
TEST_F(Texture2DTest, CompressedDataIsPaddedWithZeroBlocksAndScaledAsRGBA32)
{
    GetGraphicsCaps().npotSupport = kNPOTNone;
    Texture2D* texture = Make();
    // 12 x 4 DXT1: three blocks in a row; the device texture is 16 x 4, four blocks.
    ASSERT_TRUE(texture->InitTexture(12, 4, kTexFormatDXT1, 0));
    uint8_t* blocks = texture->GetRawImageData();
    for (int i = 0; i < 24; ++i)
        blocks[i] = uint8_t(0x40 + i);
    texture->UploadTexture(false);
    ASSERT_EQ(m_Device.uploads.size(), 2u);
    // The scaled copy is 16 x 4 pixels of 4 bytes, 256 bytes. The unscaled one is four DXT1
    // blocks, 32 bytes, of which the first 24 are the source.
    EXPECT_EQ(m_Device.uploads[0].format, kTexFormatRGBA32);
    EXPECT_EQ(m_Device.uploads[0].data.size(), 16u * 4 * 4);
    const std::vector<uint8_t>& unscaled = m_Device.uploads[1].data;
    EXPECT_EQ(m_Device.uploads[1].format, kTexFormatDXT1);
    ASSERT_EQ(unscaled.size(), 32u);
    EXPECT_EQ(0, std::memcmp(unscaled.data(), blocks, 24));
    EXPECT_EQ(std::vector<uint8_t>(unscaled.begin() + 24, unscaled.end()), std::vector<uint8_t>(8, 0));

    // Padded copies of data without a decoder cannot be made: nothing reaches the device.
    Texture2D* atc = Make();
    ASSERT_TRUE(atc->InitTexture(12, 4, kTexFormatATC_RGB4, 0));
    m_Device.uploads.clear();
    {
        ConsoleOutput output;
        atc->UploadTexture(false);
        EXPECT_TRUE(output.Contains("could not be converted to the device's 16 x 4: nothing was uploaded")) << output.Text();
    }
    // The alternate could have been padded block by block, but the upload is all or nothing: when
    // the scaled copy fails, neither texture is sent and the texture does not count as uploaded.
    EXPECT_TRUE(m_Device.uploads.empty());
    EXPECT_FALSE(atc->IsUploaded());

    // 6 x 6 DXT5 is an 8 x 8 device texture on every device.
    for (int support : {kNPOTNone, kNPOTRestricted, kNPOTFull})
    {
        // Even full support does not let a DXT5 side of 6 through as it is. The sides are rounded
        // up to 8 and the two-texture path is taken.
        GetGraphicsCaps().npotSupport = support;
        Texture2D* odd = Make();
        ASSERT_TRUE(odd->InitTexture(6, 6, kTexFormatDXT5, 0));
        m_Device.uploads.clear();
        odd->UploadTexture(false);
        EXPECT_EQ(odd->GetGLWidth(), 8);
        ASSERT_EQ(m_Device.uploads.size(), 2u);
        EXPECT_EQ(m_Device.uploads[0].format, kTexFormatRGBA32);
        EXPECT_EQ(m_Device.uploads[1].format, kTexFormatDXT5);
        // Two by two DXT5 blocks of 16 bytes each. 6 x 6 pixels already occupy that many blocks,
        // so here no block is added.
        EXPECT_EQ(m_Device.uploads[1].data.size(), 64u);
    }
}

TEST_F(Texture2DTest, MasterTextureLimitAndNonReadableTextures)
{
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32, kTextureInitMipMaps));
    EXPECT_EQ(texture->CountMipmaps(), 4);
    // The number of skipped levels is capped so that the smallest one is still used: an 8 x 8
    // chain has four levels, and a limit of 5 therefore skips 3.
    for (auto [limit, skip] : {std::pair{0, 0}, {2, 2}, {5, 3}})
    {
        SetMasterTextureLimit(limit, false);
        m_Device.uploads.clear();
        texture->UploadTexture(false);
        ASSERT_EQ(m_Device.uploads.size(), 1u);
        EXPECT_EQ(m_Device.uploads[0].skip, skip) << limit;
        // The mip count stays that of the full chain; the skipped levels are passed separately.
        EXPECT_EQ(m_Device.uploads[0].mipCount, 4);
    }
    // A new limit with reload re-uploads every loaded texture.
    m_Device.uploads.clear();
    // The reload goes through all loaded textures, so the test looks at the last upload and does
    // not assume how many there were.
    SetMasterTextureLimit(1, true);
    ASSERT_FALSE(m_Device.uploads.empty());
    EXPECT_EQ(m_Device.uploads.back().skip, 1);
    SetMasterTextureLimit(0, false);

    texture->SetIsReadable(false);
    // The CPU copy is dropped by the upload, not by clearing the flag: the pixels are needed until
    // the device has them. The image size then drops to 0 as well.
    texture->UploadTexture(false);
    EXPECT_FALSE(texture->HasCPUCopy());
    EXPECT_EQ(texture->GetCompleteImageSize(), 0);
    m_Device.uploads.clear();
    {
        ConsoleOutput output;
        // Waking up without a CPU copy is normal for a non-readable texture, so it neither uploads
        // nor logs. Asking for an upload directly, as below, does log.
        texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        EXPECT_EQ(output.Text(), "");
    }
    EXPECT_TRUE(m_Device.uploads.empty());
    {
        ConsoleOutput output;
        texture->UploadTexture(false);
        EXPECT_TRUE(output.Contains("No Texture memory available to upload"));
    }
    EXPECT_TRUE(m_Device.uploads.empty());
}

TEST_F(Texture2DTest, QueueBatchesAboveHalfAMegabyteHoldTheLock)
{
    // While the device uploads, another thread asks the queue for its size: it waits only while
    // the main thread holds the lock.
    bool sawLocked = false;
    // The future must outlive the hook. The destructor of a future from std::async waits for its
    // task, and inside the hook that task may itself be waiting for the lock this thread holds,
    // which would be a deadlock.
    std::future<size_t> probe;
    bool armed = false;
    m_Device.onUpload = [&] {
        // Arming lasts for one upload, so only the first texture of a batch starts a probe and a
        // running one is not replaced.
        if (!armed)
            return;
        armed = false;
        probe = std::async(std::launch::async, [] { return CountQueuedTextureUploads(); });
        // An answer within 50 ms means the queue was free during the upload. A timeout means the
        // probing thread was stuck on the lock.
        sawLocked = probe.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout;
    };
    auto probeOnFirstUpload = [&] { armed = true; };
    probeOnFirstUpload();
    Texture2D* half = Make();
    ASSERT_TRUE(half->InitTexture(512, 256, kTexFormatARGB32, 0));
    // 512 * 256 * 4 bytes is 0x80000, exactly half a megabyte. That is the largest batch still
    // uploaded with the lock released.
    ASSERT_EQ(half->GetCompleteImageSize(), 0x80000);
    Texture2DQueueUpload(*half);
    UploadQueuedTextures();
    EXPECT_FALSE(sawLocked);
    EXPECT_EQ(m_Device.uploads.size(), 1u);

    Texture2D* one = Make();
    // One more byte is enough to take the batch over the limit.
    ASSERT_TRUE(one->InitTexture(1, 1, kTexFormatAlpha8, 0));
    // Collects the first probe before the hook is armed again and stores a new one in the same
    // variable.
    probe.get();
    probeOnFirstUpload();
    Texture2DQueueUpload(*half);
    Texture2DQueueUpload(*one);
    UploadQueuedTextures();
    EXPECT_TRUE(sawLocked);
    // This can finish only now that UploadQueuedTextures has returned and released the lock.
    probe.get();
    // One upload from the first batch and two from the second.
    EXPECT_EQ(m_Device.uploads.size(), 3u);
    EXPECT_EQ(CountQueuedTextureUploads(), 0u);

    // The preload scheduler reaches the queue through the interface start-up sets.
    SetTextureUploadQueue(&GetTexture2DUploadQueue());
    Texture2DQueueUpload(*one);
    GetTextureUploadQueue()->UploadQueuedTextures();
    // The interface pointer is global, so it is taken back before other tests run.
    SetTextureUploadQueue(nullptr);
    EXPECT_EQ(m_Device.uploads.size(), 4u);
}

// Exercises the queue from two threads at once: one adds textures while the other destroys some
// that are already in it. Destroying must remove the entry, or the later upload would use a dead
// object.
TEST_F(Texture2DTest, TexturesDestroyedWhileQueuedOnALoadingThreadLeaveTheQueue)
{
    constexpr int kCount = 24;
    std::vector<Texture2D*> textures;
    for (int i = 0; i < kCount; ++i)
    {
        textures.push_back(Make());
        ASSERT_TRUE(textures.back()->InitTexture(4, 4, kTexFormatRGBA32, 0));
    }
    // The loading thread queues every texture while the main thread destroys every other one as
    // soon as it is queued.
    std::atomic<int> queued{0};
    std::thread loader([&] {
        for (Texture2D* texture : textures)
        {
            // This call puts the texture in the queue. The counter is raised only afterwards, so a
            // count above i tells the main thread that texture i is queued and that the loader has
            // finished with it.
            texture->AwakeOnLoadingThread();
            queued.fetch_add(1);
        }
    });
    std::vector<TextureID> survivors;
    for (int i = 0; i < kCount; ++i)
    {
        // Waits for texture i alone and not for the whole loop, so the destruction overlaps with
        // the loader queueing the next ones.
        while (queued.load() <= i)
            std::this_thread::yield();
        if (i % 2 == 0)
            DestroyObjectNow(textures[size_t(i)]);
        else
            survivors.push_back(textures[size_t(i)]->GetTextureID());
    }
    // The loader has to be finished before the queue is counted, and a std::thread must be joined
    // before it is destroyed.
    loader.join();
    EXPECT_EQ(CountQueuedTextureUploads(), size_t(kCount / 2));
    UploadQueuedTextures();
    std::vector<TextureID> uploaded;
    for (const auto& upload : m_Device.uploads)
        uploaded.push_back(upload.texture);
    // Comparing whole lists proves three things: no destroyed texture was uploaded, no survivor
    // was lost, and the queue keeps the order in which textures were added.
    EXPECT_EQ(uploaded, survivors);
}

namespace
{
// A texture's stream: the fields in order, then the image data.
Layout TextureStream(int width, int height, int imageSize, int format, bool mips, int images, uint32_t byteCount,
                     const std::vector<uint8_t>& bytes)
{
    Layout layout;
    // The order here has to follow the fields in the type tree checked below. The three flags are
    // single bytes, so Align fills up to the next four-byte boundary before the integers go on.
    layout.String("tex").I32(width).I32(height).I32(imageSize).I32(format).U8(mips).U8(1).U8(1).Align();
    layout.I32(images).I32(2);
    layout.I32(0).I32(1).F32(0.0f).I32(1); // point, anisotropy 1, no bias, clamp
    layout.I32(0).I32(0);
    // The count is a parameter of its own and not taken from the bytes, so a test can write a
    // stream whose fields contradict each other.
    layout.U32(byteCount);
    layout.bytes.insert(layout.bytes.end(), bytes.begin(), bytes.end());
    return layout.Align();
}
} // namespace

TEST_F(Texture2DTest, StreamLayoutRoundTripsAndReadsThatDisagreeAreRefused)
{
    const std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    Texture2D* texture = Make();
    const Bytes good = TextureStream(2, 2, 16, kTexFormatRGBA32, false, 1, 16, pixels).bytes;
    // Read returns the number of bytes consumed, so equality shows that the reader stops exactly
    // at the end of the stream.
    EXPECT_EQ(Read(good, *texture), good.size());
    EXPECT_EQ(texture->GetDataWidth(), 2);
    EXPECT_EQ(texture->GetSettings().m_WrapMode, kTexWrapClamp);
    ASSERT_TRUE(texture->HasCPUCopy());
    EXPECT_EQ(0, std::memcmp(texture->GetRawImageData(), pixels.data(), 16));
    // Writing the texture back must give the same bytes, which also covers the fields that are not
    // looked at one by one.
    EXPECT_EQ(Write(*texture), good);
    const std::string tree = DescribeTypeTree(*texture, sizeof(Texture2D));
    // Name, size and flags of each field are compared as one piece of text, so adding, moving or
    // reflagging a field breaks this check.
    const char* const fields = "  int m_Width 4 0x10\n"
                               "  int m_Height 4 0x10\n"
                               "  int m_CompleteImageSize 4 0x10\n"
                               "  int m_TextureFormat 4 0x1\n"
                               "  bool m_MipMap 1 0x10\n"
                               "  bool m_IsReadable 1 0x0\n"
                               "  bool m_ReadAllowed 1 0x4010\n"
                               "  int m_ImageCount 4 0x10\n"
                               "  int m_TextureDimension 4 0x1\n";
    EXPECT_NE(tree.find(fields), std::string::npos) << tree;
    EXPECT_NE(tree.find("  int m_LightmapFormat 4 0x0\n  int m_ColorSpace 4 0x0\n  TypelessData image data -1 0x4000\n"), std::string::npos)
        << tree;

    struct Case
    {
        const char* what;
        Layout stream;
    };
    const std::vector<uint8_t> fifteen(pixels.begin(), pixels.end() - 1);
    // Several streams look consistent at first sight. Two images of 8 bytes add up to the 16
    // present, but a 2 x 2 RGBA32 image needs 16 on its own. With mips it needs 16 + 4 = 20. Sides
    // of -4 and -1 multiply to 4 pixels, which is 16 bytes, so each sign has to be checked. Seven
    // images of size 0 match 0 bytes, so the count itself needs a limit.
    const Case refused[] = {
        {"fewer bytes than the sizes imply", TextureStream(2, 2, 16, kTexFormatRGBA32, false, 1, 15, fifteen)},
        {"an image size that is not the format's", TextureStream(2, 2, 8, kTexFormatRGBA32, false, 2, 16, pixels)},
        {"two images in the bytes of one", TextureStream(2, 2, 16, kTexFormatRGBA32, false, 2, 16, pixels)},
        {"mips the bytes do not hold", TextureStream(2, 2, 16, kTexFormatRGBA32, true, 1, 16, pixels)},
        {"an invalid format", TextureStream(2, 2, 16, 20, false, 1, 16, pixels)},
        {"a side out of range", TextureStream(10001, 1, 16, kTexFormatRGBA32, false, 1, 16, pixels)},
        {"a negative side", TextureStream(-4, -1, 16, kTexFormatRGBA32, false, 1, 16, pixels)},
        {"a negative image count", TextureStream(2, 2, 16, kTexFormatRGBA32, false, -1, 16, pixels)},
        {"more images than a cubemap's", TextureStream(0, 0, 0, kTexFormatRGBA32, false, 7, 0, {})},
    };
    for (const Case& c : refused)
    {
        Texture2D* bad = Make();
        ConsoleOutput output;
        // A refused texture still consumes its whole stream; otherwise the reader would be left in
        // the middle of the object.
        EXPECT_EQ(Read(c.stream.bytes, *bad), c.stream.bytes.size()) << c.what;
        EXPECT_TRUE(output.Contains("Texture 'tex' is refused")) << c.what << ": " << output.Text();
        EXPECT_FALSE(bad->HasCPUCopy()) << c.what;
        // Refusal resets the size and the image count too, so nothing later relies on numbers that
        // have no pixels behind them.
        EXPECT_EQ(bad->GetDataWidth(), 0);
        EXPECT_EQ(bad->GetImageCount(), 0);
        // Nothing is uploaded or read from a refused texture.
        m_Device.uploads.clear();
        bad->AwakeAfterLoad(kDefaultAwakeFromLoad);
        EXPECT_TRUE(m_Device.uploads.empty());
    }
    // A byte count past the end of the data is not believed either.
    Bytes truncated = good;
    // The image data comes last, so this cuts off 8 of its 16 bytes while the stored count still
    // says 16.
    truncated.resize(truncated.size() - 8);
    Texture2D* cut = Make();
    ConsoleOutput output;
    Read(truncated, *cut);
    EXPECT_FALSE(cut->HasCPUCopy());
}

TEST_F(Texture2DTest, MipChainsAverageLevelsAndSlices)
{
    // 2 x 2 RGBA32 to 1 x 1: the bilinear scale of one slice; two slices average byte by byte.
    uint8_t pixels[4 * 4 + 4 + 4] = {0, 0, 0, 0, 100, 100, 100, 100, 0, 0, 0, 0, 100, 100, 100, 100};
    // The chain is built in place: level 0 fills bytes 0 to 15 and the 1 x 1 level follows at byte
    // 16. The pixels are 0, 100, 0 and 100, so their mean is 50.
    BuildMipChain(pixels, 2, 2, 1, kTexFormatRGBA32);
    EXPECT_EQ(pixels[16], 50);
    uint8_t volume[2 * 2 * 2 * 4 + 4] = {};
    for (int i = 0; i < 16; ++i)
        volume[i] = 40;
    for (int i = 16; i < 32; ++i)
        volume[i] = 200;
    // Two slices of 16 bytes come first, so the next level starts at byte 32. It holds the mean of
    // both slices, (40 + 200) / 2 = 120.
    BuildMipChain(volume, 2, 2, 2, kTexFormatRGBA32);
    EXPECT_EQ(volume[32], 120);

    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatDXT1, kTextureInitMipMaps));
    ConsoleOutput output;
    texture->RebuildMipMap();
    EXPECT_TRUE(output.Contains("Rebuilding mipmaps of compressed textures is not supported"));
}

TEST_F(Texture2DTest, ANonReadableTextureReloadsFromItsFileKeepingItsSamplerSettings)
{
    // The demo data folder's texture (the tests run in the build folder).
    InitPersistentManager(2);
    // The path is relative, so the test depends on the working directory; a wrong one shows up as
    // a null stream below.
    GetPersistentManager().SetPathRemap("sharedassets0.assets", "Demo/Data/sharedassets0.assets");
    SerializedFile* file = GetPersistentManager().GetStreamByName("sharedassets0.assets");
    ASSERT_NE(file, nullptr) << "the demo data folder is missing";
    int32_t pathId = 0;
    // Takes the last texture in the table. If there is none, the ID stays 0.
    for (const ObjectTableEntry& entry : file->GetObjectTable())
        if (entry.classId == kClassTexture2D)
            pathId = entry.pathId;
    auto* texture = dynamic_cast<Texture2D*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("sharedassets0.assets", pathId)));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->IsUploaded());
    texture->SetIsReadable(false);
    // Uploading drops the CPU copy, so the pixels needed later can come only from the file.
    texture->UploadTexture(false);
    ASSERT_FALSE(texture->HasCPUCopy());

    // A device reload: the copy comes back from the file, the settings made since stay.
    texture->GetSettings().m_FilterMode = kTexFilterTrilinear;
    m_Device.uploads.clear();
    texture->UnloadFromGfxDevice(false);
    // With no CPU copy at hand, this call reads the texture from its file before uploading it.
    texture->UploadToGfxDevice();
    EXPECT_TRUE(texture->HasCPUCopy());
    EXPECT_EQ(texture->GetSettings().m_FilterMode, kTexFilterTrilinear);
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    EXPECT_EQ(m_Device.uploads[0].width, 16);

    // Made at run time instead, it is never unloaded for a reload unless forced.
    texture->SetRunTimeModified(true);
    texture->UnloadFromGfxDevice(false);
    EXPECT_TRUE(texture->IsUploaded());
    texture->UnloadFromGfxDevice(true);
    EXPECT_FALSE(texture->IsUploaded());
    // This texture did not come from Make, so TearDown does not know about it. It is destroyed by
    // hand, before the manager that loaded it.
    DestroyObjectNow(texture);
    PersistentManager::Destroy();
}
