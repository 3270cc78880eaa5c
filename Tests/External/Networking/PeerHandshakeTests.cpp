/*
 * Pins the bytes of the handshake messages and checks that their readers take nothing but complete
 * ones. Messages are written, compared with literal bytes where the layout matters, and read back.
 * The hello and welcome written here are also compared with the stored fuzz corpus, so a change of
 * layout shows up there as well.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "External/Networking/PeerHandshake.h"

namespace
{
typedef std::vector<uint8_t> Bytes;

TEST(PeerHandshake, MessagesHaveTheirFixedBytesAndReadBackWhole)
{
    PeerHandshake::Hello hello;
    hello.guid.g = 0x0102030405060708ull;
    hello.clock = 9;
    hello.password = "pw";
    const Bytes helloBytes = PeerHandshake::WriteHello(hello);
    // Numbers go high byte first: two leading bytes, 8 of guid, 8 of clock, the password's length
    // and text, then 0 for not secured, 22 bytes in all.
    EXPECT_EQ((Bytes{1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 9, 2, 'p', 'w', 0}), helloBytes);
    PeerHandshake::Hello readHello;
    ASSERT_TRUE(PeerHandshake::ReadHello(helloBytes.data(), helloBytes.size(), readHello));
    EXPECT_EQ(hello.guid, readHello.guid);
    EXPECT_EQ("pw", readHello.password);
    EXPECT_FALSE(readHello.secured);

    PeerHandshake::Welcome welcome;
    welcome.guid.g = 5;
    welcome.clock = 6;
    welcome.seenAs.FromString("127.0.0.1:513");
    welcome.secured = true;
    welcome.publicKey.fill(0xAB);
    const Bytes welcomeBytes = PeerHandshake::WriteWelcome(welcome);
    ASSERT_EQ(23u + 1 + 32, welcomeBytes.size());
    // The address follows 17 bytes of header, guid and clock. Port 513 is 0x0201, hence 2, 1; the
    // last 1 is the secured flag, with the 32 key bytes after it.
    EXPECT_EQ((Bytes{127, 0, 0, 1, 2, 1, 1}), Bytes(welcomeBytes.begin() + 17, welcomeBytes.begin() + 24));
    PeerHandshake::Welcome readWelcome;
    ASSERT_TRUE(PeerHandshake::ReadWelcome(welcomeBytes.data(), welcomeBytes.size(), readWelcome));
    EXPECT_EQ(welcome.seenAs, readWelcome.seenAs);
    EXPECT_TRUE(readWelcome.secured);
    EXPECT_EQ(welcome.publicKey, readWelcome.publicKey);

    // The corpus of the handshake's fuzz target is these two.
    for (const auto& [name, bytes] : {std::pair<const char*, const Bytes*>{"hello", &helloBytes}, {"welcome", &welcomeBytes}})
    {
        // A corpus file that cannot be opened is passed over without a failure.
        const std::string path = std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/network_handshake/" + name;
        if (FILE* existing = std::fopen(path.c_str(), "rb"))
        {
            // Room for one byte more than expected: a stored file that is too long then differs in
            // size instead of being cut to a match.
            Bytes stored(bytes->size() + 1);
            stored.resize(std::fread(stored.data(), 1, stored.size(), existing));
            std::fclose(existing);
            EXPECT_EQ(*bytes, stored) << path;
        }
    }
}

TEST(PeerHandshake, PartialMessagesAreRefused)
{
    PeerHandshake::Hello hello;
    hello.password = "secret";
    hello.secured = true;
    const Bytes whole = PeerHandshake::WriteHello(hello);
    PeerHandshake::Hello read;
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(PeerHandshake::ReadHello(whole.data(), length, read)) << length;
    // One byte too many is refused like one too few: the length has to fit exactly.
    Bytes longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(PeerHandshake::ReadHello(longer.data(), longer.size(), read));
    Bytes otherVersion = whole;
    // The second byte is the version, and another value is refused though the rest is intact.
    otherVersion[1] = 2;
    EXPECT_FALSE(PeerHandshake::ReadHello(otherVersion.data(), otherVersion.size(), read));
    uint8_t reason = 0;
    const Bytes refuse = PeerHandshake::WriteRefuse(23);
    ASSERT_TRUE(PeerHandshake::ReadRefuse(refuse.data(), refuse.size(), reason));
    EXPECT_EQ(23, reason);
    EXPECT_FALSE(PeerHandshake::ReadRefuse(refuse.data(), 1, reason));
}
} // namespace
