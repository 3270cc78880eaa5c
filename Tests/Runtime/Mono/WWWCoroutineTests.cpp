// A coroutine that yields a download resumes in the first frame the download is done, and
// stopping it lets go of the download.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Classes/iPhoneWWW.h"
#include "Common/LoopbackServer.h"
#include "Common/WebRequestShell.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/ExportGenerated/WWWBindings.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "ScriptHostTestSupport.h"

namespace
{
// Runs a host object whose WWWWaiter script fetches a URL from the loopback server and journals
// its start and end. The tests set the static url first, then call Fetch, and drive frames
// themselves.
class WWWCoroutineTest : public WithLoopbackServer<ScriptHostTest>
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(s_Server->IsRunning()) << "the loopback server (python3, openssl) did not start";
        host = AddScript(NewGameObject("Host"), Script("WWWWaiter"));
        ASSERT_NE(host, nullptr);
        RunFrames(1);
        // Drops whatever the first frame journalled, since the tests compare the whole journal.
        TakeJournal();
    }
    void TearDown() override
    {
        InvokeStatic("VezerTests.WWWWaiter:Forget()", nullptr);
        SetStaticString("WWWWaiter", "url", "");
        ScriptHostTest::TearDown();
        // The requests end with the test: finalised now, released before the shell goes.
        CollectManagedGarbageAndWaitForFinalizers();
        ReleaseFinalizedDownloads();
    }
    // Frames, with the main loop's events handled between them, until the journal shows the text.
    std::string FramesUntil(const std::string& text, int maxFrames = 2000)
    {
        std::string journal;
        for (int i = 0; i < maxFrames && journal.find(text) == std::string::npos; ++i)
        {
            // A zero timeout handles what is pending without blocking. The sleep below gives the
            // server time: 2000 rounds of 2 ms wait at least 4 seconds. If the text never comes,
            // the journal so far is returned and the caller's comparison shows it.
            PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
            RunFrames(1);
            journal += TakeJournal();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return journal;
    }
    WWW* LastDownload() { return GetDownloadOfManagedWWW(InvokeStatic("VezerTests.WWWWaiter:Last()", nullptr)); }

    // As a member it outlives TearDown, which still releases downloads.
    ScopedWebRequestShell m_Shell;
    MonoBehaviour* host = nullptr;
};
} // namespace

TEST_F(WWWCoroutineTest, ResumesOnceTheDownloadIsDone)
{
    SetStaticString("WWWWaiter", "url", s_Server->Http("/respond?body=hello").c_str());
    CallMethodOf(*host, "Fetch");
    EXPECT_EQ(TakeJournal(), "www start");
    WWW* download = LastDownload();
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->GetRefCount(), 2) << "the wait holds the download";
    // The 5 matches the length of the body "hello".
    EXPECT_EQ(FramesUntil("www done"), "www done 5 ok");
    // The resumed coroutine has dropped its reference; the one left keeps this raw pointer valid.
    EXPECT_EQ(download->GetRefCount(), 1);

    SetStaticString("WWWWaiter", "url", s_Server->Http("/nothing").c_str());
    CallMethodOf(*host, "Fetch");
    EXPECT_EQ(TakeJournal(), "www start");
    // A failed request ends the wait as well, and the script sees the error.
    EXPECT_EQ(FramesUntil("www done"), "www done 0 404 Not Found");
}

TEST_F(WWWCoroutineTest, StoppingTheCoroutineReleasesTheDownload)
{
    SetStaticString("WWWWaiter", "url", s_Server->Http("/slow").c_str());
    CallMethodOf(*host, "Fetch");
    TakeJournal();
    WWW* download = LastDownload();
    ASSERT_NE(download, nullptr);
    RunFrames(2);
    // Still unfinished after two frames, so the drop below can only come from stopping the
    // coroutine, and it happens at once, with no frame between.
    EXPECT_EQ(download->GetRefCount(), 2);
    host->StopAllCoroutines();
    EXPECT_EQ(download->GetRefCount(), 1);
    download->Cancel();
    // Even with the download cancelled, further frames must not resume the stopped coroutine.
    RunFrames(2);
    EXPECT_EQ(TakeJournal().find("www done"), std::string::npos);
}
