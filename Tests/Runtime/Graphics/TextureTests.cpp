// The texture base: the anisotropy each filtering mode and limit gives the device, setters that
// change nothing making no device call, clamped settings, the environment user list, and the
// texture identifier's release; the size count every change of a texture's size moves.
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Graphics/TextureSizeCount.h"
#include "Runtime/Shaders/TexEnv.h"

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace
{
// Stands in for the graphics device and keeps a record of two calls: the sampler settings sent for
// a texture and the identifiers freed. Tests clear the list, act on a texture, then count the
// records and read their values, so an unwanted device call shows up as clearly as a wrong value.
class SamplerRecordingDevice : public FakeGfxDevice
{
public:
    // Filter and wrap are kept as plain integers, so a value outside the enums would still be seen
    // as it arrived.
    struct Params
    {
        TextureID texture;
        int filter;
        int wrap;
        int aniso;
    };
    void SetTextureParams(TextureID texture, int, TextureFilterMode filter, TextureWrapMode wrap, int aniso, bool) override
    {
        params.push_back({texture, int(filter), int(wrap), aniso});
    }
    // Each call adds an entry, so an identifier freed twice is found twice.
    void FreeTextureID(TextureID texture) override { freed.push_back(texture); }
    std::vector<Params> params;
    std::vector<TextureID> freed;
};

// Each test gets a fresh fixture and so a fresh device, but the filtering mode, the anisotropy
// limits and the current device are global and have to be put back after each test.
class TextureBaseTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override
    {
        // Textures go first, while the recording device is still current, because destroying them
        // frees their identifiers through it. The device is unset last, before the fixture that
        // owns it goes away.
        for (int id : m_Made)
            DestroyObjectNow(FindObjectByInstanceID(id));
        SetAnisotropicFilteringMode(1);
        TextureSetGlobalAnisotropicFilteringLimits(-1, -1);
        SetGfxDevice(nullptr);
    }
    // A render texture serves as the concrete class for testing the base. Its instance identifier
    // is noted for TearDown, so a test that destroys the texture itself must also take the
    // identifier out of m_Made.
    Texture* Make()
    {
        Object* texture = CreateObjectOfClass(kClassRenderTexture, 0, kMemBaseObject, kCreateObjectDefault);
        m_Made.push_back(texture->GetInstanceID());
        return static_cast<Texture*>(texture);
    }

    SamplerRecordingDevice m_Device;
    std::vector<int> m_Made;
};
} // namespace

TEST_F(TextureBaseTest, AnisotropyFollowsTheModeTheLimitsAndTheFilter)
{
    struct Case
    {
        int mode;
        int filter;
        int aniso;
        int expected;
    };
    // Mode 2 clamps the level to 9..16, so 1 gives 9, 12 stays and 30 gives 16. Mode 1 clamps to
    // 1..16 and mode 0 gives 1. Nearest filtering or a stored level of 0 gives 1 even in mode 2.
    const Case cases[] = {
        {2, kTexFilterBilinear, 1, 9},   {2, kTexFilterBilinear, 12, 12}, {2, kTexFilterBilinear, 30, 16},
        {1, kTexFilterBilinear, 1, 1},   {1, kTexFilterTrilinear, 30, 16}, {1, kTexFilterBilinear, 5, 5},
        {0, kTexFilterTrilinear, 8, 1},  {2, kTexFilterBilinear, 0, 1},   {1, kTexFilterBilinear, 0, 1},
        {2, kTexFilterNearest, 8, 1},    {1, kTexFilterNearest, 8, 1},
    };
    Texture* texture = Make();
    for (const Case& c : cases)
    {
        SetAnisotropicFilteringMode(c.mode);
        texture->GetSettings().m_FilterMode = c.filter;
        texture->GetSettings().m_Aniso = c.aniso;
        // Cleared after the mode is set, since a mode change applies the settings too and would
        // add records to the one expected.
        m_Device.params.clear();
        texture->ApplySettings();
        ASSERT_EQ(1u, m_Device.params.size());
        EXPECT_EQ(c.expected, m_Device.params[0].aniso) << "mode " << c.mode << " filter " << c.filter << " aniso " << c.aniso;
        EXPECT_EQ(texture->GetTextureID(), m_Device.params[0].texture);
    }

    // A mode change re-applies every loaded texture; new forced limits re-apply the current mode,
    // and -1 brings back 9 and 16.
    texture->GetSettings().m_FilterMode = kTexFilterBilinear;
    texture->GetSettings().m_Aniso = 1;
    // Mode 1 comes first so that the next call really is a change; repeating the current mode
    // makes no device call.
    SetAnisotropicFilteringMode(1);
    m_Device.params.clear();
    SetAnisotropicFilteringMode(2);
    ASSERT_FALSE(m_Device.params.empty());
    EXPECT_EQ(9, m_Device.params.back().aniso);
    TextureSetGlobalAnisotropicFilteringLimits(4, 6);
    // The stored level 1 is raised to the new minimum of 4.
    EXPECT_EQ(4, m_Device.params.back().aniso);
    int minAniso = 0, maxAniso = 0;
    GetGlobalAnisoLimits(minAniso, maxAniso);
    EXPECT_EQ(4, minAniso);
    EXPECT_EQ(6, maxAniso);
    TextureSetGlobalAnisotropicFilteringLimits(-1, -1);
    GetGlobalAnisoLimits(minAniso, maxAniso);
    EXPECT_EQ(9, minAniso);
    EXPECT_EQ(16, maxAniso);
    m_Device.params.clear();
    SetAnisotropicFilteringMode(2);
    // The limits 9 and 16 are already in force through -1, so naming them outright changes
    // nothing.
    TextureSetGlobalAnisotropicFilteringLimits(9, 16);
    EXPECT_TRUE(m_Device.params.empty());
    EXPECT_EQ(2, QualitySettingsGetAnisotropicFiltering());

    // The quality settings' controls: mode 0 re-applies limits 1 and 1; the limit is kept.
    SetAnisotropicFilteringMode(0);
    SetMasterTextureLimit(1, false);
    EXPECT_EQ(0, QualitySettingsGetAnisotropicFiltering());
    EXPECT_EQ(1, m_Device.params.back().aniso);
    EXPECT_EQ(1, GetMasterTextureLimit());
    // TearDown does not reset the master limit, so it is put back here.
    SetMasterTextureLimit(0, false);
}

TEST_F(TextureBaseTest, SettersCallTheDeviceOnlyOnChangeAndSettingsClamp)
{
    Texture* texture = Make();
    // The defaults are bilinear, repeat, level 1 and bias 0, the very values the setters below
    // pass again.
    InitGLTextureSettings(texture->GetSettings());
    m_Device.params.clear();
    texture->SetFilterMode(kTexFilterBilinear);
    texture->SetWrapMode(kTexWrapRepeat);
    texture->SetAnisoLevel(1);
    texture->SetMipMapBias(0.0f);
    texture->SetStoredColorSpace(0);
    EXPECT_TRUE(m_Device.params.empty());

    texture->SetWrapMode(kTexWrapClamp);
    texture->SetFilterMode(kTexFilterNearest);
    texture->SetMipMapBias(-0.5f);
    texture->SetStoredColorSpaceNoApply(1);
    // Four setters ran but only three records appear: the NoApply one stores its value without
    // telling the device. The last record carries the wrap and filter from the earlier calls, as
    // each call sends the settings together.
    ASSERT_EQ(3u, m_Device.params.size());
    EXPECT_EQ(kTexWrapClamp, m_Device.params[2].wrap);
    EXPECT_EQ(kTexFilterNearest, m_Device.params[2].filter);
    EXPECT_EQ(1, texture->GetStoredColorSpace());

    texture->GetSettings().m_FilterMode = 7;
    texture->GetSettings().m_WrapMode = -3;
    texture->CheckConsistency();
    // Out-of-range values move to the nearest end: 7 becomes 2 and -3 becomes 0.
    EXPECT_EQ(2, texture->GetSettings().m_FilterMode);
    EXPECT_EQ(0, texture->GetSettings().m_WrapMode);

    texture->SetLightmapFormat(3);
    texture->Reset();
    EXPECT_EQ(0, texture->GetLightmapFormat());
    EXPECT_EQ(0, texture->GetStoredColorSpace());
}

// A texture read on the loading thread is uploaded before the main thread checks it: stored modes
// out of range reach the device as the check leaves them, never as values outside their enums.
TEST_F(TextureBaseTest, StoredModesOutOfRangeReachTheDeviceAsTheCheckLeavesThem)
{
    struct Case
    {
        int storedFilter, storedWrap, filter, wrap;
    };
    // Each row gives the stored filter and wrap, then what the device should receive. The integer
    // extremes check that the clamp holds over the full range, and the last row that valid values
    // pass unchanged.
    const Case cases[] = {{7, 32768, kTexFilterTrilinear, kTexWrapClamp}, {-4, -3, kTexFilterNearest, kTexWrapRepeat},
                          {INT32_MIN, INT32_MAX, kTexFilterNearest, kTexWrapClamp}, {1, 0, kTexFilterBilinear, kTexWrapRepeat}};
    Texture* texture = Make();
    for (const Case& c : cases)
    {
        texture->GetSettings().m_FilterMode = c.storedFilter;
        texture->GetSettings().m_WrapMode = c.storedWrap;
        m_Device.params.clear();
        // CheckConsistency is not called first, so the clamping has to happen on the way to the
        // device, and the stored fields may still be out of range.
        texture->ApplySettings();
        ASSERT_EQ(1u, m_Device.params.size());
        EXPECT_EQ(c.filter, m_Device.params[0].filter) << "stored filter " << c.storedFilter;
        EXPECT_EQ(c.wrap, m_Device.params[0].wrap) << "stored wrap " << c.storedWrap;
    }
}

TEST_F(TextureBaseTest, UserListKeepsIndicesAndDetachesOnRelease)
{
    Texture* texture = Make();
    TexEnv envs[3];
    for (TexEnv& env : envs)
        texture->AddTexEnv(env);
    // An environment's index is its position in the texture's list, in the order of adding.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(texture, envs[i].GetTextureUser());
        EXPECT_EQ(i, envs[i].GetTextureUserIndex());
    }

    // The settings hand the mip bias, the UV scale its own call, to every environment.
    texture->SetMipMapBias(0.25f);
    texture->SetUVScale(0.5f, 0.75f);
    // Setting the scale is followed by this explicit notification, whereas the mip bias setter
    // needs none.
    texture->NotifyUVScaleChanged();
    for (const TexEnv& env : envs)
    {
        EXPECT_EQ(0.25f, env.GetMipBias());
        EXPECT_EQ(0.5f, env.GetUVScaleX());
        EXPECT_EQ(0.75f, env.GetUVScaleY());
    }

    // The last entry fills the hole; a wrong index is refused and changes nothing.
    texture->RemoveTexEnv(envs[0], 0);
    EXPECT_EQ(nullptr, envs[0].GetTextureUser());
    EXPECT_EQ(-1, envs[0].GetTextureUserIndex());
    EXPECT_EQ(0, envs[2].GetTextureUserIndex());
    ASSERT_EQ(2u, texture->GetTexEnvUsers().size());
    EXPECT_EQ(&envs[2], texture->GetTexEnvUsers()[0]);
    EXPECT_EQ(&envs[1], texture->GetTexEnvUsers()[1]);
    // Slot 1 belongs to envs[1], while envs[2] now sits at 0, so the index does not match the
    // environment.
    texture->RemoveTexEnv(envs[2], 1);
    EXPECT_EQ(2u, texture->GetTexEnvUsers().size());
    EXPECT_EQ(texture, envs[2].GetTextureUser());

    // Release frees the identifier once and leaves no environment pointing at the texture.
    const TextureID id = texture->GetTextureID();
    ASSERT_NE(0, int(id));
    EXPECT_TRUE(texture->ReleaseExternalResources());
    EXPECT_EQ(0, int(texture->GetTextureID()));
    EXPECT_TRUE(texture->GetTexEnvUsers().empty());
    for (const TexEnv& env : envs)
        EXPECT_EQ(nullptr, env.GetTextureUser());
    DestroyObjectNow(texture);
    // The only texture made here is already destroyed, so TearDown must not look it up.
    m_Made.clear();
    // Destroying the texture after its release must not free the identifier a second time.
    EXPECT_EQ(1, std::count(m_Device.freed.begin(), m_Device.freed.end(), id));
}

TEST_F(TextureBaseTest, MasterTextureLimitStoresOnlyChanges)
{
    // The limit is global and outlives the fixture, so the test saves it and restores it at the
    // end.
    const int before = GetMasterTextureLimit();
    SetMasterTextureLimit(before, true);
    EXPECT_EQ(before, GetMasterTextureLimit());
    Make();
    SetMasterTextureLimit(2, true);
    EXPECT_EQ(2, GetMasterTextureLimit());
    SetMasterTextureLimit(before, false);
    EXPECT_EQ(before, GetMasterTextureLimit());
}

// What keeps a measured texture size keeps it while the count stays: making a texture, each way of
// setting its size and reading it from data move the count, and so does destroying it.
TEST_F(TextureBaseTest, TheSizeCountMovesWhenATextureIsMadeResizedReadOrDestroyed)
{
    // The caller casts the result down, so the class identifier passed in must match the type of
    // the cast.
    const auto make = [this](int classID) {
        Object* texture = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
        texture->Reset();
        m_Made.push_back(texture->GetInstanceID());
        return texture;
    };
    Texture2D* flat = nullptr;
    Texture2D* copy = nullptr;
    Texture3D* volume = nullptr;
    RenderTexture* target = nullptr;
    // The steps run in order and share the pointers above by reference, so each relies on the ones
    // before it. The resize goes from 8 x 4 to 16 x 2, the same 32 pixels, so a count that
    // followed only the byte size would miss it.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a texture made", [&] { flat = static_cast<Texture2D*>(make(kClassTexture2D)); }},
        {"a texture given its size", [&] { ASSERT_TRUE(flat->InitTexture(8, 4, kTexFormatRGBA32, 0, 1)); }},
        {"a texture resized", [&] { ASSERT_TRUE(flat->InitTexture(16, 2, kTexFormatRGBA32, 0, 1)); }},
        {"a texture read from data", [&] {
             const RecordTransferTest::Bytes bytes = RecordTransferTest::Write(*flat);
             copy = static_cast<Texture2D*>(make(kClassTexture2D));
             // Making the copy moves the count by itself, which would satisfy the loop's check.
             // Sampling the count here shows that the read moves it as well.
             const uint32_t made = *GetTextureSizeCountAddress();
             RecordTransferTest::Read(bytes, *copy);
             ASSERT_NE(*GetTextureSizeCountAddress(), made);
         }},
        {"a volume texture made", [&] { volume = static_cast<Texture3D*>(make(kClassTexture3D)); }},
        {"a volume texture given its size", [&] { ASSERT_TRUE(Texture3DCreate(*volume, 4, 4, 4, kTexFormatRGBA32, false)); }},
        {"a render texture made", [&] { target = static_cast<RenderTexture*>(make(kClassRenderTexture)); }},
        {"a render texture's width", [&] { target->SetWidth(64); }},
        {"a render texture's height", [&] { target->SetHeight(32); }},
        {"a texture destroyed", [&] {
             // Removed from the list before destruction, while the object can still give its
             // identifier.
             m_Made.erase(std::find(m_Made.begin(), m_Made.end(), flat->GetInstanceID()));
             DestroyObjectNow(flat);
         }},
    };
    for (const auto& [what, step] : steps)
    {
        const uint32_t before = *GetTextureSizeCountAddress();
        step();
        // Only a difference is required, not a step of one, since a single change may move the
        // count more than once.
        EXPECT_NE(*GetTextureSizeCountAddress(), before) << what;
    }
}

TEST(GLTextureSettings, StreamsFourValuesInOrderAndReadsThemBack)
{
    GLTextureSettings settings;
    InitGLTextureSettings(settings);
    EXPECT_EQ(1, settings.m_FilterMode);
    EXPECT_EQ(1, settings.m_Aniso);
    EXPECT_EQ(0.0f, settings.m_MipBias);
    EXPECT_EQ(0, settings.m_WrapMode);

    // The four values differ from each other and from zero, so a swapped or skipped field shows in
    // the bytes and in the read below.
    settings = {2, 5, -1.5f, 1};
    RecordTransferTest::MemorySink sink;
    BinaryWriteTransfer write;
    write.Init(sink, 0);
    write.Transfer(settings, "m_TextureSettings");
    write.End();
    const RecordTransferTest::Bytes expected = RecordTransferTest::Layout().I32(2).I32(5).F32(-1.5f).I32(1).bytes;
    RecordTransferTest::Bytes bytes = sink.Contents();
    EXPECT_EQ(expected, bytes);

    GLTextureSettings read = {};
    uint8_t* blocks[] = {bytes.data()};
    // The block size is one more than the data, so the whole stream lies within the single block.
    MemoryCacherReadBlocks source(blocks, bytes.size(), bytes.size() + 1);
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, bytes.size(), 0);
    transfer.Transfer(read, "m_TextureSettings");
    // Four fields of 4 bytes each are consumed, with no padding between them.
    EXPECT_EQ(16u, transfer.End());
    EXPECT_EQ(2, read.m_FilterMode);
    EXPECT_EQ(5, read.m_Aniso);
    EXPECT_EQ(-1.5f, read.m_MipBias);
    EXPECT_EQ(1, read.m_WrapMode);
}
