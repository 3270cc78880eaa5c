/*
 * Brings up the script host, the headless device, the toolkit's scripts and the shaders in that
 * order, and takes them down so that the device goes last. DrawCallsDuring measures one script
 * call by the device's own frame counters.
 */
#include "WidgetToolkitTest.h"

#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "WidgetDeviceForTests.h"

// Defaulted here because the header only declares WidgetDeviceForTests, and destroying the
// unique_ptr needs the whole class.
WidgetToolkitTest::WidgetToolkitTest() = default;
WidgetToolkitTest::~WidgetToolkitTest() = default;

void WidgetToolkitTest::SetUp()
{
    GameScriptTest::SetUp();
    if (HasFatalFailure())
        return;
    m_Device = std::make_unique<WidgetDeviceForTests>();
    ASSERT_TRUE(m_Device->IsReady());
    // The toolkit adds its panels, drawers, update manager and widgets at run time, as the data
    // builder's list of run-time scripts lets it in the player.
    for (const char* script : {"UIWidgetPanel", "UIBatchDrawer", "UpdateManager", "UISpriteSheet", "UISprite", "UINineSliceSprite",
                               "UITileSprite", "UIFillSprite", "UITextureWidget", "UIFlipbook", "UISpriteButton",
                               "UITextFont", "UILabel"})
        ASSERT_NE(GameScript(script), nullptr) << script;
    for (const char* script : {"TestQuadWidget", "DeactivationRecorder", "UpdateCallbackOwner", "SpriteNameRecorder"})
        ASSERT_NE(GameTestScript(script), nullptr) << script;
    ASSERT_TRUE(m_Device->AddShaders());
}

int WidgetToolkitTest::DrawCallsDuring(const char* description, std::string& answer, int* triangles)
{
    // Cleared first so that the counts cover this call alone and not earlier frames.
    m_Device->Device().ResetFrameStats();
    answer = RunQuietly(description);
    if (triangles != nullptr)
        *triangles = m_Device->Device().GetFrameStats().triangles;
    return m_Device->Device().GetFrameStats().drawCalls;
}

void WidgetToolkitTest::TearDown()
{
    // The shaders are released while the host still runs, and the device outlives the host. The
    // pointer is null when SetUp stopped before making the device.
    if (m_Device != nullptr)
        m_Device->RemoveShaders();
    GameScriptTest::TearDown();
    m_Device.reset();
}
