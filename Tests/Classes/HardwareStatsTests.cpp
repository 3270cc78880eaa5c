// The hardware report: form encoding, the cleaned version text, the body and its digest, and the
// settings that turn it on.
#include "Classes/HardwareStats.h"

#include <gtest/gtest.h>

#include "Platform/PlatformInfoDictionary.h"
#include "Platform/PlayerPrefs.h"

// Each pair is the raw text, then its encoded form. A space becomes a plus, letters, digits and
// ~-_. pass through, and the other characters listed become a percent sign with two lower-case hex
// digits.
TEST(HardwareStatsTest, FormEncodingAndVersionCleaning)
{
    // The plus in the third text must come out as %2b, since a bare plus stands for a space.
    // Control and non-ASCII bytes are encoded byte by byte.
    const std::pair<const char*, const char*> encoded[] = {
        {"a b/c", "a+b%2fc"}, {"x@y&z;:<>=?", "x%40y%26z%3b%3a%3c%3e%3d%3f"}, {"\"'\\!#%+", "%22%27%5c%21%23%25%2b"},
        {"\x01\x7f\xc3", "%01%7f%c3"}, {"~-_.AZ09", "~-_.AZ09"},
    };
    for (const auto& [text, expected] : encoded)
        EXPECT_EQ(expected, FormEncode(text)) << text;

    struct Case
    {
        const char* version;
        const char* driver;
        const char* cleaned;
    };
    // The driver's name is cut from the version together with the character before it, but not
    // when it is found at position 0 or 1. In the first row it is found at 14, so the first 13
    // characters stay. An empty driver leaves the version whole.
    const Case versions[] = {
        {"OpenGL ES 2.0 Mesa 22.3", "Mesa 22.3", "OpenGL ES 2.0"},
        {"Mesa 22.3 OpenGL", "Mesa 22.3", "Mesa 22.3 OpenGL"}, // at 0: whole
        {"xMesa", "Mesa", "xMesa"},                           // at 1: whole
        {"OpenGL ES 2.0", "Other", "OpenGL ES 2.0"},
        {"OpenGL ES 2.0", "", "OpenGL ES 2.0"},
    };
    for (const Case& c : versions)
        EXPECT_EQ(c.cleaned, CleanGraphicsVersion(c.version, c.driver)) << c.version;
}

// One comparison of the whole string pins the field order, the encoding and the digest together,
// so changing any of them means a new expected text. The platform and vezer fields have no member
// in the values, so the builder supplies them itself. The salt is passed apart from the values and
// does not appear in the body.
TEST(HardwareStatsTest, ReportBodyInOrderWithTheSaltedDigestOfTheCleanedVersion)
{
    HardwareStatsValues v;
    v.operatingSystem = "Linux 6.1";
    v.processorType = "x86_64";
    v.rendererName = "llvmpipe";
    v.vendorName = "Mesa";
    v.version = "OpenGL ES 2.0 Mesa 22";
    v.driver = "Mesa 22";
    v.processorCount = 8;
    v.memoryMB = 16000;
    v.videoMemoryMB = 256;
    v.screenWidth = 640;
    v.screenHeight = 480;
    v.bundleIdentifier = "com.example.game";
    v.uniqueIdentifier = "UUID";
    v.model = "x86_64";
    v.buildVersion = "1.6.0";
    EXPECT_EQ("os=Linux+6.1&cpu=x86_64&gfxname=llvmpipe&gfxvendor=Mesa&gfxversion=OpenGL+ES+2.0&gfxdriver=Mesa+22&cpucount=8"
              "&ram=16000&vram=256&screen=640+x+480&platform=8&hash=0d773a923d7af48695a65de18a541354&appId=com.example.game"
              "&uuid=UUID&model=x86_64&vezer=4.2.0f4&build=1.6.0",
              BuildHardwareStatsReport(v, "0123456789abcdefghijklmnopqr"));
}

TEST(HardwareStatsTest, OffUnlessAnHttpsDestinationAndTheSaltAreSet)
{
    struct Case
    {
        const char* url;  // null: not set
        const char* salt; // null: not set
        bool on;
    };
    const Case cases[] = {
        {nullptr, nullptr, false}, // the default
        {"https://stats.example/HWStats.cgi", nullptr, false},
        {nullptr, "0123456789abcdefghijklmnopqr", false},
        {"http://stats.example/HWStats.cgi", "0123456789abcdefghijklmnopqr", false},
        {"https://stats.example/HWStats.cgi", "too short", false},
        {"https://", "0123456789abcdefghijklmnopqr", false},
        {"https://stats.example/HWStats.cgi", "0123456789abcdefghijklmnopqr", true},
    };
    PlatformInfoDictionary& info = PlatformInfoDictionary::Main();
    for (const Case& c : cases)
    {
        // The dictionary outlives each row, so both keys go first; otherwise a null entry would
        // see the value of the row before.
        info.Remove("HardwareStatsURL");
        info.Remove("HardwareStatsSalt");
        if (c.url != nullptr)
            info.Set("HardwareStatsURL", c.url);
        if (c.salt != nullptr)
            info.Set("HardwareStatsSalt", c.salt);
        std::string salt;
        // An empty destination means that the report is off. A bare scheme with no host and a salt
        // that is too short both count as not set.
        EXPECT_EQ(c.on, !GetHardwareStatsDestination(salt).empty()) << (c.url ? c.url : "-") << " " << (c.salt ? c.salt : "-");
    }
    // The last row turned the report on, so the keys must go before the send below, which would
    // otherwise find a destination.
    info.Remove("HardwareStatsURL");
    info.Remove("HardwareStatsSalt");

    // Unconfigured, the report neither starts nor marks itself done.
    const bool before = GetPreferenceBool("StatsDone", false);
    HardwareStatsRequest* request = nullptr;
    SendHardwareStats(&request);
    EXPECT_EQ(nullptr, request);
    EXPECT_EQ(before, GetPreferenceBool("StatsDone", false));
}
