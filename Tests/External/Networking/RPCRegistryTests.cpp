/*
 * Checks the wire form of remote calls and how the registry runs or refuses them. WriteCall turns
 * a name, parameter bits and an optional time into a message; HandleCall takes it apart, runs the
 * handler registered under the name and returns an empty string, or a text saying why it did not.
 * Handlers get their test's object through the user pointer given to Register and record there
 * what they saw. The last test sends such a message through two connected peers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "External/Networking/BitStream.h"
#include "External/Networking/RPCRegistry.h"
#include "NetworkTestPeers.h"

namespace
{
using namespace NetworkTestPeers;

// Holds copies of what the handler was given, so a test can look at them after HandleCall has
// returned. The counter tells a handler that ran once from one that ran twice or not at all.
struct Call
{
    std::string name;
    std::vector<uint8_t> bits;
    uint32_t bitCount = 0;
    SystemAddress sender;
    uint64_t time = 0;
    int calls = 0;
};

void Record(RPCParameters& parameters)
{
    Call& call = *static_cast<Call*>(parameters.user);
    call.name = parameters.functionName;
    // Rounds up to whole bytes: 9 bits give (9 + 7) / 8 = 2.
    call.bits.assign(parameters.input, parameters.input + (parameters.numberOfBitsOfData + 7) / 8);
    call.bitCount = parameters.numberOfBitsOfData;
    call.sender = parameters.sender;
    call.time = parameters.remoteTimestamp;
    ++call.calls;
}

TEST(RPCRegistry, ACallCarriesItsNameBitsAndTime)
{
    RPCRegistry registry;
    Call call;
    ASSERT_TRUE(registry.Register("Hit", &Record, &call));
    // A name must not be empty, and its length travels in one byte, which cannot hold 256.
    EXPECT_FALSE(registry.Register("", &Record, &call));
    EXPECT_FALSE(registry.Register(std::string(256, 'x').c_str(), &Record, &call));
    BitStream parameters;
    // The single bit shifts the byte after it: 1 followed by 01011010 packs as 10101101 0, which
    // is 0xAD, 0x00 with the padding.
    parameters.WriteBit(true);
    parameters.Write(uint8_t(0x5A));
    BitStream message;
    const uint64_t time = 0x1122334455667788ull;
    ASSERT_TRUE(RPCRegistry::WriteCall(message, "Hit", &parameters, &time));
    // With a time the message begins with 27 and the 8 time bytes, high byte first. Then come 11,
    // the name's length and letters, the bit count 9 and the two bytes of bits. Without a time it
    // begins at the 11.
    const std::vector<uint8_t> expected = {27, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 11, 3, 'H', 'i', 't', 9, 0xAD, 0x00};
    EXPECT_EQ(expected, std::vector<uint8_t>(message.GetData(), message.GetData() + message.GetNumberOfBytesUsed()));

    SystemAddress sender;
    sender.SetHost("127.0.0.1", 77);
    EXPECT_EQ("", registry.HandleCall(message.GetData(), message.GetNumberOfBytesUsed(), sender));
    EXPECT_EQ(1, call.calls);
    EXPECT_EQ("Hit", call.name);
    EXPECT_EQ(9u, call.bitCount);
    EXPECT_EQ((std::vector<uint8_t>{0xAD, 0x00}), call.bits);
    EXPECT_EQ(sender, call.sender);
    EXPECT_EQ(time, call.time);
}

TEST(RPCRegistry, MalformedOrUnknownCallsAreRefusedWithAText)
{
    RPCRegistry registry;
    Call call;
    registry.Register("Hit", &Record, &call);
    SystemAddress sender;
    // In order: nothing at all, no name length, an empty name, a name shorter than claimed, no bit
    // count, 40 bits claimed with one byte there, a time cut short, and a wrong first byte. "Hit"
    // is registered, so it is the form that gets these refused.
    const std::vector<std::vector<uint8_t>> refused = {
        {},
        {11},
        {11, 0},
        {11, 5, 'H', 'i'},
        {11, 3, 'H', 'i', 't'},
        {11, 3, 'H', 'i', 't', 40, 0},
        {27, 0, 0},
        {12, 3, 'H', 'i', 't', 0},
    };
    for (const auto& bytes : refused)
        EXPECT_EQ("Malformed remote procedure call", registry.HandleCall(bytes.data(), uint32_t(bytes.size()), sender));
    // Well formed, so the refusal is about the name and quotes it.
    const std::vector<uint8_t> unknown = {11, 4, 'M', 'i', 's', 's', 0};
    EXPECT_EQ("Remote procedure call 'Miss' is not registered", registry.HandleCall(unknown.data(), uint32_t(unknown.size()), sender));
    registry.Unregister("Hit");
    const std::vector<uint8_t> gone = {11, 3, 'H', 'i', 't', 0};
    EXPECT_FALSE(registry.HandleCall(gone.data(), uint32_t(gone.size()), sender).empty());
    // Neither the refused messages nor the call after Unregister reached the handler.
    EXPECT_EQ(0, call.calls);
}

// A handler that runs another call before it reads its own parameters, as a handler that takes in
// more messages would.
struct Nesting
{
    RPCRegistry* registry = nullptr;
    std::vector<uint8_t> inner;
    std::vector<uint8_t> outerBefore;
    std::vector<uint8_t> outerAfter;
    std::string innerError;
};

// Copies its parameters before and after the inner call. If the registry unpacked every call into
// one shared buffer, the inner call would overwrite the outer one's bytes and the copies would
// differ. The inner result is stored for the test to check.
void RunInnerCall(RPCParameters& parameters)
{
    Nesting& nesting = *static_cast<Nesting*>(parameters.user);
    const size_t bytes = (parameters.numberOfBitsOfData + 7) / 8;
    nesting.outerBefore.assign(parameters.input, parameters.input + bytes);
    SystemAddress sender;
    nesting.innerError = nesting.registry->HandleCall(nesting.inner.data(), uint32_t(nesting.inner.size()), sender);
    nesting.outerAfter.assign(parameters.input, parameters.input + bytes);
}

TEST(RPCRegistry, ACallRunInsideAHandlerLeavesTheOuterCallsParametersAlone)
{
    RPCRegistry registry;
    Call call;
    Nesting nesting;
    nesting.registry = &registry;
    registry.Register("Hit", &Record, &call);
    registry.Register("Outer", &RunInnerCall, &nesting);
    // Builds a call whose parameter bytes count up from `first`, so both the start and the end of
    // the data can be recognised.
    const auto message = [](const char* name, uint8_t first, int bytes) {
        BitStream parameters;
        for (int i = 0; i < bytes; ++i)
            parameters.Write(uint8_t(first + i));
        BitStream out;
        RPCRegistry::WriteCall(out, name, &parameters, nullptr);
        return std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetNumberOfBytesUsed());
    };
    // Inner calls shorter and longer than the outer one's parameters.
    for (int innerBytes : {3, 200})
    {
        nesting.inner = message("Hit", 100, innerBytes);
        const std::vector<uint8_t> outer = message("Outer", 1, 40);
        SystemAddress sender;
        ASSERT_EQ("", registry.HandleCall(outer.data(), uint32_t(outer.size()), sender));
        EXPECT_EQ("", nesting.innerError);
        ASSERT_EQ(40u, nesting.outerBefore.size());
        EXPECT_EQ(1, nesting.outerBefore[0]);
        EXPECT_EQ(nesting.outerBefore, nesting.outerAfter) << innerBytes;
        ASSERT_EQ(size_t(innerBytes), call.bits.size());
        EXPECT_EQ(100, call.bits[0]);
        // The byte wraps as it did when written: for 200 bytes, 100 + 199 = 299 becomes 43.
        EXPECT_EQ(uint8_t(100 + innerBytes - 1), call.bits.back());
    }
    EXPECT_EQ(2, call.calls);
}

class RPCRegistryPeers : public PeerPair
{
};

TEST_F(RPCRegistryPeers, ACallSentBetweenPeersRunsItsHandler)
{
    Connect();
    RPCRegistry registry;
    Call call;
    registry.Register("Ping", &Record, &call);
    BitStream parameters;
    parameters.Write(uint32_t(42));
    ASSERT_TRUE(RPCRegistry::Send(client, "Ping", &parameters, kPacketHighPriority, kReliableOrdered, 0, server.GetInternalID(), false, nullptr));
    const Received packet = WaitFor(server, kIDRemoteProcedureCall);
    ASSERT_FALSE(packet.data.empty());
    // The peer hands the call over as an ordinary packet; it runs only when the receiver passes it
    // to a registry.
    EXPECT_EQ("", registry.HandleCall(packet.data.data(), uint32_t(packet.data.size()), packet.sender));
    EXPECT_EQ(32u, call.bitCount);
    EXPECT_EQ(client.GetInternalID(), call.sender);
}
} // namespace
