#include <gtest/gtest.h>

#include <string>

#include "ScriptHostTestSupport.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Mono/SendMouseEvents.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Seams/GUISeam.h"

namespace
{
class GUIHoldingTheMouse : public GUISeam
{
public:
    bool MouseUsedByGUI() override { return held; }
    bool held = false;
};

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The script class's method is the test assembly's recorder, which journals its arguments.
class SendMouseEventsTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_Saved = manager->GetWellKnownClasses().doSendMouseEvents;
        manager->GetWellKnownClasses().doSendMouseEvents = FindWellKnownMethod("VezerTests", "MouseEventsRecorder", "DoSendMouseEvents");
        ASSERT_NE(manager->GetWellKnownClasses().doSendMouseEvents, nullptr);
        TakeJournal();
    }
    void TearDown() override
    {
        manager->GetWellKnownClasses().doSendMouseEvents = m_Saved;
        if (m_BuildSettings != nullptr)
        {
            SetManagerInSlot(kBuildSettingsSlot, nullptr);
            DestroyObjectNow(m_BuildSettings);
        }
        ScriptHostTest::TearDown();
    }

    BuildSettings& InstallBuildSettings()
    {
        m_BuildSettings = static_cast<BuildSettings*>(CreateObjectOfClass(kClassBuildSettings, 0, kMemManager, kCreateObjectDefault));
        m_BuildSettings->AwakeAfterLoad(kDidLoadFromDisk);
        SetManagerInSlot(kBuildSettingsSlot, m_BuildSettings);
        return *m_BuildSettings;
    }

    decltype(WellKnownScriptClasses::doSendMouseEvents) m_Saved = nullptr;
    BuildSettings* m_BuildSettings = nullptr;
};
}

TEST_F(SendMouseEventsTest, TheScriptsLearnWhetherTheGUIHoldsTheMouse)
{
    SendMouseEventsToScripts(false);
    SendMouseEventsToScripts(true);
    EXPECT_EQ(TakeJournal(), "DoSendMouseEvents(0, 1)|DoSendMouseEvents(1, 1)");
}

TEST_F(SendMouseEventsTest, ThePlayerLoopSendsThemOnceAFrameWhileAScriptUsesMouseEvents)
{
    BuildSettings& settings = InstallBuildSettings();
    settings.usesOnMouseEvents = true;
    GUIHoldingTheMouse gui;
    ScopedSeam<GUISeam> installed(&gui);

    RunFrames(1);
    std::string journal = TakeJournal();
    EXPECT_EQ(Count(journal, "DoSendMouseEvents(0, 1)"), 1) << journal;
    gui.held = true;
    RunFrames(1);
    journal = TakeJournal();
    EXPECT_EQ(Count(journal, "DoSendMouseEvents(1, 1)"), 1) << journal;

    settings.usesOnMouseEvents = false;
    RunFrames(1);
    journal = TakeJournal();
    EXPECT_EQ(Count(journal, "DoSendMouseEvents"), 0) << journal;
}
