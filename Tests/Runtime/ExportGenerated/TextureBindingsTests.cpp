// Textures, render textures and quality settings from scripts, on a real ES 2.0 device: limits,
// readability, a PNG round trip, the refusals of block reads, counts and native names, render
// texture descriptions and buffers, and the quality clamps.
#include "Runtime/ExportGenerated/Texture2DBindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Common/ConsoleOutput.h"
#include "Common/ScopedPreferencesFolder.h"
#include "Platform/PlayerPrefs.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
// The script host with a current ES 2.0 device on the headless surface.
class ScriptTextureTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the device would be built on a host that never started.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_Surface.Create());
        m_GL = MakeCountingGLES20EntryPoints();
        // The capabilities are read from the live context, so the surface has to exist first, and
        // they are filled in before the device is made. The console object keeps what the
        // detection prints out of the test's output.
        GLContextCapsSource source(m_GL);
        ConsoleOutput quiet;
        DetectGLES20Caps(GetGraphicsCaps(), source, m_GL);
        m_Device = std::make_unique<GfxDeviceGLES20>(m_GL, nullptr);
        // The global device is a plain pointer; the fixture keeps the ownership.
        SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        // The global pointer is cleared while the device still exists, and the device goes before
        // the surface, since its clean-up may need the context. The capabilities are global too
        // and must not reach the next test.
        SetGfxDevice(nullptr);
        m_Device.reset();
        m_Surface.Destroy();
        GetGraphicsCaps().Reset();
        ScriptHostTest::TearDown();
    }
    static std::string Call(const char* method, void** args = nullptr)
    {
        return InvokeForString((std::string("VezerTests.TextureCalls:") + method).c_str(), args);
    }
    // The same with the console captured into log (a failed expectation prints outside it).
    static std::string Call(const char* method, void** args, std::string& log)
    {
        // The capture lasts for this one call and log is overwritten, not appended to, so a check
        // on log after several calls sees the last call's text alone.
        ConsoleOutput console;
        std::string result = Call(method, args);
        log = console.Text();
        return result;
    }
    static bool Has(const std::string& log, const char* text) { return log.find(text) != std::string::npos; }

    GLES20TestSurface m_Surface;
    GLES20EntryPoints m_GL = {};
    std::unique_ptr<GfxDeviceGLES20> m_Device;
};

// Only the returned count is used; no list of objects is asked for.
size_t CountObjectsOfClass(int classID) { return size_t(FindAllObjectsOfClass(classID, nullptr, false)); }

const char kInvalid[] = "VezerEngine.VezerException|Failed to create texture because of invalid parameters.";
const char kNotReadable[] = "VezerEngine.VezerException|Texture '' is not readable, the texture memory can not be accessed from "
                            "scripts. You can make the texture readable in the Texture Import Settings.";
} // namespace

TEST_F(ScriptTextureTest, AFreshTextureHasTheDefaultFormatMipChainAndLevelSizes)
{
    // A side of 16 gives 5 mip levels (16, 8, 4, 2, 1) and 16 x 16 = 256 pixels at the top one;
    // 0.0625 is 1/16, the size of one texel.
    EXPECT_EQ(Call("FreshTexture()"), "ARGB32;5;16x16;256;4;1;64;0.0625");
    EXPECT_EQ(Call("Sampler()"), "Trilinear;Clamp;4;0.5");
    // The final 4 is the width read after the exception: the refused setter changed nothing.
    EXPECT_EQ(Call("SetWidth()"),
              "System.Exception|The size of a texture is fixed when it is made; only render textures can be resized;4");
}

TEST_F(ScriptTextureTest, ConstructorsRefuseSizesAndFormatsTheStorageCannotTakeAndLeaveNoObject)
{
    // A side of 10000 is the largest accepted, and 10001 is refused as a width and as a height.
    // Formats 14 and 99 are refused even at 4x4.
    const struct
    {
        int width, height, format;
        const char* expected;
    } cases[] = {
        {10000, 1, 5, "10000x1"}, {10001, 1, 5, kInvalid}, {4, 10001, 4, kInvalid}, {4, 4, 14, kInvalid}, {4, 4, 99, kInvalid},
    };
    std::string log;
    for (const auto& c : cases)
    {
        const size_t before = CountObjectsOfClass(kClassTexture2D);
        // The runtime takes value arguments by address through void pointers, so the const case is
        // copied into plain locals first.
        int width = c.width, height = c.height, format = c.format;
        void* args[] = {&width, &height, &format};
        EXPECT_EQ(Call("Create(int,int,int)", args, log), c.expected) << c.width << "x" << c.height << " format " << c.format;
        // A constructor that raises must not leave its engine object behind, so the count has to
        // be the same as before the call.
        if (std::string(c.expected) == kInvalid)
            EXPECT_EQ(CountObjectsOfClass(kClassTexture2D), before);
    }
    int size = 6;
    void* cubeArgs[] = {&size};
    EXPECT_EQ(Call("CreateCubemap(int)", cubeArgs, log), kInvalid);
    EXPECT_TRUE(Has(log, "Texture has non-power of two size")) << log;
    // The argument array holds the address of size, so a new value here is enough to change the
    // next call.
    size = 8;
    EXPECT_EQ(Call("CreateCubemap(int)", cubeArgs), "8;ARGB32");
    int w = 4, h = 2, d = 2;
    void* volumeArgs[] = {&w, &h, &d};
    // 16 agrees with 4 x 2 x 2 voxels; with the width changed to 3, which is no power of two, the
    // same call is refused.
    EXPECT_EQ(Call("CreateVolume(int,int,int)", volumeArgs), "2;16");
    w = 3;
    EXPECT_EQ(Call("CreateVolume(int,int,int)", volumeArgs, log), kInvalid);
}

TEST_F(ScriptTextureTest, AnUnreadableTextureRefusesEveryPixelMember)
{
    // A colour comes first, then the same refusal five times, one for each refused member, and
    // last the format, which can still be asked for.
    const std::string expected = std::string("255,128,0,255;") + kNotReadable + ";" + kNotReadable + ";" + kNotReadable + ";" +
                                 kNotReadable + ";" + kNotReadable + ";RGBA32";
    EXPECT_EQ(Call("Readability()"), expected);
}

TEST_F(ScriptTextureTest, PixelsSurviveAPngRoundTripAndCorruptBytesGiveThePlaceholder)
{
    EXPECT_EQ(Call("PngRoundTrip()"), "png;True;3x2;same");
    std::string log;
    // Whatever the length, loading answers False and the texture ends up 8x8.
    for (int length : {-1, 0, 3, 64})
    {
        void* args[] = {&length};
        EXPECT_EQ(Call("LoadCorrupt(int)", args, log), "False;8x8") << length << "\n" << log;
    }
}

TEST_F(ScriptTextureTest, BlockReadsAreSizedOnlyAfterTheirSizesAreChecked)
{
    // An empty block is valid and gives 0 colours. 65536 x 65536 is 2^32, which wraps to 0 in 32
    // bits, so a check of the product alone would take it for an empty block; the sides have to be
    // checked before they are multiplied.
    const struct
    {
        int x, y, width, height;
        const char* expected;
    } cases[] = {
        {0, 0, 0, 5, "0"},
        {0, 0, 8, 8, "64"},
        {2, 2, 3, 2, "6"},
        {0, 0, -1, 5, "System.ArgumentException|GetPixels: a block of -1 x 5 pixels can not be read"},
        {0, 0, 5, -2147483647, "System.ArgumentException|GetPixels: a block of 5 x -2147483647 pixels can not be read"},
        {0, 0, 65536, 65536, "System.ArgumentException|GetPixels: a block of 65536 x 65536 pixels can not be read"},
    };
    std::string log;
    for (const auto& c : cases)
    {
        int x = c.x, y = c.y, w = c.width, h = c.height;
        void* args[] = {&x, &y, &w, &h};
        EXPECT_EQ(Call("GetPixelsBlock(int,int,int,int)", args, log), c.expected) << c.width << " x " << c.height;
        EXPECT_EQ(log, "") << c.width << " x " << c.height;
    }
    // Columns 6 to 9 run past the texture's edge. That is no exception: the array still has 4 x 1
    // colours, and the problem is logged.
    int x = 6, y = 0, w = 4, h = 1;
    void* args[] = {&x, &y, &w, &h};
    EXPECT_EQ(Call("GetPixelsBlock(int,int,int,int)", args, log), "4");
    EXPECT_TRUE(Has(log, "Texture rectangle is out of bounds")) << log;
}

TEST_F(ScriptTextureTest, SetPixels32WithTheWrongCountLogsAndWritesNothing)
{
    std::string log;
    // The count must match the level exactly: 4 x 4 = 16 colours at level 0 and 2 x 2 = 4 at level
    // 1. With 15 the write is refused whole, so the colours read back are not the 9s.
    int count = 16, mip = 0;
    void* args[] = {&count, &mip};
    EXPECT_EQ(Call("SetPixels32Count(int,int)", args, log), "9,9,9,9");
    count = 4, mip = 1;
    EXPECT_EQ(Call("SetPixels32Count(int,int)", args, log), "9,9,9,9");
    EXPECT_EQ(log, "");
    count = 15, mip = 0;
    EXPECT_NE(Call("SetPixels32Count(int,int)", args, log), "9,9,9,9");
    EXPECT_TRUE(Has(log, "SetPixels32 was given 15 colours, but mip level 0 of '' has 4 x 4 pixels: nothing was written")) << log;
}

TEST_F(ScriptTextureTest, NativeTextureNamesMustBeNonZero32BitNames)
{
    std::string log;
    long long name = 0;
    void* args[] = {&name};
    EXPECT_EQ(Call("UpdateExternal(long)", args, log), "unchanged");
    EXPECT_TRUE(Has(log, "UpdateExternalTexture: 0 is not a native texture name; the texture is unchanged")) << log;
    name = 77;
    EXPECT_EQ(Call("UpdateExternal(long)", args, log), "77");
    // 2^32 has 32 zero low bits, so cutting it to 32 bits first would turn it into name 0; the
    // message prints the full value to show that it was checked uncut.
    name = 0x100000000LL;
    EXPECT_EQ(Call("UpdateExternal(long)", args, log), "unchanged");
    EXPECT_TRUE(Has(log, "UpdateExternalTexture: 4294967296 is not a native texture name")) << log;
    // Creation raises for a bad name where the update above only logs, but it does accept 0.
    name = -5;
    EXPECT_EQ(Call("CreateExternal(long)", args, log), "System.ArgumentException|Not a native texture name: -5");
    name = 0;
    EXPECT_EQ(Call("CreateExternal(long)", args, log), "2");
}

TEST_F(ScriptTextureTest, DestroyedTexturesRaiseAndActAsNullArguments)
{
    EXPECT_EQ(Call("Destroyed()"), "System.NullReferenceException|;System.NullReferenceException|;System.NullReferenceException|;2;0");
    std::string log;
    EXPECT_EQ(Call("Pack()", nullptr, log), "2;True;0");
    // The expected message has a single exclamation mark, so counting the marks shows that it was
    // logged once and not once per texture.
    EXPECT_EQ(std::count(log.begin(), log.end(), '!'), 1) << log;
    EXPECT_TRUE(Has(log, "Texture atlas needs textures to have Readable flag set!")) << log;
}

TEST_F(ScriptTextureTest, RenderTextureDescriptionsFollowTheirRules)
{
    // The depth moves up to the next supported size: 17 becomes 24, while 16 and 24 stay; a
    // negative one becomes 0.
    const struct
    {
        int depth;
        const char* expected;
    } depths[] = {{17, "24;64x32;ARGB32;True"}, {16, "16;64x32;ARGB32;True"}, {-5, "0;64x32;ARGB32;True"}, {24, "24;64x32;ARGB32;True"}};
    for (const auto& c : depths)
    {
        int depth = c.depth;
        void* args[] = {&depth};
        EXPECT_EQ(Call("RenderTextureDepth(int)", args), c.expected) << c.depth;
    }
    // Both sides must be powers of two, so 256x65 fails on its height alone; 0 counts as one.
    const struct
    {
        int width, height;
        const char* expected;
    } sizes[] = {{0, 0, "True"}, {640, 480, "False"}, {256, 64, "True"}, {256, 65, "False"}};
    for (const auto& c : sizes)
    {
        int w = c.width, h = c.height;
        void* args[] = {&w, &h};
        EXPECT_EQ(Call("PowerOfTwo(int,int)", args), c.expected) << c.width << "x" << c.height;
    }
    std::string log;
    EXPECT_EQ(Call("RenderTextureDescription()", nullptr, log), "True,False;False,False;True;16,1,True;False");
    EXPECT_TRUE(Has(log, "Resizing of render texture that is loaded not supported!")) << log;
    EXPECT_TRUE(Has(log, "Invalid antiAliasing value (must be 1, 2, 4 or 8)")) << log;
}

TEST_F(ScriptTextureTest, BuffersTargetsAndThePool)
{
    std::string log;
    EXPECT_EQ(Call("RenderBuffers()"), "False;True;True;True");
    EXPECT_EQ(Call("Active()", nullptr, log), "True;True");
    EXPECT_TRUE(Has(log, "Releasing render texture that is set to be RenderTexture.active!")) << log;
    EXPECT_EQ(Call("Temporary()", nullptr, log), "32x16;0;ARGB32;1");
    // The wording is left open here: the call only has to log something.
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(Call("DestroyedRenderTexture()", nullptr, log), "System.NullReferenceException|;System.NullReferenceException|;0;True;False");
}

TEST_F(ScriptTextureTest, QualityLevelsAreClampedAndTheChosenLevelIsStored)
{
    // The script's choice of level is written to the preferences, so the test works in a folder of
    // its own.
    ScopedPreferencesFolder preferences("quality-bindings");
    Object* saved = GetManagerInSlot(kQualitySettingsSlot);
    auto* settings = static_cast<QualitySettings*>(NewTestObject(kClassQualitySettings));
    settings->Reset();
    SetManagerInSlot(kQualitySettingsSlot, settings);
    std::string log;
    EXPECT_EQ(Call("Quality()", nullptr, log), "0,True,True,True;2,1,4,1,0,2,7;10,-1;Gamma,Gamma");
    // The default of -1 can't equal the expected level, so a value that was never stored fails
    // too. Levels count from 0, which makes this the last but one.
    EXPECT_EQ(PlayerPrefs::GetInt("VezerGraphicsQuality", -1), QualitySettings::kDefaultLevelCount - 2);
    // The old manager goes back into its slot before the test's own is destroyed, so the slot
    // never points at a dead object.
    SetManagerInSlot(kQualitySettingsSlot, saved);
    DestroyObjectNow(settings);
}

// What GetPixels32 sizes its array by: a side of 0 gives no pixels at any level, other sides 1 at least.
TEST(MipLevelSideTest, ASideOfZeroHasNoPixelsAtAnyLevel)
{
    // Each row is side, level and expected side. Halving rounds down, so 9 at level 1 gives 4; 8
    // at level 5 would reach 0 and is held at 1; a side of 0 stays 0.
    const int cases[][3] = {{0, 0, 0}, {0, 3, 0}, {1, 0, 1}, {8, 3, 1}, {8, 5, 1}, {9, 1, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(c[2], MipLevelSide(c[0], c[1])) << c[0] << " at level " << c[1];
}
