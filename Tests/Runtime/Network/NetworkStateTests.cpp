/*
 * Checks how object state travels between two network managers, from single values up to whole
 * processes. The packer tests write values to a bit stream and read them back, comparing both the
 * bits and the baselines kept by each side. The fixture tests then put a matching view on a server
 * and a client in one process, change the source object and pump both managers until the copy
 * agrees. Log text serves as evidence where a send, or the lack of one, cannot be seen in the
 * objects. The last two tests form a pair: one starts this same program again with the other
 * selected as its server, and they talk over pipes and a local connection.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkClock.h"
#include "External/Networking/NetworkPeer.h"
#include "NetworkTestSupport.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkStatePacker.h"
#include "Runtime/Network/NetworkView.h"

namespace NetworkTests
{
namespace
{
typedef std::vector<uint8_t> Bytes;

// A last byte that is only partly filled counts as a whole byte, so 65 bits come back as 9 bytes,
// with the unused low bits included.
Bytes BytesOf(const BitStream& stream)
{
    return Bytes(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

TEST(NetworkStatePacker, FullValuesAreBigEndianAndDeltasAreChangeBits)
{
    // Full: every value in full, no change bits.
    BitStream full;
    {
        // With no baseline on either side the packer writes full values. Passing a place for the
        // next baseline, as the delta case below does, brings in the change bits, even when there
        // is no previous state.
        NetworkStatePacker packer(full, nullptr, nullptr, false);
        int32_t i = 0x01020304;
        float f = 1.0f;
        bool b = true;
        packer.Serialize(i);
        packer.Serialize(f, 0.1f);
        packer.Serialize(b);
        EXPECT_TRUE(packer.HasChanged());
    }
    // 1.0f is 0x3F800000, which gives the second group of four bytes. The bool takes a single bit
    // at the top of the ninth byte, hence 0x80 and not 0x01.
    EXPECT_EQ((Bytes{0x01, 0x02, 0x03, 0x04, 0x3F, 0x80, 0x00, 0x00, 0x80}), BytesOf(full));

    // Delta against an empty state: an int of 0 and a float near 0 cost one bit each.
    BitStream delta;
    Bytes baseline;
    {
        NetworkStatePacker packer(delta, nullptr, &baseline, false);
        int32_t i = 0;
        float f = 0.000001f;
        packer.Serialize(i);
        packer.Serialize(f, 0.00001f);
        EXPECT_FALSE(packer.HasChanged());
    }
    EXPECT_EQ(2u, delta.GetNumberOfBitsUsed());
    // The baseline keeps what the receiver holds: 0 for the float, not its small value.
    EXPECT_EQ(Bytes(8, 0), baseline);
}

// Each step adds 0.004 against an allowed difference of 0.01, so no single step is worth sending.
// The test holds that the comparison is with the last state sent, not with the last value seen;
// otherwise the copy could drift away without limit.
TEST(NetworkStatePacker, ADriftWithinTheDeltaIsSentOnceItAddsUp)
{
    Bytes baseline(4, 0);
    float value = 0.0f;
    int sent = 0;
    for (int step = 0; step < 10; ++step)
    {
        value += 0.004f;
        BitStream stream;
        Bytes next;
        NetworkStatePacker packer(stream, &baseline, &next, false);
        packer.Serialize(value, 0.01f);
        if (packer.HasChanged())
        {
            ++sent;
            // The baseline moves on only with a send. The tenth step ends at 0.040, just 0.004
            // past the third send, so nothing follows it.
            baseline = next;
        }
    }
    // 0.012 after three steps, then 0.024 against 0.012, then 0.036 against 0.024.
    EXPECT_EQ(3, sent);
}

// The stream carries no type marks, so the reader must make the same calls in the same order, with
// the same deltas, as the writer.
TEST(NetworkStatePacker, ReadsMirrorWritesAndShortReadsKeepThePrevious)
{
    Bytes sentBaseline;
    BitStream stream;
    {
        NetworkStatePacker packer(stream, nullptr, &sentBaseline, false);
        int32_t i = 7;
        int16_t s = -3;
        char c = 'x';
        bool b = true;
        Vector3f v(1, 2, 3);
        Quaternionf q(0, 0, 0, 1);
        NetworkViewID id = NetworkViewID::Allocated(60);
        packer.Serialize(i);
        packer.Serialize(s);
        packer.Serialize(c);
        packer.Serialize(b);
        packer.Serialize(v, 0.00001f);
        packer.Serialize(q, 0.0001f);
        packer.Serialize(id);
    }
    Bytes received;
    // The last argument turns the packer round: the same Serialize calls now fill their arguments
    // from the stream.
    NetworkStatePacker reader(stream, nullptr, &received, true);
    int32_t i = 0;
    int16_t s = 0;
    char c = 0;
    bool b = false;
    Vector3f v(0, 0, 0);
    Quaternionf q(0, 0, 0, 0);
    NetworkViewID id;
    reader.Serialize(i);
    reader.Serialize(s);
    reader.Serialize(c);
    reader.Serialize(b);
    reader.Serialize(v, 0.00001f);
    reader.Serialize(q, 0.0001f);
    reader.Serialize(id);
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(7, i);
    EXPECT_EQ(-3, s);
    EXPECT_EQ('x', c);
    EXPECT_TRUE(b);
    EXPECT_EQ(Vector3f(1, 2, 3), v);
    EXPECT_EQ(1.0f, q.w);
    EXPECT_EQ(NetworkViewID::Allocated(60), id);
    // Both ends must hold identical baselines after each state. The next delta is judged against
    // the sender's copy and completed from the receiver's, so a difference here would spoil later
    // values without any read failing.
    EXPECT_EQ(sentBaseline, received);

    // Past the end: the previous value stays and ok clears.
    int32_t more = 0;
    // Baselines store integers with the low byte first, unlike the stream, so these four bytes are
    // the number 5.
    const Bytes previous = {5, 0, 0, 0};
    BitStream empty;
    Bytes next;
    NetworkStatePacker shortReader(empty, &previous, &next, true);
    shortReader.Serialize(more);
    EXPECT_FALSE(shortReader.IsOk());
    EXPECT_EQ(5, more);
}

TEST(NetworkStatePacker, StringsAndByteBlocksFollowTheirChangeBit)
{
    // Full, then delta against what was sent: unchanged values cost one bit each.
    std::string text = "hello";
    Bytes block = {1, 2, 255};
    Bytes sent;
    BitStream first;
    {
        NetworkStatePacker packer(first, nullptr, &sent, false);
        packer.Serialize(text);
        packer.Serialize(block);
        EXPECT_TRUE(packer.HasChanged());
    }
    // The baseline holds each as its 4-byte length and its bytes.
    EXPECT_EQ((Bytes{5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o', 3, 0, 0, 0, 1, 2, 255}), sent);
    BitStream second;
    Bytes again;
    {
        NetworkStatePacker packer(second, &sent, &again, false);
        packer.Serialize(text);
        packer.Serialize(block);
        EXPECT_FALSE(packer.HasChanged());
    }
    EXPECT_EQ(2u, second.GetNumberOfBitsUsed());

    // The receiver reads the first, keeps both through the second and takes a changed block.
    Bytes received;
    std::string gotText;
    Bytes gotBlock;
    {
        NetworkStatePacker reader(first, nullptr, &received, true);
        reader.Serialize(gotText);
        reader.Serialize(gotBlock);
        EXPECT_TRUE(reader.IsOk());
    }
    EXPECT_EQ("hello", gotText);
    EXPECT_EQ(block, gotBlock);
    EXPECT_EQ(sent, received);
    {
        // The next baseline goes to a separate buffer because the previous one is still being
        // read. An unchanged value must be copied across, or the state after this one would have
        // nothing to compare with.
        Bytes next;
        NetworkStatePacker reader(second, &received, &next, true);
        reader.Serialize(gotText);
        reader.Serialize(gotBlock);
        EXPECT_TRUE(reader.IsOk());
        EXPECT_EQ(received, next);
    }
    EXPECT_EQ("hello", gotText);

    // A long string arrives cut to the limit, and the sender's baseline says so.
    std::string longText(5000, 'x');
    BitStream cut;
    Bytes cutBaseline;
    {
        NetworkStatePacker packer(cut, nullptr, &cutBaseline, false);
        packer.Serialize(longText);
    }
    std::string gotLong;
    {
        Bytes next;
        NetworkStatePacker reader(cut, nullptr, &next, true);
        reader.Serialize(gotLong);
    }
    // The cut is at 4095 characters. The baseline then takes 4 + 4095 = 4099 bytes; had it kept
    // all 5000, the sender would take the receiver to hold text that never arrived.
    EXPECT_EQ(std::string(4095, 'x'), gotLong);
    EXPECT_EQ(4u + 4095u, cutBaseline.size());

    // Short reads keep the previous values and clear ok.
    std::string unchangedText;
    BitStream none;
    Bytes kept;
    {
        // The text's change bit is missing too: the previous text stays.
        NetworkStatePacker empty(none, &sent, &kept, true);
        empty.Serialize(unchangedText);
        EXPECT_FALSE(empty.IsOk());
    }
    EXPECT_EQ("hello", unchangedText);
    // An unchanged text, then a block whose length does not fit the bits left.
    Bytes next;
    // Built by hand: a clear change bit for the text, a set one for the block, then a length of
    // 1000 with a single byte behind it. The reader has to compare the length with what is left
    // before taking any bytes, and fall back on the previous block.
    BitStream lyingAfterText;
    lyingAfterText.WriteBit(false);
    lyingAfterText.WriteBit(true);
    lyingAfterText.Write(uint32_t(1000));
    lyingAfterText.Write(uint8_t(7));
    NetworkStatePacker blockReader(lyingAfterText, &sent, &next, true);
    std::string keptText;
    Bytes keptBlock;
    blockReader.Serialize(keptText);
    blockReader.Serialize(keptBlock);
    EXPECT_FALSE(blockReader.IsOk());
    EXPECT_EQ(block, keptBlock);
}

// A game object with a transform and a network view, made while the manager is in slot 14 so that
// the view joins it.
struct Synced
{
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    NetworkView* view = nullptr;
};

class NetworkStateTest : public NetworkManagerPair
{
protected:
    // Builds one end of a synchronised pair; calling it once for each manager with the same
    // identifier makes the two views counterparts. The mode is set before activation, so the view
    // has it when it joins the manager.
    Synced MakeSynced(NetworkManager* manager, const NetworkViewID& id, int mode = NetworkView::kReliableDeltaCompressed)
    {
        SetManagerInSlot(kNetworkManagerSlot, manager);
        Synced made;
        made.gameObject = NewEngineObject<GameObject>();
        made.transform = NewEngineObject<Transform>();
        AttachComponent(*made.gameObject, *made.transform);
        made.view = NewEngineObject<NetworkView>();
        AttachComponent(*made.gameObject, *made.view);
        made.view->Reset();
        made.view->SetStateSynchronization(mode);
        ActivateGameObject(*made.gameObject);
        // The identifier is set after activation because waking up gives the view one of its own,
        // which this call replaces.
        made.view->SetViewID(id);
        // The slot is emptied again so that the next object made, often for the other manager,
        // does not join this one by accident.
        SetManagerInSlot(kNetworkManagerSlot, nullptr);
        // TearDown destroys whatever is listed here. A test that destroys one of these objects
        // itself must take it off the list first.
        m_Made.push_back(made.gameObject);
        return made;
    }
    void TearDown() override
    {
        // The views go before the managers they joined, which the base class deletes.
        for (GameObject* gameObject : m_Made)
            DestroyGameObjectHierarchy(*gameObject);
        NetworkManagerPair::TearDown();
    }
    // Pumps until the client's transform is at the position.
    bool Arrives(Transform& transform, const Vector3f& position)
    {
        // The comparison is exact, so callers use positions that a float holds without rounding,
        // such as whole numbers.
        return PumpUntil([&] { return transform.GetLocalPosition() == position; });
    }
    std::vector<GameObject*> m_Made;
};

TEST_F(NetworkStateTest, TheServersTransformReachesTheClientInitialStateFirst)
{
    // The log lines counted at the end are looked for at this debug level, so it is raised before
    // the session starts.
    server->SetDebugLevel(2);
    StartSession();
    Synced source = MakeSynced(server, NetworkViewID::Allocated(7));
    Synced copy = MakeSynced(client, NetworkViewID::Allocated(7));
    EXPECT_EQ(server->GetPeer().GetInternalID(), source.view->GetOwnerAddress());
    // Capture starts before the first move, so that both the initial state and the later update
    // fall inside it.
    ConsoleOutput output;
    source.transform->SetLocalTRS(Vector3f(1, 2, 3), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    ASSERT_TRUE(Arrives(*copy.transform, Vector3f(1, 2, 3)));
    source.transform->SetLocalTRS(Vector3f(4, 5, 6), Quaternionf(0, 0.70710678f, 0, 0.70710678f), Vector3f(2, 2, 2));
    ASSERT_TRUE(Arrives(*copy.transform, Vector3f(4, 5, 6)));
    EXPECT_EQ(Vector3f(2, 2, 2), copy.transform->GetLocalScale());
    EXPECT_NEAR(0.70710678f, copy.transform->GetLocalRotation().y, 1e-6f);
    // A move below the delta sends nothing at all.
    source.transform->SetLocalTRS(Vector3f(4.000001f, 5, 6), Quaternionf(0, 0.70710678f, 0, 0.70710678f), Vector3f(2, 2, 2));
    // The condition is never true, so this simply pumps for the full 200 ms, giving an unwanted
    // send time to show up.
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Vector3f(4, 5, 6), copy.transform->GetLocalPosition());
    const std::string text = output.Text();
    const size_t initial = text.find("Sending generic initial state update, broadcast on, view ID 'AllocatedID: 7'");
    const size_t update = text.find("Sending generic state update, broadcast on, view ID 'AllocatedID: 7'");
    ASSERT_NE(std::string::npos, initial);
    ASSERT_NE(std::string::npos, update);
    EXPECT_LT(initial, update);
    // Only the second move counts here. The first one logs \"generic initial state update\", which
    // does not contain this text, and the tiny third move must add nothing.
    EXPECT_EQ(1, output.Count("Sending generic state update"));
}

TEST_F(NetworkStateTest, AClientSendsOnlyItsOwnViewsAndTheServerTakesOnlyTheOwners)
{
    StartSession();
    // ID 60 is of the client's batch 1; ID 7 the server's.
    Synced mine = MakeSynced(client, NetworkViewID::Allocated(60));
    Synced seen = MakeSynced(server, NetworkViewID::Allocated(60));
    Synced serverOwned = MakeSynced(client, NetworkViewID::Allocated(7));
    Synced serverSource = MakeSynced(server, NetworkViewID::Allocated(7));
    EXPECT_EQ(client->GetPeer().GetInternalID(), mine.view->GetOwnerAddress());
    mine.transform->SetLocalTRS(Vector3f(9, 9, 9), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    ASSERT_TRUE(Arrives(*seen.transform, Vector3f(9, 9, 9)));

    // A forged update of the server's view from the client is dropped.
    BitStream forged;
    forged.Write(uint8_t(kNetworkInitialState));
    NetworkViewID::Allocated(7).Write(forged);
    // Ten zeros match the number of floats in a position, a rotation and a scale: 3 + 4 + 3. The
    // packet is thus a complete state, and ownership is the reason left for turning it down.
    for (int i = 0; i < 10; ++i)
        forged.Write(0.0f);
    ConsoleOutput output;
    ASSERT_TRUE(client->GetPeer().Send(forged, kPacketHighPriority, kReliableOrdered, 0, client->GetServerAddress(), false));
    // The move comes before the next pump, so the server handles the forged packet with (3, 3, 3)
    // already in place. Accepting it would overwrite that position with zeros, which the last
    // check would catch.
    serverSource.transform->SetLocalTRS(Vector3f(3, 3, 3), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    ASSERT_TRUE(Arrives(*serverOwned.transform, Vector3f(3, 3, 3)));
    // The wait above ends on the client's side; these extra 50 ms let the server get to the forged
    // packet as well.
    PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(output.Contains("State update was received from someone else than the owner. Packet was ignored."));
    EXPECT_EQ(Vector3f(3, 3, 3), serverSource.transform->GetLocalPosition());
}

TEST_F(NetworkStateTest, AViewOutOfScopeSendsNothingToThatPlayer)
{
    StartSession();
    Synced source = MakeSynced(server, NetworkViewID::Allocated(8));
    Synced copy = MakeSynced(client, NetworkViewID::Allocated(8));
    // Player 1 is the client, the index that StartSession waits to see in the connection message.
    ASSERT_TRUE(source.view->SetScope(1, false));
    source.transform->SetLocalTRS(Vector3f(1, 1, 1), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Vector3f(0, 0, 0), copy.transform->GetLocalPosition());
    ASSERT_TRUE(source.view->SetScope(1, true));
    // Nothing moves between the two scope changes. The state arrives only if the server did not
    // count it as delivered while the player was out of scope.
    ASSERT_TRUE(Arrives(*copy.transform, Vector3f(1, 1, 1)));
    ConsoleOutput output;
    EXPECT_FALSE(source.view->SetScope(5, true));
    EXPECT_TRUE(output.Contains("Player index 5 not found when setting scope in network view AllocatedID: 8"));
}

TEST_F(NetworkStateTest, UnreliableViewsSendTheFullStateEveryPass)
{
    server->SetDebugLevel(2);
    StartSession();
    Synced source = MakeSynced(server, NetworkViewID::Allocated(9), NetworkView::kUnreliable);
    Synced copy = MakeSynced(client, NetworkViewID::Allocated(9), NetworkView::kUnreliable);
    source.transform->SetLocalTRS(Vector3f(2, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    ASSERT_TRUE(Arrives(*copy.transform, Vector3f(2, 0, 0)));
    ConsoleOutput output;
    PumpUntil([] { return false; }, 300);
    // Unchanged, still sent: at 15 a second, several passes in 0.3 s.
    EXPECT_GE(output.Count("Sending generic state update"), 2);
}

// The clock takes a plain function with no argument, so the time it returns has to live outside
// the test body.
std::atomic<uint64_t> g_HandClockMs{0};
uint64_t HandClock()
{
    return g_HandClockMs.load();
}

// The send rate holds at any uptime of the network clock: two seconds of a clock stepped by hand,
// a millisecond an update, send the passes of 15 a second (one each 67 ms) whether the clock has
// run for a day or for years.
TEST_F(NetworkStateTest, TheSendRateHoldsAfterLongUptime)
{
    server->SetDebugLevel(2);
    StartSession();
    Synced source = MakeSynced(server, NetworkViewID::Allocated(9), NetworkView::kUnreliable);
    Synced copy = MakeSynced(client, NetworkViewID::Allocated(9), NetworkView::kUnreliable);
    source.transform->SetLocalTRS(Vector3f(2, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    ASSERT_TRUE(Arrives(*copy.transform, Vector3f(2, 0, 0)));
    const uint64_t kDayMs = 86400000;
    // The spans cross the limits of narrow counters. In milliseconds, 30 days is past a signed
    // 32-bit value (about 24.8 days) and 400 days past an unsigned one (about 49.7). Seconds held
    // in a 32-bit float are spaced 0.25 s apart at 30 days, wider than a whole 67 ms interval.
    for (const uint64_t days : {uint64_t(1), uint64_t(30), uint64_t(400), uint64_t(4000)})
    {
        g_HandClockMs = days * kDayMs;
        NetworkClock::SetTimeSourceForTests(&HandClock);
        server->NetworkUpdate(); // a pass at the start
        // Capture begins after the opening pass, so that pass is not in the count.
        ConsoleOutput output;
        for (int ms = 0; ms < 2000; ++ms)
        {
            ++g_HandClockMs;
            server->NetworkUpdate();
        }
        // The real clock returns before the check, so neither the next round's setup nor a later
        // test runs on the stepped one.
        NetworkClock::SetTimeSourceForTests(nullptr);
        // 29 passes end at 29 * 67 = 1943 ms; a thirtieth would need 2010 ms, beyond the 2000
        // steps.
        EXPECT_EQ(29, output.Count("Sending generic state update")) << "after " << days << " days";
    }
}

TEST_F(NetworkStateTest, SceneViewsGetFreshIdentifiersAndGroupsStayInRange)
{
    Synced first = MakeSynced(server, NetworkViewID());
    Synced second = MakeSynced(server, NetworkViewID());
    // SetViewID(none) after the awake put the views back to none; the awake's own assignment:
    SetManagerInSlot(kNetworkManagerSlot, server);
    server->AssignSceneViewID(*first.view);
    server->AssignSceneViewID(*second.view);
    EXPECT_EQ(NetworkViewID::Scene(0, 1), first.view->GetViewID());
    EXPECT_EQ(NetworkViewID::Scene(0, 2), second.view->GetViewID());
    ConsoleOutput output;
    first.view->SetGroup(40);
    EXPECT_TRUE(output.Contains("Groups must be between 0 and 31."));
    // A group out of range is refused, not clamped: 40 leaves the view in group 0 instead of
    // moving it to 31.
    EXPECT_EQ(0, first.view->GetGroup());
    EXPECT_EQ(second.view, server->FindView(NetworkViewID::Scene(0, 2)));
    EXPECT_EQ(nullptr, server->FindView(NetworkViewID::Scene(0, 9)));
    SetManagerInSlot(kNetworkManagerSlot, nullptr);
}
// The lookup by identifier follows every change of an identifier and of the lists, and of views
// sharing an identifier gives the one the lists reach first: synchronised before unsynchronised,
// then the order the views joined.
TEST_F(NetworkStateTest, FindViewFollowsIdentifiersAndListsAndKeepsTheFirstOfShared)
{
    const NetworkViewID shared = NetworkViewID::Allocated(20);
    // This view joins first yet must lose the lookup to the other two, because it is not
    // synchronised.
    Synced quiet = MakeSynced(server, shared, NetworkView::kNoStateSynch);
    Synced first = MakeSynced(server, shared);
    Synced second = MakeSynced(server, shared);
    EXPECT_EQ(first.view, server->FindView(shared));
    first.view->SetViewID(NetworkViewID::Allocated(21));
    EXPECT_EQ(second.view, server->FindView(shared));
    EXPECT_EQ(first.view, server->FindView(NetworkViewID::Allocated(21)));
    // Disabling takes the view off the lists while it keeps its identifier, so the unsynchronised
    // view is the only holder of 20 that can still be found.
    second.view->SetEnabled(false);
    EXPECT_EQ(quiet.view, server->FindView(shared));
    second.view->SetEnabled(true);
    EXPECT_EQ(second.view, server->FindView(shared));
    DestroyGameObjectHierarchy(*second.gameObject);
    // Without this, TearDown would destroy the same object a second time.
    m_Made.erase(std::find(m_Made.begin(), m_Made.end(), second.gameObject));
    EXPECT_EQ(quiet.view, server->FindView(shared));
    quiet.view->SetViewID(NetworkViewID::Allocated(22));
    // By now the three views have moved to 21, been destroyed and moved to 22, so nobody holds 20
    // and the lookup must log its failure.
    ConsoleOutput output;
    EXPECT_EQ(nullptr, server->FindView(shared));
    EXPECT_TRUE(output.Contains("not found during lookup"));
    EXPECT_EQ(quiet.view, server->FindView(NetworkViewID::Allocated(22)));
}

TEST_F(NetworkStateTest, AnAnimationsStatesFollowTheServers)
{
    StartSession();
    auto* clip = NewEngineObject<AnimationClip>();
    clip->SetName("walk");
    Animation* animations[2] = {};
    NetworkManager* managers[2] = {server, client};
    for (int side = 0; side < 2; ++side)
    {
        Synced made = MakeSynced(managers[side], NetworkViewID::Allocated(11));
        animations[side] = NewEngineObject<Animation>();
        AttachComponent(*made.gameObject, *animations[side]);
        animations[side]->AddClip(clip, "walk", INT_MIN, INT_MAX, false);
        // The view now sends the animation's states in place of what it observed before. Both
        // sides have to do this, or the receiver would read the data as another kind of state.
        made.view->SetObserved(animations[side]);
    }
    AnimationState* source = animations[0]->GetState("walk");
    AnimationState* copy = animations[1]->GetState("walk");
    ASSERT_NE(nullptr, source);
    ASSERT_NE(nullptr, copy);
    source->SetEnabled(true);
    source->SetWeight(0.5f);
    source->SetTime(0.75);
    // Weight 0.5 is exact in a float, so equality works. Time is checked only after this wait,
    // which means it must arrive no later than the other two values.
    ASSERT_TRUE(PumpUntil([&] { return copy->GetEnabled() && copy->GetWeight() == 0.5f; }));
    EXPECT_FLOAT_EQ(0.75f, float(copy->GetTime()));
    // The clip is shared by both animations and is not in m_Made, so the test destroys it itself.
    DestroyObjectChecked(clip);
}

// The server of the two-process test, when this program runs as that server (the test below starts
// it): serves on an ephemeral port of 127.0.0.1, prints "port <n>", and moves its view's transform
// one unit along x every 50 ms until its standard input closes (or 30 s pass).
TEST_F(NetworkStateTest, ServesAMovingTransformUntilItsInputCloses)
{
    // In an ordinary run the variable is not set and the test skips, so it neither serves nor
    // waits on standard input.
    const char* role = std::getenv("VEZER_NETWORK_TEST_ROLE");
    if (role == nullptr || std::string(role) != "server")
        GTEST_SKIP() << "the server of the two-process test; that test starts it";
    ASSERT_EQ(0, server->InitializeServer(4, 0, false));
    Synced source = MakeSynced(server, NetworkViewID::Allocated(7));
    std::printf("port %d\n", server->GetLocalPort());
    // Output to a pipe is held in a buffer. Without the flush the parent could wait for the port
    // line until its time ran out.
    std::fflush(stdout);
    // With non-blocking input, read gives -1 while the pipe is open but empty and 0 once the other
    // end has closed. Only 0 ends the loop; a blocking read would stop the updates.
    fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto nextMove = std::chrono::steady_clock::now();
    float x = 0.0f;
    while (std::chrono::steady_clock::now() < end)
    {
        char byte;
        if (read(0, &byte, 1) == 0)
            break;
        // Moves wait for a player, so x is still 0 when the client joins, and the client can treat
        // 0 as nothing received yet.
        if (std::chrono::steady_clock::now() >= nextMove && !server->GetConnectedPlayers().empty())
        {
            x += 1.0f;
            source.transform->SetLocalTRS(Vector3f(x, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
            nextMove += std::chrono::milliseconds(50);
        }
        server->NetworkUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST_F(NetworkStateTest, AClientInAnotherProcessSeesTheServersStatesInOrder)
{
    int toChild[2], fromChild[2];
    ASSERT_EQ(0, pipe(toChild));
    ASSERT_EQ(0, pipe(fromChild));
    const pid_t pid = fork();
    if (pid == 0)
    {
        // The child reads toChild as its standard input and writes its standard output to
        // fromChild.
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        // If the child kept its copy of this write end, its own input would never reach the end,
        // even after the parent closed its side.
        close(toChild[1]);
        close(fromChild[0]);
        setenv("VEZER_NETWORK_TEST_ROLE", "server", 1);
        // Runs this same executable again, with a filter that leaves only the server test.
        execl("/proc/self/exe", "ScriptingTests", "--gtest_filter=*NetworkStateTest.ServesAMovingTransformUntilItsInputCloses",
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves without flushing output buffers copied from
        // the parent or running its exit handlers.
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    close(toChild[0]);
    // While the parent held this write end, the pipe could not report a hang-up if the child died
    // early.
    close(fromChild[1]);
    // The server's port, from its first line that names one.
    int port = 0;
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pollfd readable{fromChild[0], POLLIN, 0};
    // The 100 ms limit on poll lets the loop look at its deadline even when the child prints
    // nothing.
    while (port == 0 && std::chrono::steady_clock::now() < end && poll(&readable, 1, 100) >= 0)
    {
        char byte;
        if ((readable.revents & (POLLIN | POLLHUP)) == 0)
            continue;
        // After a hang-up the remaining bytes are still read one by one; then read returns 0 and
        // the loop ends with port at 0.
        if (read(fromChild[0], &byte, 1) != 1)
            break;
        if (byte != '\n')
        {
            line.push_back(byte);
            continue;
        }
        // The test framework prints its own lines to the same output. Those do not match the
        // pattern and leave port at 0, so the search goes on; \"port 40000\" sets it to 40000.
        std::sscanf(line.c_str(), "port %d", &port);
        line.clear();
    }
    std::vector<float> seen;
    if (port > 0)
    {
        Synced copy = MakeSynced(client, NetworkViewID::Allocated(7));
        ASSERT_EQ(0, client->Connect("127.0.0.1", port, 0, ""));
        PumpUntil([&] {
            const float x = copy.transform->GetLocalPosition().x;
            // Keeps each new position once. Pumping may skip some, so 1, 2, 4 is a fine result;
            // the check at the end asks only that the values rise, which 1, 3, 2 would not.
            if (x != 0.0f && (seen.empty() || seen.back() != x))
                seen.push_back(x);
            return seen.size() >= 6;
        }, 10000);
    }
    // Its end: the input closes; its output stays open for its last lines until it has gone.
    close(toChild[1]);
    int status = 0;
    // Waits up to 250 * 20 ms = 5 s for the child to go.
    for (int i = 0; i < 250 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        usleep(20000);
    // If the loop has already collected the child, this call returns -1, not 0, so the branch is
    // skipped and status keeps the exit code.
    if (waitpid(pid, &status, WNOHANG) == 0)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the server process did not end with its input";
    }
    close(fromChild[0]);
    // These checks come after the child has been collected and the pipe closed, because a failing
    // ASSERT leaves the test at once.
    ASSERT_GT(port, 0) << "the server process named no port";
    // The exit code is that of the child's own test run, so a failed check in the server also
    // fails this test.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GE(seen.size(), 6u);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_LT(seen[i - 1], seen[i]) << "states out of order";
}
} // namespace
} // namespace NetworkTests
