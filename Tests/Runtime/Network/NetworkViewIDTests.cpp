/*
 * Checks how network view identifiers are packed into bits and read back, how an allocator hands
 * them out from numbered batches, and how a client and a server exchange batches by remote calls.
 * The allocator is first tested alone, then through the two managers of NetworkManagerPair, whose
 * updates carry the request and the answer. The numbers follow from a batch size of 50: batch n
 * covers n * 50 to n * 50 + 49, and identifier 0 is not handed out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Common/ConsoleOutput.h"
#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkPeer.h"
#include "External/Networking/RPCRegistry.h"
#include "NetworkTestSupport.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Network/NetworkViewIDAllocator.h"

namespace NetworkTests
{
namespace
{
typedef std::vector<uint8_t> Bytes;

// Returns a copy of the bytes, since the stream ends with the function. The check for multiples of
// 16 bits also passes for an identifier that wrote nothing, as 0 is such a multiple.
Bytes WireOf(const NetworkViewID& id, bool& written)
{
    BitStream stream;
    written = id.Write(stream);
    EXPECT_EQ(stream.GetNumberOfBitsUsed() % 16, 0u);
    return Bytes(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

TEST(NetworkViewID, WireFormsAreSixteenOrThirtyTwoBits)
{
    struct Case
    {
        NetworkViewID id;
        Bytes wire;
    };
    // The rows sit on both sides of a change of form: prefix 15 with ID 1023 still fits 16 bits,
    // while ID 1024 or prefix 16 needs 32, and allocated IDs change at 16384. Allocated 50 is 01,
    // then the low byte 00110010, then six zero bits, which gives 0x4C 0x80.
    const Case cases[] = {
        // 0 0 prefix:4 ID:10 (the ID's low byte, then its 2 high bits).
        {NetworkViewID::Scene(15, 1023), {0x3F, 0xFF}},
        {NetworkViewID::Scene(2, 3), {0x08, 0x0C}},
        // 1 0 0 prefix:15 ID:14.
        {NetworkViewID::Scene(0, 1024), {0x80, 0x00, 0x00, 0x04}},
        {NetworkViewID::Scene(16, 1), {0x82, 0x00, 0x00, 0x40}},
        // 0 1 ID:14.
        {NetworkViewID::Allocated(16383), {0x7F, 0xFF}},
        {NetworkViewID::Allocated(50), {0x4C, 0x80}},
        // 1 0 1 ID:29.
        {NetworkViewID::Allocated(16384), {0xA0, 0x08, 0x00, 0x00}},
        {NetworkViewID::Allocated(536870911), {0xBF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases)
    {
        bool written = false;
        const Bytes wire = WireOf(c.id, written);
        ASSERT_TRUE(written) << c.id.GetString();
        EXPECT_EQ(c.wire, wire) << c.id.GetString();
        BitStream stream(wire.data(), wire.size());
        NetworkViewID back;
        ASSERT_TRUE(back.Read(stream));
        EXPECT_EQ(c.id, back) << c.id.GetString();
        EXPECT_EQ(0u, stream.GetNumberOfUnreadBits());
    }
}

TEST(NetworkViewID, ValuesWithoutAWireFormWriteNothing)
{
    // The first values too large for the wide fields: 2^29 for an allocated ID, 2^14 for a scene
    // ID and 2^15 for a prefix.
    for (const NetworkViewID& id : {NetworkViewID::Allocated(536870912), NetworkViewID::Scene(0, 16384), NetworkViewID::Scene(32768, 1)})
    {
        // Starts as true, so that the false expected below must come from Write.
        bool written = true;
        EXPECT_TRUE(WireOf(id, written).empty());
        EXPECT_FALSE(written);
    }
}

TEST(NetworkViewID, ShortReadsFailAtTheirPosition)
{
    // One byte of a 16-bit form, three of a 32-bit form, and seven of the form starting with 11,
    // which takes eight.
    const Bytes cases[] = {{0x4C}, {0xA0, 0x00, 0x80}, {0xC0, 0, 0, 0, 0, 0, 0}};
    for (const Bytes& bytes : cases)
    {
        BitStream stream(bytes.data(), bytes.size());
        // Starts as a real identifier to show that a failed read resets it to none instead of
        // leaving the old value. The bits already taken are given back too, so the offset is 0
        // again.
        NetworkViewID id = NetworkViewID::Allocated(9);
        EXPECT_FALSE(id.Read(stream));
        EXPECT_TRUE(id.IsNone());
        EXPECT_EQ(0u, stream.GetReadOffset());
    }
    // The reserved wide form gives its type bit alone.
    const Bytes wide = {0xE0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    BitStream stream(wide.data(), wide.size());
    NetworkViewID id;
    ASSERT_TRUE(id.Read(stream));
    // The leading bits are 1 1 1, and the third makes the type allocated. The other 61 bits are
    // consumed but do not reach the ID.
    EXPECT_EQ(NetworkViewID(0, 0, NetworkViewID::kAllocated), id);
    EXPECT_EQ(0u, stream.GetNumberOfUnreadBits());
}

TEST(NetworkViewID, TextsNameTheKindAndFields)
{
    EXPECT_EQ("AllocatedID: 7", NetworkViewID::Allocated(7).GetString());
    EXPECT_EQ("SceneID: 3 Level Prefix: 2", NetworkViewID::Scene(2, 3).GetString());
    EXPECT_TRUE(NetworkViewID().IsNone());
    EXPECT_FALSE(NetworkViewID::Compare(NetworkViewID::Scene(1, 3), NetworkViewID::Scene(2, 3)));
    EXPECT_TRUE(NetworkViewID::Compare(NetworkViewID::Scene(1, 3), NetworkViewID::Scene(1, 3)));
}

TEST(NetworkViewIDAllocator, BatchesHoldTheirRangesAndTheMinimumDecidesTheRequests)
{
    NetworkViewIDAllocator server;
    server.Clear(50, 100, 0, -1);
    // Nothing is held and 100 are wanted, so two batches of 50 are missing.
    EXPECT_EQ(2, server.ShouldRequestMoreBatches());
    server.AddBatch(server.AllocateBatch(0));
    // Batch 0 gives 1 to 49. That leaves 51 missing of the 100, which still takes two batches.
    EXPECT_EQ(49, server.GetAvailableCount());
    EXPECT_EQ(2, server.ShouldRequestMoreBatches());
    for (uint32_t id = 1; id <= 49; ++id)
        ASSERT_EQ(NetworkViewID::Allocated(id), server.AllocateViewID());
    // The allocator does not fetch a batch by itself when it runs out; it answers none.
    EXPECT_TRUE(server.AllocateViewID().IsNone());

    NetworkViewIDAllocator client;
    client.Clear(50, 100, 0, 3);
    client.FeedAvailableBatchOnClient(7);
    // Batch 7 starts at 7 * 50 = 350 and ends at 399, so 400 belongs to no batch known here. A
    // scene identifier has no allocating player, even with a number inside the batch.
    EXPECT_EQ(NetworkViewID::Allocated(350), client.AllocateViewID());
    EXPECT_EQ(3, client.FindOwner(NetworkViewID::Allocated(399)));
    EXPECT_EQ(0, client.FindOwner(NetworkViewID::Allocated(400)));
    EXPECT_EQ(0, client.FindOwner(NetworkViewID::Scene(0, 350)));
    // 49 left, one request outstanding: 99 counted, one more batch wanted.
    client.AddRequestedBatches(1);
    EXPECT_EQ(1, client.ShouldRequestMoreBatches());
    client.AddRequestedBatches(1);
    // 49 held and two requests of 50 make 149, which is above the minimum of 100.
    EXPECT_EQ(0, client.ShouldRequestMoreBatches());
}

class NetworkViewIDAllocationTest : public NetworkManagerPair
{
};

TEST_F(NetworkViewIDAllocationTest, AClientAsksForABatchBeforeItRunsOut)
{
    server->SetDebugLevel(2);
    StartSession();
    ConsoleOutput output;
    // 100 held: the first allocation leaves 99, the second asks for one batch, which the server
    // numbers 3.
    EXPECT_EQ(NetworkViewID::Allocated(50), client->AllocateViewID());
    // The stock is judged before the identifier is taken: at 100 nothing is asked for, at 99 one
    // batch is.
    EXPECT_EQ(0, client->GetViewIDAllocator().GetOutstandingRequests());
    EXPECT_EQ(NetworkViewID::Allocated(51), client->AllocateViewID());
    EXPECT_EQ(1, client->GetViewIDAllocator().GetOutstandingRequests());
    ASSERT_TRUE(PumpUntil([&] { return client->GetViewIDAllocator().GetOutstandingRequests() == 0; }));
    // 98 were left after two allocations, and the batch adds 50.
    EXPECT_EQ(148, client->GetViewIDAllocator().GetAvailableCount());
    // 199 is the last identifier of batch 3, which the server has noted as player 1's.
    EXPECT_EQ(1, server->GetViewIDAllocator().FindOwner(NetworkViewID::Allocated(199)));
    EXPECT_TRUE(output.Contains("Sent batch 3 of size 50 to 1"));
}

TEST_F(NetworkViewIDAllocationTest, AServerAllocatesItsOwnBatches)
{
    // With a minimum of 1, batch 0 is enough at the start, so its 49 identifiers can be used up
    // below.
    server->SetMinimumAllocatableViewIDs(1);
    ASSERT_EQ(0, server->InitializeServer(4, 0, false));
    for (uint32_t id = 1; id <= 49; ++id)
        ASSERT_EQ(NetworkViewID::Allocated(id), server->AllocateViewID());
    // Empty: batch 1 is allocated for the server on the spot.
    EXPECT_EQ(NetworkViewID::Allocated(50), server->AllocateViewID());
    EXPECT_EQ(0, server->GetViewIDAllocator().FindOwner(NetworkViewID::Allocated(99)));
}

TEST_F(NetworkViewIDAllocationTest, BatchCallsAreTakenOnlyFromTheirSide)
{
    StartSession();
    SystemAddress stranger;
    stranger.SetHost("127.0.0.1", 9);
    BitStream call;
    RPCRegistry::WriteCall(call, "__RPCRequestViewIDBatch", nullptr, nullptr);
    BitStream batch;
    // Batch 12 would add 50 identifiers to the client; the count of 100 below shows that it was
    // turned down.
    batch.Write(uint32_t(12));
    BitStream give;
    RPCRegistry::WriteCall(give, "__RPCReceiveViewIDBatch", &batch, nullptr);
    ConsoleOutput output;
    // A request from no player, and a batch from someone other than the server.
    server->GetPeer().PushBackPacket(call.GetData(), call.GetNumberOfBytesUsed(), stranger, false);
    server->NetworkUpdate();
    client->GetPeer().PushBackPacket(give.GetData(), give.GetNumberOfBytesUsed(), stranger, false);
    client->NetworkUpdate();
    // A batch without its number.
    BitStream empty;
    RPCRegistry::WriteCall(empty, "__RPCReceiveViewIDBatch", nullptr, nullptr);
    client->GetPeer().PushBackPacket(empty.GetData(), empty.GetNumberOfBytesUsed(), client->GetServerAddress(), false);
    client->NetworkUpdate();
    EXPECT_TRUE(output.Contains("Failed to send RPC batch to because he is not in the player list!"));
    // One line for the batch from the stranger and one for the batch without a number, which did
    // come from the server.
    EXPECT_EQ(2, output.Count("Failed receiving RPC batch index"));
    EXPECT_EQ(100, client->GetViewIDAllocator().GetAvailableCount());
    // Batches 1 and 2, given to the client at the start, end at 149. 150 would open batch 3, which
    // the refused request did not allocate.
    EXPECT_EQ(1, server->GetViewIDAllocator().FindOwner(NetworkViewID::Allocated(149)));
    EXPECT_EQ(-1, server->GetViewIDAllocator().FindOwner(NetworkViewID::Allocated(150)));
}

TEST_F(NetworkViewIDAllocationTest, ADisconnectedClientHasNoIdentifiers)
{
    ConsoleOutput output;
    client->SetMinimumAllocatableViewIDs(0);
    // Leaves the allocator without a batch, and the minimum of 0 asks for none.
    client->GetViewIDAllocator().Clear(50, 0, 0, 1);
    EXPECT_TRUE(client->AllocateViewID().IsNone());
    EXPECT_TRUE(output.Contains("Failed to allocate view id because no NetworkView's were available to allocate from."));
}
} // namespace
} // namespace NetworkTests
