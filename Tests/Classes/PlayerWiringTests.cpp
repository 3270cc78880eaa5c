// The player's wiring of the graphics device: the device made for the main context's API is the
// engine's, its release uninstalls it, and an unwire leaves a device it did not install.
#include "ShellTestSupport.h"

#include "Classes/PlayerGraphicsDevice.h"
#include "Classes/PlayerWiring.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
class PlayerWiringTest : public ShellSurfaceTest
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        ShellSurfaceTest::SetUp();
        ASSERT_TRUE(MakeMainContext(kGlesApi20));
        m_StandIn = GetGfxDevicePtr();
    }
    // The main surface's records were made by the fixture's stand-in device: it is put back before
    // the displays release them.
    void TearDown() override
    {
        DestroyGraphicsDevice();
        SetGfxDevice(m_StandIn);
        ShellSurfaceTest::TearDown();
    }

    GfxDevice* m_StandIn = nullptr;
};

TEST_F(PlayerWiringTest, TheDeviceForTheContextsApiIsInstalledUntilItsRelease)
{
    ASSERT_TRUE(WireGraphicsDevice());
    ASSERT_NE(nullptr, GetPlayerGraphicsDevice());
    EXPECT_EQ(GetPlayerGraphicsDevice(), GetGfxDevicePtr());
    EXPECT_NE(m_StandIn, GetGfxDevicePtr());
    EXPECT_EQ(kGfxRendererOpenGLES20, GetGfxDevice().GetRenderer());
    EXPECT_TRUE(InitializeGfxDevice());

    DestroyGraphicsDevice();
    EXPECT_EQ(nullptr, GetPlayerGraphicsDevice());
    EXPECT_EQ(nullptr, GetGfxDevicePtr()) << "the engine keeps no destroyed device";
    EXPECT_FALSE(InitializeGfxDevice()) << "no device installed";
}

TEST_F(PlayerWiringTest, UnwiringLeavesADeviceItDidNotInstall)
{
    ASSERT_TRUE(WireGraphicsDevice());
    SetGfxDevice(m_StandIn);
    UnwireGraphicsDevice();
    EXPECT_EQ(m_StandIn, GetGfxDevicePtr());
    DestroyGraphicsDevice();
    EXPECT_EQ(m_StandIn, GetGfxDevicePtr());
    EXPECT_EQ(nullptr, GetPlayerGraphicsDevice());
}
} // namespace
