// Screen and Display from scripts: the screen manager's size and resolutions, the fixed refresh
// rate, full-screen requests only for a change, autorotation flags, the idle timer, and the display
// list the shell rebuilds with its handles.
#include "Runtime/ExportGenerated/ScreenBindings.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Common/QuietApplicationShell.h"
#include "Runtime/ExportGenerated/DisplayBindings.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
// A screen manager that records the changes the player loop applies.
class RecordingScreen : public ScreenManager
{
public:
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override
    {
        changes.emplace_back(width, height, fullScreen);
        SetScreenSize(width, height);
        return true;
    }
    std::vector<std::tuple<int, int, bool>> changes;
};

// A shell whose displays are numbered handles: display n is 10n x 20n pixels, with colour record
// n + 100 and depth record n + 200; the null handle answers zeros.
class NumberedDisplayShell : public QuietApplicationShell
{
public:
    void GetDisplaySystemSize(void* display, int& width, int& height) override
    {
        const intptr_t n = reinterpret_cast<intptr_t>(display);
        width = int(n * 10);
        height = int(n * 20);
    }
    void GetDisplayRenderingBuffers(void* display, void*& color, void*& depth) override
    {
        const intptr_t n = reinterpret_cast<intptr_t>(display);
        color = n != 0 ? reinterpret_cast<void*>(n + 100) : nullptr;
        depth = n != 0 ? reinterpret_cast<void*>(n + 200) : nullptr;
    }
    void SetDisplayRenderingResolution(void* display, int width, int height) override
    {
        resolutions.emplace_back(reinterpret_cast<intptr_t>(display), width, height);
    }
    std::vector<std::tuple<intptr_t, int, int>> resolutions;
};

class ScriptScreenTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(GetScreenManagerPtr(), nullptr) << "no screen manager outlives its test";
        m_Screen = new RecordingScreen;
        InstallScreenManager(m_Screen);
        m_Screen->SetScreenSize(48, 32);
        m_PreviousShell = GetApplicationShell();
        SetApplicationShell(&m_Shell);
    }
    void TearDown() override
    {
        SetApplicationShell(m_PreviousShell);
        ReleaseScreenManager();
        ScriptHostTest::TearDown();
    }
    static std::string Call(const char* method, void** args = nullptr)
    {
        return InvokeForString((std::string("VezerTests.ScreenCalls:") + method).c_str(), args);
    }
    static void CallVoid(const char* method, void** args) { InvokeStatic((std::string("VezerTests.ScreenCalls:") + method).c_str(), args); }

    RecordingScreen* m_Screen = nullptr;
    NumberedDisplayShell m_Shell;
    ApplicationShell* m_PreviousShell = nullptr;
};
} // namespace

TEST_F(ScriptScreenTest, ValuesComeFromTheScreenManagerWithAFixedRefreshRate)
{
    EXPECT_EQ(Call("Values()"), "48x32;0;48x32@60;False,True,False,True") << "resolutions empty, never null";
}

TEST_F(ScriptScreenTest, FullScreenIsRequestedOnlyWhenItChanges)
{
    bool value = false;
    void* args[] = {&value};
    CallVoid("SetFullScreen(bool)", args);
    m_Screen->Update();
    EXPECT_TRUE(m_Screen->changes.empty()) << "the same value leaves no request";
    value = true;
    CallVoid("SetFullScreen(bool)", args);
    m_Screen->Update();
    EXPECT_EQ(m_Screen->changes.size(), 1u);
}

TEST_F(ScriptScreenTest, AutorotationFlagsAndTheRequestedOrientation)
{
    EXPECT_EQ(Call("Autorotation()"), "----;--L-;PULR");
    EXPECT_EQ(m_Screen->GetRequestedOrientation(), 3);
}

TEST_F(ScriptScreenTest, TheIdleTimerIsNeverOrFifteenSeconds)
{
    EXPECT_EQ(Call("Sleep()"), "-1,15,15");
}

TEST_F(ScriptScreenTest, DisplaysAreRebuiltFromTheShellsHandles)
{
    // Before any list: one placeholder display, and a main display that is not its element.
    EXPECT_EQ(Call("Displays()"), "1,False;0x0,0x0,0,0");
    void* screens[] = {reinterpret_cast<void*>(1), reinterpret_cast<void*>(2), reinterpret_cast<void*>(3)};
    EXPECT_TRUE(RecreateScriptDisplays(screens, 3));
    EXPECT_EQ(Call("Displays()"), "3,True;10x20,10x20,101,201;20x40,20x40,102,202;30x60,30x60,103,203");
    int index = 1, width = 64, height = 48;
    void* args[] = {&index, &width, &height};
    CallVoid("SetRenderingResolution(int,int,int)", args);
    EXPECT_EQ(m_Shell.resolutions, (std::vector<std::tuple<intptr_t, int, int>>{{2, 64, 48}})) << "the handle passes unchanged";
    // An empty list keeps a placeholder main display.
    EXPECT_TRUE(RecreateScriptDisplays(nullptr, 0));
    EXPECT_EQ(Call("Displays()"), "1,True;0x0,0x0,0,0");
}
