// The in-app web view: shown on the key window with the status bar, closed by its button (which
// runs the player again), and the error page for a failed load with the description escaped.
#include "Classes/ShellTestSupport.h"

#include "Classes/UI/WebViewController.h"
#include "Platform/PlatformApplication.h"
#include "Runtime/Misc/Player.h"

#include <algorithm>

namespace
{
// Compares addresses only, so it tells whether this very view is in the list, wherever it stands.
bool Contains(const std::vector<PlatformView*>& views, const PlatformView* view)
{
    return std::find(views.begin(), views.end(), view) != views.end();
}
} // namespace

TEST_F(ShellTest, WebViewShowsOnTheKeyWindowAndClosingResumesThePlayer)
{
    // Load is given no window, so this one has to be made key first for the web view to land on
    // it.
    PlatformWindow window(Rectf(0.0f, 0.0f, 320.0f, 480.0f));
    window.MakeKeyAndVisible();
    PlatformApplication::Shared().SetStatusBarHidden(true);
    // Starting from a paused player and a hidden status bar makes both effects of closing visible:
    // the pause state drops to 0 and the bar is hidden again.
    SetPlayerPause(2);

    WebViewController controller;
    // The two frames meet without a gap: 16 + 432 = 448, where the button starts, and 448 + 32 =
    // 480, the bottom edge.
    EXPECT_EQ(Rectf(0.0f, 16.0f, 320.0f, 432.0f), controller.GetWebView().GetFrame());
    EXPECT_EQ(Rectf(0.0f, 448.0f, 320.0f, 32.0f), controller.GetCloseButton().GetFrame());
    EXPECT_EQ("Close", controller.GetCloseButton().GetTitle());
    EXPECT_TRUE(controller.GetWebView().ScalesPageToFit());

    for (int round = 0; round < 2; ++round) // a closed controller can be shown again
    {
        controller.Load("https://example.test/page");
        EXPECT_EQ("https://example.test/page", controller.GetWebView().GetRequestedURL());
        // Stops the test before the indexing below if a view is missing. In the second round it
        // also shows that nothing was left over or added twice.
        ASSERT_EQ(2u, window.GetSubviews().size());
        EXPECT_EQ(&controller.GetWebView(), window.GetSubviews()[0]);
        EXPECT_EQ(&controller.GetCloseButton(), window.GetSubviews()[1]);
        EXPECT_FALSE(PlatformApplication::Shared().IsStatusBarHidden());

        controller.GetCloseButton().Tap();
        EXPECT_FALSE(Contains(window.GetSubviews(), &controller.GetWebView()));
        EXPECT_FALSE(Contains(window.GetSubviews(), &controller.GetCloseButton()));
        EXPECT_TRUE(PlatformApplication::Shared().IsStatusBarHidden());
        EXPECT_EQ(0, GetPlayerPauseState());
        // Closing has just resumed the player, so it is paused again to give the next round
        // something to resume.
        SetPlayerPause(2);
    }
    SetPlayerPause(0);
}

TEST_F(ShellTest, WebViewFailureShowsTheErrorPageWithTheDescriptionEscaped)
{
    WebViewController controller;
    controller.Load("https://example.test/");
    // The second case holds all five escaped characters. The ampersand must not be escaped after
    // the others, or "&lt;" would turn into "&amp;lt;". An empty description still gives the full
    // page, with nothing after the line break.
    const struct
    {
        const char* description;
        const char* shown;
    } cases[] = {
        {"The network connection was lost.", "The network connection was lost."},
        {"<script>alert('x')</script> & \"more\"", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;more&quot;"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        controller.GetWebView().FailLoad(c.description);
        EXPECT_EQ(std::string("<html><center><font size=+5 color='red'>An error occurred:<br>") + c.shown + "</font></center></html>",
                  controller.GetWebView().GetLoadedHTML());
    }
}
