// The web samples against the loopback server on the screen fixture, on the headless device with
// the built-in skin: image rounds applied to a renderer with their log drawn as labels (the frame
// read back), the single request, the burst, the form post and the WebSocket conversation.
#include "LoopbackScreenTest.h"

#include <memory>

#include "GuiScreenForTests.h"
#include "WidgetDeviceForTests.h"

namespace
{
class WebSampleTest : public LoopbackScreenTest
{
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"WebRequestScript245", "WebRequestScript246", "WebRequestScript247", "WebRequestScript248", "WebSocketScript"});
        AddGameTestScripts({"EndOfFrameReader"});
        GameScript("MainThreadPump", "HTTP");
        m_Device = std::make_unique<WidgetDeviceForTests>();
        ASSERT_TRUE(m_Device->IsReady());
        ASSERT_TRUE(m_Device->AddShaders());
        m_Skin = std::make_unique<BuiltinSkinForTests>();
    }

    void TearDown() override
    {
        if (m_Device != nullptr)
            m_Device->RemoveShaders();
        LoopbackScreenTest::TearDown();
        m_Skin.reset();
        m_Device.reset();
    }

    std::unique_ptr<WidgetDeviceForTests> m_Device;
    std::unique_ptr<BuiltinSkinForTests> m_Skin;
};
} // namespace

TEST_F(WebSampleTest, FiveRoundsOfImagesAreAppliedInTurnAndAFailedDownloadIsLoggedAndDrawn)
{
    PlayScreen("WebSampleTables.ImageRounds");
}

TEST_F(WebSampleTest, TheImageRoundsLogCallbackGoesWithTheSampleUnlessAnotherCameSince)
{
    PlayScreen("WebSampleTables.LogCallbackGoesWithTheImageRounds");
}

TEST_F(WebSampleTest, TheSingleRequestEndsOnFailureAndOnSuccessLoggingWhatCame)
{
    PlayScreen("WebSampleTables.SingleRequest");
}

TEST_F(WebSampleTest, TheBurstSendsItsCountAndLogsAFailureAtEveryCheckUntilAllAreDone)
{
    PlayScreen("WebSampleTables.Burst");
}

TEST_F(WebSampleTest, TheFormPostCarriesItsTextAndBinaryFields)
{
    PlayScreen("WebSampleTables.FormPost");
}

TEST_F(WebSampleTest, TheSocketSendsItsThreeTextsOnceOpenAndLogsWhatComesBack)
{
    PlayScreen("WebSampleTables.Socket");
}
