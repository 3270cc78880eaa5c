// Splitting URLs: user information only inside the authority, never shown, and what may be
// requested.
#include "Platform/PlatformURL.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Fuzz/PlatformFuzzTargets.h"

TEST(PlatformURL, SplitsUserInformationOnlyFromTheAuthority)
{
    struct Case
    {
        const char* text;
        const char* shown; // WithoutUserInfo
        const char* user;
        const char* password;
        const char* host;
        const char* port;
    };
    const Case cases[] = {
        {"http://user:pass@example.com/a", "http://example.com/a", "user", "pass", "example.com", ""},
        {"https://us%40er:p%3Ass@h:8443/x?y", "https://h:8443/x?y", "us@er", "p:ss", "h", "8443"},
        // An '@' in the query or path is not user information.
        {"http://example.com/login?mail=a@b.c", "http://example.com/login?mail=a@b.c", "", "", "example.com", ""},
        {"http://example.com/a@b", "http://example.com/a@b", "", "", "example.com", ""},
        // No authority (no "//"): nothing is cut.
        {"user@example.com/path", "user@example.com/path", "", "", "", ""},
        {"mailto:a@b.c", "mailto:a@b.c", "", "", "", ""},
        // The last '@' of the authority ends the user information; no password without ':'.
        {"http://a@b@host/", "http://host/", "a@b", "", "host", ""},
        {"HTTP://only@host", "HTTP://host", "only", "", "host", ""},
        {"http://[::1]:81/p", "http://[::1]:81/p", "", "", "[::1]", "81"},
        {"http://u:@[::1]/p", "http://[::1]/p", "u", "", "[::1]", ""},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        const PlatformURL url = PlatformURL::Split(c.text);
        EXPECT_EQ(url.WithoutUserInfo(), c.shown) << c.text;
        EXPECT_EQ(url.User(), c.user) << c.text;
        EXPECT_EQ(url.Password(), c.password) << c.text;
        EXPECT_EQ(url.host, c.host) << c.text;
        EXPECT_EQ(url.port, c.port) << c.text;
    }
    EXPECT_EQ(PlatformURL::Split("HTTP://only@host").scheme, "http");
}

TEST(PlatformURL, NormalizedFormForLogsAndCacheNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://me:pw@Host.org/a/b.bundle?key=secret", "https://host.org/a/b.bundle"},
        {"HTTP://Example.ORG:8080/Path/x#part", "http://example.org:8080/Path/x"},
        {"http://[::1]:81/a?b@c", "http://[::1]:81/a"},
        {"file:///Data/x.bundle", "file:///Data/x.bundle"},
        {"file.bundle?x", "file.bundle"},
        {"", ""},
    };
    for (const auto& [text, normal] : cases)
        EXPECT_EQ(UrlForLog(text), normal) << text;
}

TEST(PlatformURL, ValidatesWhatMayBeRequested)
{
    struct Case
    {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/x", true}, {"https://host/", true},       {"file:///tmp/a", true},
        {"ftp://host/", false},            {"http:///path", false},        {"http://host:99999/", false},
        {"http://host:8a/", false},        {"//host/path", false},         {"http://host/a\rb", false},
        {"http://host/a\nb", false},       {"http://host/a\x7f", false},   {"relative/path", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformURL::Split(c.text).Validate().empty(), c.valid) << c.text;
    EXPECT_FALSE(PlatformURL::Split(std::string("http://host/a\0b", 15)).Validate().empty());
    EXPECT_EQ(PlatformURL::Split("http://h/").EffectivePort(), 80);
    EXPECT_EQ(PlatformURL::Split("https://h/").EffectivePort(), 443);
}

TEST(PlatformURL, PercentDecodingKeepsBrokenEscapes)
{
    EXPECT_EQ(PercentDecode("a%20b%2"), "a b%2");
    EXPECT_EQ(PercentDecode("%zz%41"), "%zzA");
    EXPECT_EQ(PercentDecode("%"), "%");
}

// The parser's fuzz corpus, and hostile texts, keep the target's invariants.
TEST(PlatformURL, FuzzCorpusReplays)
{
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/url_parser"))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        FuzzURLParser(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++files;
    }
    EXPECT_GT(files, 0u);
    for (const char* text : {"", ":", "//", "a://@", "http://@@@/", "http://[", "http://]:1", "x:y@z", "http://h:/"})
        FuzzURLParser(reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}
