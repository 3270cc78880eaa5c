// Opening URLs on this host: every text recorded; with a display, the web and mail URLs handed to
// the desktop's opener as one argument each, never through a shell, and nothing else started;
// headless, recorded only; without an opener, told once.
#include "Platform/PlatformApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Common/FakeURLOpener.h"
#include "Common/LoggedLines.h"
#include "Common/ScopedEnv.h"
#include "Common/TemporaryFolder.h"

namespace
{
class OpenURLTest : public testing::Test
{
protected:
    void SetUp() override { PlatformApplication::Shared().Reset(); }
    void TearDown() override { PlatformApplication::Shared().Reset(); }
    static const std::vector<std::string>& Recorded() { return PlatformApplication::Shared().GetOpenedURLs(); }
};

const char* const kNoHandler = "No URL handler on this host;";
} // namespace

TEST_F(OpenURLTest, WebAndMailURLsGoToTheOpenerAsOneArgumentAndNothingElseStarts)
{
    FakeURLOpener desktop;
    TemporaryFolder bait("VezerURLBait");
    const std::string ran = bait.Path() + "/ran";
    const std::string shellBait = "https://example.test/a b?c='d'&e=$(touch " + ran + ")`touch " + ran + "`;touch " + ran + " \"x\" | y";
    const struct
    {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://example.test/a?b=1&c=\xC3\xA9", true},
        {"http://example.test/", true},
        {"mailto:someone@example.test", true},
        {"HTTPS://EXAMPLE.TEST/", true},
        {shellBait, true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.test/", false},
        {"-https://example.test/", false},
        {"https://example.test/\nsecond line", false},
        {"", false},
    };
    std::vector<std::string> all;
    std::vector<std::vector<std::string>> opened;
    for (const auto& c : cases)
    {
        PlatformApplication::Shared().OpenURL(c.url);
        all.push_back(c.url);
        if (c.opens)
            opened.push_back({c.url});
    }
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(desktop.WaitForCalls(opened.size()), opened);
    EXPECT_EQ(Recorded(), all);
    EXPECT_FALSE(std::filesystem::exists(ran)) << "a shell read the URL";
}

// Headless (by the switch, or with no display at all) the URL is only recorded; without an opener
// the first web URL tells so once, and headless nothing is told.
TEST_F(OpenURLTest, HeadlessOnlyRecordsAndAMissingOpenerIsToldOnce)
{
    {
        FakeURLOpener desktop;
        {
            ScopedEnv headless("VEZER_HEADLESS", "1");
            PlatformApplication::Shared().OpenURL("https://example.test/headless");
            ScopedEnv noDisplay("DISPLAY", nullptr);
            ScopedEnv notHeadless("VEZER_HEADLESS", nullptr);
            PlatformApplication::Shared().OpenURL("https://example.test/no-display");
        }
        // With the display back, a last URL goes: it alone reaches the opener.
        PlatformApplication::Shared().OpenURL("https://example.test/windowed");
        EXPECT_EQ(desktop.WaitForCalls(1), (std::vector<std::vector<std::string>>{{"https://example.test/windowed"}}));
    }
    {
        FakeURLOpener headless(false);
        ScopedEnv switched("VEZER_HEADLESS", "1");
        LoggedLines logged;
        PlatformApplication::Shared().OpenURL("https://example.test/headless-without-opener");
        EXPECT_TRUE(logged.Matching(kNoHandler).empty());
    }
    FakeURLOpener bare(false);
    LoggedLines logged;
    PlatformApplication::Shared().OpenURL("javascript:alert(1)");
    EXPECT_TRUE(logged.Matching(kNoHandler).empty()) << "a URL that would never go tells nothing";
    PlatformApplication::Shared().OpenURL("https://example.test/first");
    PlatformApplication::Shared().OpenURL("https://example.test/second");
    const std::vector<LoggedLines::Line> told = logged.Matching(kNoHandler);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].message,
              "No URL handler on this host; xdg-open (from xdg-utils) could not be started, so 'https://example.test/first' was not opened.");
    EXPECT_EQ(LogTypeFromMode(told[0].mode), kLogTypeLog);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"https://example.test/headless", "https://example.test/no-display",
                                                    "https://example.test/windowed", "https://example.test/headless-without-opener", "javascript:alert(1)",
                                                    "https://example.test/first", "https://example.test/second"}));
}
