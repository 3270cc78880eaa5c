// Screenshots of the presented frame: the PNG written in the documents folder (read back with
// libpng), super-sampled tiles with the GUI repainted over each, requests replacing each other,
// refused file names and failures.
#include "Platform/DeviceInfo.h"
#include "ShellTestSupport.h"

#include "Classes/PlayerWiring.h"
#include "Classes/Screenshot.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Utilities/File.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
struct PngImage
{
    int width = 0, height = 0, colorType = -1;
    std::vector<uint8_t> rgb; // top row first
    Rgba8 At(int x, int y) const
    {
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3u;
        return Rgba8{rgb[i], rgb[i + 1], rgb[i + 2], 255};
    }
};

bool ReadPng(const std::string& path, PngImage& image)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    image.width = int(png_get_image_width(png, info));
    image.height = int(png_get_image_height(png, info));
    image.colorType = png_get_color_type(png, info);
    image.rgb.assign(size_t(image.width) * size_t(image.height) * 3u, 0);
    std::vector<png_bytep> rows(size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[size_t(y)] = image.rgb.data() + size_t(y) * size_t(image.width) * 3u;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return true;
}

const Rgba8 kRed{255, 0, 0, 255};
const Rgba8 kBlue{0, 0, 255, 255};

// Drawn by the camera in each super-size tile: clears to a colour naming the tile's offset (tiles
// come row by row, u first) and keeps the projection's horizontal shift the tile was rendered with.
class TileRenderable : public Renderable
{
public:
    explicit TileRenderable(int superSize) : m_SuperSize(superSize) {}
    void RenderRenderable(bool) override
    {
        const int u = m_Tiles % m_SuperSize, v = m_Tiles / m_SuperSize;
        ++m_Tiles;
        m_Shifts.push_back(GetCameraManager().GetCurrentCamera()->GetProjectionMatrix().Get(0, 3));
        glClearColor(u / 2.0f, v / 2.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    int m_SuperSize;
    int m_Tiles = 0;
    std::vector<float> m_Shifts;
};

// Counts the immediate-mode GUI's dispatches: each makes the scripts' master event current first.
class RepaintCounter : public ScriptingHost
{
public:
    void MakeMasterEventCurrent() override { ++dispatches; }
    int dispatches = 0;
};

// The counter as the script host and a GUI event dispatcher while it lives.
class CountedRepaints
{
public:
    CountedRepaints() : m_Previous(GetInstalledScriptingHost()), m_OwnDispatcher(GetGUIEventDispatcherPtr() == nullptr)
    {
        SetScriptingHost(&counter);
        if (m_OwnDispatcher)
            CreateGUIEventDispatcher();
    }
    ~CountedRepaints()
    {
        if (m_OwnDispatcher)
            DestroyGUIEventDispatcher();
        SetScriptingHost(m_Previous);
    }
    RepaintCounter counter;

private:
    ScriptingHost* m_Previous;
    bool m_OwnDispatcher;
};

class Screenshots : public ShellSurfaceTest
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        ShellSurfaceTest::SetUp();
        m_Data = MakeTempFolder("shots");
        ASSERT_FALSE(m_Data.empty());
        setenv("XDG_DATA_HOME", m_Data.c_str(), 1);
        GetUserDocumentsPath(m_Documents);
        ASSERT_TRUE(MakeMainContext(kGlesApi20));
        ASSERT_EQ(StartRenderingSurface(), 1);
        SetCameraWindowRect(Rectf(0, 0, 64, 96));
    }
    void TearDown() override
    {
        WaitForScreenshotWriter();
        unsetenv("XDG_DATA_HOME");
        std::system(("rm -rf '" + m_Data + "'").c_str());
        ShellSurfaceTest::TearDown();
    }
    // Blue below, red above (in GL's bottom-up rows), then presented.
    void DrawAndPresent()
    {
        BindSurfaceFramebuffer(Surface());
        glViewport(0, 0, GLsizei(Surface().targetW), GLsizei(Surface().targetH));
        ClearColorAndDepth(0, 0, 1, 1);
        DrawQuad(0.0f, 1, 0, 0, -1.0f, 0.0f, 1.0f, 1.0f);
        Main().Present();
        WaitForScreenshotWriter();
    }
    std::string Doc(const std::string& name) const { return m_Documents + "/" + name; }
    std::string m_Data, m_Documents;
};
} // namespace

TEST_F(Screenshots, PresentedFrameIsWrittenAsRgbPngTopRowFirst)
{
    ASSERT_TRUE(RequestScreenshot("shot.png", 0));
    EXPECT_TRUE(IsScreenshotPending());
    EXPECT_EQ(GetPendingScreenshotPath(), Doc("shot.png"));
    {
        CountedRepaints repaints;
        DrawAndPresent();
        EXPECT_EQ(repaints.counter.dispatches, 0) << "the presented frame holds the GUI already: it is not painted again";
    }
    EXPECT_FALSE(IsScreenshotPending());
    PngImage png;
    ASSERT_TRUE(ReadPng(Doc("shot.png"), png));
    EXPECT_EQ(png.width, 64);
    EXPECT_EQ(png.height, 96);
    EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(png.At(0, 0), kRed);
    EXPECT_EQ(png.At(63, 47), kRed);
    EXPECT_EQ(png.At(0, 48), kBlue);
    EXPECT_EQ(png.At(63, 95), kBlue);
}

TEST_F(Screenshots, ScreenshotHasTheRenderingSizeBeforeUpScaling)
{
    Main().RecreateSurface(true, true, 0, 16, 24);
    SetCameraWindowRect(Rectf(0, 0, 16, 24));
    ASSERT_TRUE(RequestScreenshot("small.png", 1));
    DrawAndPresent();
    PngImage png;
    ASSERT_TRUE(ReadPng(Doc("small.png"), png));
    EXPECT_EQ(png.width, 16);
    EXPECT_EQ(png.height, 24);
    EXPECT_EQ(png.At(8, 2), kRed);
    EXPECT_EQ(png.At(8, 21), kBlue);
}

// Each tile is cleared to a colour naming its (u, v); tile pixel (j, i) lands on (j S + u, i S + v)
// counted from the bottom.
TEST_F(Screenshots, SuperSizeInterleavesOneTilePerSubPixelOffset)
{
    // The cameras on the device of the main context (the shell's reset releases it): one that
    // clears nothing and culls nothing, drawing the tile renderable. The main surface's records
    // were made by the fixture's stand-in device, so that device is put back before the displays
    // release them.
    struct RestoreDevice
    {
        GfxDevice* device;
        ~RestoreDevice() { SetGfxDevice(device); }
    } restore{GetGfxDevicePtr()};
    ASSERT_TRUE(WireGraphicsDevice() && InitializeGfxDevice());
    const bool ownCameras = GetCameraManagerPtr() == nullptr;
    CreateCameraManager();
    SetCameraWindowRect(Rectf(0, 0, 64, 96));
    GameObject& cameraObject = CreateGameObjectWithComponents("Tile Camera", "Transform", "Camera", nullptr);
    Camera& camera = *GetComponent<Camera>(cameraObject);
    camera.SetClearFlags(Camera::kDontClear);
    camera.SetCullingMask(0);
    // Orthographic: the shift shows in the projection's translation column.
    camera.SetOrthographic(true);
    const Matrix4x4f projection = camera.GetProjectionMatrix();
    TileRenderable tiles(3);
    GetCameraManager().AddRenderable(&tiles, 2000);

    ASSERT_TRUE(RequestScreenshot("big.png", 3));
    {
        CountedRepaints repaints;
        DrawAndPresent();
        EXPECT_EQ(repaints.counter.dispatches, 9) << "the GUI painted over each tile the cameras drew";
    }
    GetCameraManager().RemoveRenderable(&tiles);
    // Each tile moved the projection by its sub-pixel step; afterwards it is the camera's own again.
    EXPECT_EQ(tiles.m_Tiles, 9);
    ASSERT_EQ(tiles.m_Shifts.size(), 9u);
    for (int t = 0; t < 9; ++t)
        EXPECT_NEAR(tiles.m_Shifts[t], projection.Get(0, 3) + 2.0f * ((float(t % 3) + 0.5f) / 3.0f - 0.5f) / 64.0f, 1e-5f) << t;
    EXPECT_TRUE(camera.IsImplicitProjection());
    EXPECT_EQ(camera.GetProjectionMatrix().Get(0, 3), projection.Get(0, 3));
    DestroyObjectChecked(&cameraObject);
    if (ownCameras)
        DestroyCameraManager();
    PngImage png;
    ASSERT_TRUE(ReadPng(Doc("big.png"), png));
    ASSERT_EQ(png.width, 192);
    ASSERT_EQ(png.height, 288);
    for (int row : {0, 1, 2, 100, 287})
        for (int column : {0, 1, 2, 3, 191})
        {
            const int u = column % 3;
            const int v = (png.height - 1 - row) % 3;
            const Rgba8 expected{uint8_t(u * 255 / 2 + (u == 1 ? 1 : 0)), uint8_t(v * 255 / 2 + (v == 1 ? 1 : 0)), 255, 255};
            EXPECT_EQ(png.At(column, row), expected) << column << ", " << row;
        }
}

TEST_F(Screenshots, LaterRequestReplacesAPendingOneAndSuperSizeIsClamped)
{
    ASSERT_TRUE(RequestScreenshot("first.png", 17));
    EXPECT_EQ(GetScreenshotSuperSize(), 16);
    ASSERT_TRUE(RequestScreenshot("second.png", -3));
    EXPECT_EQ(GetScreenshotSuperSize(), 0);
    DrawAndPresent();
    EXPECT_FALSE(IsRegularFile(Doc("first.png")));
    PngImage png;
    ASSERT_TRUE(ReadPng(Doc("second.png"), png));
    EXPECT_EQ(png.width, 64);
}

TEST_F(Screenshots, NamesThatLeaveTheDocumentsFolderAreRefused)
{
    MakeDirectories(m_Documents);
    const std::string outside = m_Data + "/outside.png";
    ASSERT_EQ(symlink(outside.c_str(), Doc("link.png").c_str()), 0);
    ASSERT_TRUE(RequestScreenshot("kept.png", 0));
    for (const char* name : {"", "../escape.png", "sub/x.png", "/tmp/x.png", "..", "x..png", "a\\b.png", "link.png"})
    {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(RequestScreenshot(name, 0)) << name;
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find("Screenshot refused"), std::string::npos) << name << ": " << printed;
        EXPECT_EQ(GetPendingScreenshotPath(), Doc("kept.png")) << name;
    }
    testing::internal::CaptureStdout();
    EXPECT_FALSE(RequestScreenshot(nullptr, 0));
    testing::internal::GetCapturedStdout();
    DrawAndPresent();
    EXPECT_TRUE(IsRegularFile(Doc("kept.png")));
    EXPECT_FALSE(IsRegularFile(outside));
    EXPECT_FALSE(IsRegularFile(m_Data + "/Vezer/escape.png"));
}

TEST_F(Screenshots, FailuresToReadOrToWriteAreLogged)
{
    SetCameraWindowRect(Rectf(0, 0, 0, 0));
    ASSERT_TRUE(RequestScreenshot("none.png", 0));
    testing::internal::CaptureStdout();
    DrawAndPresent();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Failed to capture screen shot"), std::string::npos);
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_FALSE(IsRegularFile(Doc("none.png")));

    SetCameraWindowRect(Rectf(0, 0, 64, 96));
    MakeDirectories(Doc("taken.png")); // a folder is in the way
    ASSERT_TRUE(RequestScreenshot("taken.png", 0));
    testing::internal::CaptureStdout();
    DrawAndPresent();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Failed to store screen shot"), std::string::npos);
}

// A documents folder that is a link is refused: the file would land wherever it points.
TEST_F(Screenshots, ADocumentsFolderThatIsALinkIsRefused)
{
    const std::string outside = m_Data + "/elsewhere";
    MakeDirectories(outside);
    MakeDirectories(m_Documents.substr(0, m_Documents.rfind('/')));
    ASSERT_EQ(symlink(outside.c_str(), m_Documents.c_str()), 0);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(RequestScreenshot("shot.png", 0));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Screenshot refused: the documents folder \"" + m_Documents + "\" is a link"), std::string::npos) << printed;
    DrawAndPresent();
    EXPECT_FALSE(IsRegularFile(outside + "/shot.png"));
}
