// Script calls through NetworkView.RPC between a server and two clients in this process, sent and received by the
// VezerTests scripts RPCReceiver and RPCCalls through the scripting API; the session driven through Network and Ping
// by NetworkAPICalls.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../Mono/ScriptHostTestSupport.h"
#include "Common/ConsoleOutput.h"
#include "Common/ScopedEnv.h"
#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkPeer.h"
#include "External/Networking/RPCRegistry.h"
#include "../Network/NetworkTestSupport.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingInvocation.h"

namespace NetworkViewRPCTests
{
namespace
{
using NetworkTests::NewEngineObject;

// Every peer's first view carries this same ID, which is how a call sent from one peer finds its
// counterpart on another.
const NetworkViewID kViewID = NetworkViewID::Allocated(7);

// One side of the session. The pointers are borrowed: the fixture's managers array is what
// TearDown deletes from.
struct Peer
{
    NetworkManager* manager = nullptr;
    NetworkView* view = nullptr;
};

// Runs a server and two clients in one process. Scripts find the current network manager through a
// single slot, so the helpers fill it just for the moment it is needed and leave it null
// otherwise. What the receiver scripts report is collected in the journal, with '|' between
// entries.
class ScriptRPCTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // looked for here before going on without a script host.
        if (HasFatalFailure())
            return;
        for (NetworkManager*& manager : managers)
            manager = NewEngineObject<NetworkManager>();
        // The server is started without a fixed port, and Connect asks it for the port it really
        // got. Tests running at the same time thus do not compete for one number.
        ASSERT_EQ(0, managers[0]->InitializeServer(4, 0, false));
        // The server is managers[0], client A managers[1] and client B managers[2]. Player numbers
        // are a separate matter: they follow the order of connecting, which is why tests expecting
        // A to be player 1 connect it first.
        for (Peer* peer : {&server, &clientA, &clientB})
            peer->manager = managers[peer == &server ? 0 : peer == &clientA ? 1 : 2];
        server.view = MakeView(server.manager, "server");
        clientA.view = MakeView(clientA.manager, "a");
        clientB.view = MakeView(clientB.manager, "b");
    }

    void TearDown() override
    {
        // Entries are still null if SetUp stopped early. Each manager leaves its session before it
        // is deleted, and the script host goes last.
        for (NetworkManager* manager : managers)
            if (manager != nullptr)
            {
                manager->Disconnect(0);
                NetworkTests::DeleteObject(manager);
            }
        ScriptHostTest::TearDown();
    }

    // A game object with a network view of kViewID and the receiver script, joined to the manager.
    NetworkView* MakeView(NetworkManager* manager, const char* label, bool secondScript = false)
    {
        GameObject& gameObject = NewGameObject(label, false);
        // The manager has to be in the slot while the view is attached, activated and given its
        // ID, since that is how the view joins this manager and not another. The object is created
        // inactive so that its scripts and label are complete before activation.
        SetManagerInSlot(kNetworkManagerSlot, manager);
        auto* view = NewEngineObject<NetworkView>();
        AttachComponent(gameObject, *view);
        view->Reset();
        // State updates are switched off, so that the remote calls are the only traffic the views
        // cause.
        view->SetStateSynchronization(NetworkView::kNoStateSynch);
        MonoBehaviour* receiver = AddScript(gameObject, Script("RPCReceiver"));
        SetLabel(*receiver, label);
        // Added after the first receiver, which fixes the component order that the tests expect in
        // the journal.
        if (secondScript)
            AddScript(gameObject, Script("RPCSecondReceiver"));
        ActivateGameObject(gameObject);
        view->SetViewID(kViewID);
        SetManagerInSlot(kNetworkManagerSlot, nullptr);
        return view;
    }

    void Connect(Peer& client)
    {
        // Counted before connecting, since other clients may be in the session already. The wait
        // covers both ends: the client must see itself connected and the server must list one more
        // player.
        const size_t players = server.manager->GetPlayers().size();
        ASSERT_EQ(0, client.manager->Connect("127.0.0.1", uint16_t(server.manager->GetLocalPort()), 0, ""));
        ASSERT_TRUE(PumpUntil([&] { return client.manager->IsClient() && server.manager->GetPlayers().size() == players + 1; }));
    }

    // Runs every manager's update until the journal holds `count` entries (or a while passes).
    std::string PumpJournal(size_t count, int timeoutMs = 2000)
    {
        // The outcome of the wait is ignored on purpose: after a timeout the caller gets whatever
        // arrived, and the comparison shows what is missing. With a count of 1 and a short
        // timeout, an empty result means that nothing came.
        PumpUntil(
            [&] {
                const std::string taken = TakeJournal();
                if (!taken.empty())
                    journal += (journal.empty() ? "" : "|") + taken;
                return Entries() >= count;
            },
            timeoutMs);
        // Hands over the entries and empties the journal, so the next call starts from nothing.
        std::string all = journal;
        journal.clear();
        return all;
    }

    // Updates all three managers, then asks the condition, so even a timeout of zero gives one
    // full round. A condition that is always false turns this into pumping for a set time, used
    // where there is no event to wait for. Managers created inside a test are not in the array and
    // need their own update.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        do
        {
            for (NetworkManager* manager : managers)
                manager->NetworkUpdate();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    // A static method of VezerTests.RPCCalls with the view and an int.
    void Call(const char* method, NetworkView* view, int value)
    {
        // Here manager is the script manager of the base fixture, not a network manager. Nothing
        // is put in the network slot either: the view already belongs to its manager since
        // MakeView.
        MonoClass* calls = manager->FindClass("VezerTests", "RPCCalls");
        ASSERT_NE(calls, nullptr);
        // Mono takes a reference argument as the object itself and a value type as a pointer to
        // the value.
        void* arguments[] = {ObjectToManagedWrapper(view), &value};
        CallStaticMethodByName(calls, method, arguments);
    }

    // A static method of VezerTests.NetworkAPICalls run with the manager in its slot; its text.
    std::string API(NetworkManager* on, const char* method, std::vector<void*> arguments = {}) { return CallOn("NetworkAPICalls", on, method, arguments); }

    // Runs the method with the given manager as the current one and empties the slot afterwards.
    // Passing null for the manager shows how the API behaves without one. A missing class is
    // reported with EXPECT, since ASSERT cannot be used in a function that returns a value.
    std::string CallOn(const char* className, NetworkManager* on, const char* method, std::vector<void*> arguments)
    {
        MonoClass* calls = manager->FindClass("VezerTests", className);
        EXPECT_NE(calls, nullptr);
        if (calls == nullptr)
            return "";
        SetManagerInSlot(kNetworkManagerSlot, on);
        MonoObject* result = CallStaticMethodByName(calls, method, arguments.empty() ? nullptr : arguments.data());
        SetManagerInSlot(kNetworkManagerSlot, nullptr);
        // The class is checked before the cast because the methods may return nothing or another
        // type; those cases give an empty text.
        return result != nullptr && mono_object_get_class(result) == mono_get_string_class() ? ManagedStringToStdString(reinterpret_cast<MonoString*>(result))
                                                                                          : "";
    }

    // One more than the number of separators: "x|y" counts as 2 and an empty journal as 0. A
    // script text containing '|' would be counted as two entries.
    size_t Entries() const { return journal.empty() ? 0 : size_t(std::count(journal.begin(), journal.end(), '|')) + 1; }

    // As a member it is set before SetUp starts the server and lasts until after TearDown, which
    // keeps every socket of the test on the loopback address.
    ScopedEnv bind{"VEZER_NETWORK_BIND_ADDRESS", "127.0.0.1"};
    NetworkManager* managers[3] = {};
    Peer server, clientA, clientB;
    std::string journal;
};

TEST_F(ScriptRPCTest, ModesReachTheirReceiversWithTheSenderAndTheTime)
{
    Connect(clientA);
    Connect(clientB);
    // The journal is awaited up to the given number of entries and then compared as a whole, order
    // included.
    struct Case
    {
        Peer* caller;
        int mode;
        size_t entries;
        const char* expected;
    };
    // The number after "from" is the sender as the receiver sees it: -1 where the caller runs its
    // own call, 1 for client A at the server, and 0 for anything the server delivers, relayed
    // calls included.
    const Case cases[] = {
        // A client's call: the server relays it to the other clients; mode 2 runs on the caller first.
        {&clientA, 0, 1, "server Hello hi 1,2,3 from 1 timed"},
        {&clientA, 1, 2, "server Hello hi 1,2,3 from 1 timed|b Hello hi 1,2,3 from 0 timed"},
        {&clientA, 2, 3, "a Hello hi 1,2,3 from -1 timed|server Hello hi 1,2,3 from 1 timed|b Hello hi 1,2,3 from 0 timed"},
        // The server's: its call for the server alone runs there and is sent to nobody.
        {&server, 0, 1, "server Hello hi 1,2,3 from -1 timed"},
        {&server, 1, 2, "a Hello hi 1,2,3 from 0 timed|b Hello hi 1,2,3 from 0 timed"},
    };
    for (const Case& c : cases)
    {
        Call("Hello", c.caller->view, c.mode);
        // Only the server's call to both clients can arrive in either order. The swap below turns
        // "b ...|a ..." into "a ...|b ...", so one expected text serves both.
        std::string got = PumpJournal(c.entries);
        // Clients receive in no fixed order relative to each other.
        if (c.mode == 1 && c.caller == &server && got.rfind("b", 0) == 0)
            got = got.substr(got.find('|') + 1) + "|" + got.substr(0, got.find('|'));
        EXPECT_EQ(c.expected, got) << "mode " << c.mode;
        // Pumps on for a moment, which catches an entry delivered twice or to a peer that should
        // not get it.
        EXPECT_EQ("", PumpJournal(1, 150)) << "mode " << c.mode << ": nothing more arrives";
    }
}

TEST_F(ScriptRPCTest, EveryArgumentTypeAndTwoScriptsAndACoroutine)
{
    NetworkView* serverBoth = MakeView(server.manager, "server2", true);
    NetworkView* clientBoth = MakeView(clientA.manager, "a2", true);
    // MakeView gives the ID 7 to every view. The second pair moves to 8, so that a call on it
    // reaches only its own counterpart, with both scripts on it.
    serverBoth->SetViewID(NetworkViewID::Allocated(8));
    clientBoth->SetViewID(NetworkViewID::Allocated(8));
    Connect(clientA);
    Call("Kinds", server.view, 1);
    // Client B is not connected in this test, so the server's call to the others produces a single
    // entry.
    EXPECT_EQ("a Kinds True -7 2.5 3 AllocatedID: 7 0,0,1,0 01-02-FF", PumpJournal(1));
    // Both scripts run, in component order, each reading the same argument.
    Call("Later", serverBoth, 1);
    EXPECT_EQ("a2 Later 42|second Later 42", PumpJournal(2));
}

TEST_F(ScriptRPCTest, RefusedCallsAreLoggedAndSendNothing)
{
    // The client is not connected yet: its views refuse.
    ConsoleOutput disconnected;
    // SetUp only creates the client's manager, so the refusal has to come from the calling side at
    // once, without any pumping.
    Call("Hello", clientA.view, 1);
    EXPECT_TRUE(disconnected.Contains("Can't send RPC function since no connection was started."));
    disconnected.Text();
    Connect(clientA);
    const struct
    {
        int which;
        const char* message;
    } cases[] = {
        {0, "Sending RPC 'Hello' failed because the number of supplied parameters doesn't match the rpc declaration. Expected 3 but got 1 parameters."},
        {1, "Sending RPC failed because 'Hello' parameter 0 was null"},
        {2, "Sending RPC failed because 'Hello' parameter 0 didn't match the RPC declaration. Expected 'String' but got 'Int32'"},
        {3, "Sending RPC failed because 'Unsupported' parameter 0 (Int64) is not supported."},
        {4, "RPC call failed because the function 'NotMarked' in 'RPCReceiver' does not have the RPC attribute."},
        {5, "RPC call failed because the function 'Missing' does not exist in the any script attached to'a'"},
    };
    for (const auto& c : cases)
    {
        // A new capture for each case, so a message logged by an earlier case cannot satisfy this
        // one.
        ConsoleOutput output;
        Call("Wrong", clientA.view, c.which);
        EXPECT_TRUE(output.Contains(c.message)) << c.which << ": " << output.Text();
        EXPECT_EQ("", PumpJournal(1, 100)) << c.which;
    }
    // A string over the limit is reported and still sent, cut to the limit.
    ConsoleOutput output;
    Call("Wrong", clientA.view, 6);
    EXPECT_TRUE(output.Contains("Strings sent via RPC calls may not be larger than 4096 UTF8 characters"));
    // Of the limit of 4096, 4095 characters arrive; the rest of the call is read correctly behind
    // the shortened string.
    EXPECT_EQ(std::string("server Hello ") + std::string(4095, 'x') + " 0,0,0 from 1 timed", PumpJournal(1));
    // A disabled group sends nothing.
    clientA.manager->SetSendingEnabled(0, false);
    Call("Hello", clientA.view, 1);
    EXPECT_EQ("", PumpJournal(1, 100));
}

TEST_F(ScriptRPCTest, BufferedCallsReplayToLaterPlayersAndRemoveOnlyTheSendersOwn)
{
    Connect(clientA);
    // Mode 5 reaches the others without running on the caller, and the server keeps the call for
    // players who join later.
    Call("Hello", clientA.view, 5);
    EXPECT_EQ("server Hello hi 1,2,3 from 1 timed", PumpJournal(1));
    Call("Hello", server.view, 5);
    EXPECT_EQ("a Hello hi 1,2,3 from 0 timed", PumpJournal(1));
    // A call for the server alone is not kept.
    Call("Hello", server.view, 4);
    EXPECT_EQ("server Hello hi 1,2,3 from -1 timed", PumpJournal(1));
    // Three calls were made but only the two in mode 5 are stored.
    ASSERT_EQ(2u, server.manager->GetRPCBufferSize());

    // The later client receives both after its initialisation, in buffer order.
    Connect(clientB);
    // Both read "from 0", even the one client A made: the replay comes from the server.
    EXPECT_EQ("b Hello hi 1,2,3 from 0 timed|b Hello hi 1,2,3 from 0 timed", PumpJournal(2));

    // A client asking for the server's calls to go removes none of them; its own go.
    clientA.manager->RemoveRPCs(0, NetworkViewID(), ~0u);
    // A removal leaves no journal entry to wait for, so the request simply gets 150 ms to reach
    // the server. Player 0 is the server, yet only the client's own entry goes, taking the buffer
    // from 2 to 1.
    PumpUntil([] { return false; }, 150);
    EXPECT_EQ(1u, server.manager->GetRPCBufferSize());
    // The remaining entry is the server's own, and its request with -1 empties the buffer.
    server.manager->RemoveRPCs(-1, NetworkViewID(), ~0u);
    EXPECT_EQ(0u, server.manager->GetRPCBufferSize());
}

TEST_F(ScriptRPCTest, CallsToOnePlayerGoDirectlyOrThroughTheServer)
{
    Connect(clientA);
    Connect(clientB);
    // Asked from the manager instead of assumed, as the server hands the number out on connecting.
    const int b = clientB.manager->GetPlayerIndex();
    Call("HelloTo", server.view, b);
    EXPECT_EQ("b Hello you 0,0,0 from 0 timed", PumpJournal(1));
    // A client's call to another client is relayed by the server; the receiver sees the server.
    Call("HelloTo", clientA.view, b);
    EXPECT_EQ("b Hello you 0,0,0 from 0 timed", PumpJournal(1));
    Call("HelloTo", clientA.view, 0);
    EXPECT_EQ("server Hello you 0,0,0 from 1 timed", PumpJournal(1));
    {
        ConsoleOutput output;
        // The client sends the call and it is the server that finds player 9 absent. The message
        // therefore appears only after pumping, and the capture has to span it.
        Call("HelloTo", clientA.view, 9);
        PumpUntil([] { return false; }, 150);
        EXPECT_TRUE(output.Contains("Couldn't relay RPC call 'Hello' because the player 9 is not connected"));
    }
    ConsoleOutput output;
    // The server knows its players, so this refusal is logged within the call itself.
    Call("HelloTo", server.view, 9);
    EXPECT_TRUE(output.Contains("Can't send RPC function because the target is not connected to the server."));
    EXPECT_EQ("", PumpJournal(1, 100));
}

TEST_F(ScriptRPCTest, TheServerIgnoresCallsFromConnectionsThatAreNoPlayers)
{
    // A connection that never asked to be initialised is no player.
    NetworkPeer raw;
    // A bare peer connects at transport level only and skips the manager's own handshake, which is
    // what would make it a player.
    ASSERT_TRUE(raw.Startup(1, 0, 0, "127.0.0.1"));
    ASSERT_TRUE(raw.Connect("127.0.0.1", uint16_t(server.manager->GetLocalPort()), nullptr, 0));
    ASSERT_TRUE(PumpUntil([&] {
        // Receive gives null when nothing is waiting. The first byte tells the packet's kind and
        // is read before the packet goes back to the peer, after which its data may not be
        // touched.
        NetworkPacket* packet = raw.Receive();
        const bool accepted = packet != nullptr && packet->data[0] == kIDConnectionRequestAccepted;
        if (packet != nullptr)
            raw.DeallocatePacket(packet);
        return accepted;
    }));
    // Builds the head of a call by hand: the view ID, then the mode in three bits. The ID is that
    // of a view the server really has, so the call is not dropped for want of a target.
    BitStream parameters;
    kViewID.Write(parameters);
    const uint8_t mode = 1;
    parameters.WriteBits(&mode, 3);
    ConsoleOutput output;
    RPCRegistry::Send(raw, "Later", &parameters, kPacketHighPriority, kReliableOrdered, 0, kUnassignedSystemAddress, true, nullptr);
    EXPECT_EQ("", PumpJournal(1, 300));
    // The silence alone could also mean a lost packet; the log entry shows that the call arrived
    // and was turned down.
    EXPECT_TRUE(output.Contains("RPC 'Later' from 127.0.0.1")) << output.Text();
    raw.Shutdown(0);
}
TEST_F(ScriptRPCTest, TheNetworkMembersServeConnectAndReportTheSession)
{
    // This server is not in the fixture's array: the test has to update it while waiting and
    // delete it at the end.
    NetworkManager* host = NewEngineObject<NetworkManager>();
    int connections = 3;
    EXPECT_EQ("NoError 3", API(host, "Serve", {&connections}));
    EXPECT_TRUE(host->IsServer());
    int port = host->GetLocalPort();
    struct
    {
        int how;
        const char* result;
        const char* logged;
    } refused[] = {
        {2, "ConnectionRequestRefused", "Failed to connect. This is caused by an incorrect parameters"},
        {3, "EmptyConnectTarget", "Empty host IP list given in Connect\n"},
    };
    for (const auto& c : refused)
    {
        std::string result, logged;
        {
            // The text is copied out inside the scope, so the capture has ended before the
            // expectations print anything.
            ConsoleOutput output;
            int how = c.how;
            result = API(clientA.manager, "ConnectTo", {&port, &how});
            logged = output.Text();
        }
        EXPECT_EQ(c.result, result) << c.how;
        EXPECT_NE(std::string::npos, logged.find(c.logged)) << c.how << ": " << logged;
        // Leaves the failed attempt behind, since the same client connects properly in the next
        // loop.
        clientA.manager->Disconnect(0);
    }
    // By address and by address list, with the password the server set.
    for (int how : {0, 1})
    {
        // Each way of connecting uses a client of its own. The host then lists how + 1 players: 1
        // after the first, 2 after the second.
        Peer& client = how == 0 ? clientA : clientB;
        EXPECT_EQ("NoError", API(client.manager, "ConnectTo", {&port, &how}));
        // The condition updates the host itself, because PumpUntil covers only the fixture's
        // managers. Without that the host would not answer the clients.
        ASSERT_TRUE(PumpUntil([&] {
            host->NetworkUpdate();
            return client.manager->IsClient() && host->GetPlayers().size() == size_t(how + 1);
        })) << how;
    }
    // The server is player 0 and sees both clients, while a client lists only the server. Without
    // a manager in the slot the API answers with its disconnected values instead of raising.
    EXPECT_EQ("Server player 0 [1,2] server True client False", API(host, "State"));
    EXPECT_EQ("Client player 1 [0] server False client True", API(clientA.manager, "State"));
    EXPECT_EQ("Disconnected player -1 [] server False client False", API(nullptr, "State"));

    int value = 7;
    // The script writes through the managed properties and reads them back; the getters below then
    // confirm that the values reached the native manager.
    EXPECT_EQ("7 False Full 7 7 pw", API(host, "Settings", {&value}));
    EXPECT_EQ(7.0f, host->GetSendRate());
    EXPECT_FALSE(host->GetMessageQueueRunning());
    EXPECT_EQ(2, host->GetDebugLevel());
    EXPECT_EQ(7, host->GetLevelPrefix());
    EXPECT_EQ(7, host->GetMinimumAllocatableViewIDs());
    const std::string allocated = API(host, "AllocateAndTime");
    // The number is up to the allocator, so only the start of the text is checked; rfind with
    // position 0 compares at the beginning alone.
    EXPECT_EQ(0u, allocated.rfind("AllocatedID: ", 0)) << allocated;
    EXPECT_NE(std::string::npos, allocated.find(" True ")) << allocated;

    // A player that is not connected is logged; Disconnect() leaves the session.
    std::string logged;
    {
        ConsoleOutput output;
        int absent = 9;
        API(host, "CloseAndDisconnect", {&absent});
        logged = output.Text();
    }
    EXPECT_NE(std::string::npos, logged.find("Couldn't close connection because the player is not connected.")) << logged;
    EXPECT_EQ(NetworkManager::kDisconnected, host->GetPeerType());
    EXPECT_EQ(std::string::npos, logged.find("pw")) << "no password reaches the log";
    NetworkTests::DeleteObject(host);
}

TEST_F(ScriptRPCTest, TheOutsideServicesAreSetAndReachedThroughNetwork)
{
    // Both variables are overridden for this test, so the defaults expected below do not depend on
    // the environment it runs in.
    ScopedEnv noFacilitator("VEZER_NAT_FACILITATOR", nullptr);
    ScopedEnv noTester("VEZER_CONNECTION_TESTER", nullptr);
    NetworkManager* host = NewEngineObject<NetworkManager>();
    // Nothing listens on these ports of 127.0.0.1.
    int port = 9;
    // Before the bar stand the defaults, after it the values as set. The addresses use the given
    // port and the two after it: 9, 10 and 11.
    EXPECT_EQ("UNASSIGNED_SYSTEM_ADDRESS UNASSIGNED_SYSTEM_ADDRESS:10746 UNASSIGNED_SYSTEM_ADDRESS:10737 False False | 127.0.0.1:9 9 True "
              "127.0.0.1:10 True secret 127.0.0.1:11",
              API(host, "ServiceSettings", {&port}));
    EXPECT_TRUE(host->GetUseNat() && host->GetUseProxy());
    EXPECT_EQ("secret", host->GetProxyPassword());
    // The settings call above turned the proxy on; it is switched off again before the connection
    // attempts.
    host->SetUseProxy(false);
    int how = 0;
    EXPECT_EQ("NullReferenceException", API(host, "ConnectToHost", {&how}));
    how = 1;
    // NoError means only that the attempt was started. With nobody listening it cannot succeed,
    // and Disconnect below ends it.
    EXPECT_EQ("NoError True", API(host, "ConnectToHost", {&how})) << "through the facilitator";
    how = 2;
    EXPECT_EQ("Undetermined", API(host, "ConnectToHost", {&how})) << "the tester is being connected";
    host->Disconnect(0);
    NetworkTests::DeleteObject(host);
}

TEST_F(ScriptRPCTest, TheRemoveRPCsMembersSelectByPlayerGroupAndView)
{
    Connect(clientA);
    NetworkView* other = MakeView(server.manager, "server2");
    other->SetViewID(NetworkViewID::Allocated(8));
    // The client's second view gets the same ID as the server's, otherwise the calls on view 8
    // would find no receiver.
    MakeView(clientA.manager, "a2")->SetViewID(NetworkViewID::Allocated(8));
    // Buffered calls of the server: view 7 in groups 0 and 1, view 8 in group 0.
    Call("Later", server.view, 5);
    server.view->SetGroup(1);
    Call("Later", server.view, 5);
    server.view->SetGroup(0);
    Call("Later", other, 5);
    // The group affects how the server stores and sends the call, not who receives it: all three
    // arrive.
    EXPECT_EQ("a Later 42|a Later 42|a2 Later 42", PumpJournal(3));
    ASSERT_EQ(3u, server.manager->GetRPCBufferSize());
    struct
    {
        int which;
        int player;
        size_t left;
    } cases[] = {
        {0, 0, 2},  // group 33 is group 1
        {2, -1, 1}, // view 8
        {1, -1, 0}, // group 0
    };
    // The rows build on each other and may not be reordered. The buffer goes from 3 to 2 by
    // dropping view 7 in group 1, to 1 by dropping view 8, and to 0 by dropping view 7 in group 0.
    for (const auto& c : cases)
    {
        int which = c.which, player = c.player;
        NetworkViewID view = NetworkViewID::Allocated(8);
        API(server.manager, "RemoveRPCs", {&which, &player, &view});
        EXPECT_EQ(c.left, server.manager->GetRPCBufferSize()) << c.which;
    }
    Call("Later", server.view, 5);
    EXPECT_EQ("a Later 42", PumpJournal(1));
    // A new buffered call is needed, as the rows above left the buffer empty. Player 0 is the
    // server, the one who made it.
    int which = 3, player = 0;
    NetworkViewID none;
    API(server.manager, "RemoveRPCs", {&which, &player, &none});
    EXPECT_EQ(0u, server.manager->GetRPCBufferSize());
}

TEST_F(ScriptRPCTest, APingIsMeasuredOnTheWorkerAndMayBeReleasedEarly)
{
    int keep = 0;
    API(server.manager, "StartPing", {&keep});
    // The worker may or may not have finished by now, so the exact text is checked only if the
    // ping still reads as not done.
    const std::string first = API(nullptr, "PingState");
    // Not done reads -1; done reads a time or -1 where this host allows no ICMP socket.
    if (first.rfind("False", 0) == 0)
    {
        EXPECT_EQ("False -1 127.0.0.1", first);
    }
    std::string state;
    // The result is ignored because the last state is kept and compared below, which gives a
    // better message on a timeout.
    PumpUntil([&] {
        state = API(nullptr, "PingState");
        return state.rfind("True", 0) == 0;
    });
    EXPECT_EQ(0u, state.rfind("True ", 0)) << state;
    EXPECT_NE(std::string::npos, state.find(" 127.0.0.1")) << state;
    // Released while running: the object reads as empty, the worker keeps its reference.
    int release = 1;
    API(server.manager, "StartPing", {&release});
    EXPECT_EQ("False -1 ", API(nullptr, "PingState"));
    // Waits until the worker is through with the released ping, so its reference is given up
    // before the next one starts.
    server.manager->GetPingWorker().Wait();
    // Without a manager the record is never measured.
    API(nullptr, "StartPing", {&keep});
    EXPECT_EQ("False -1 127.0.0.1", API(nullptr, "PingState"));
}
TEST_F(ScriptRPCTest, AnObservedScriptPacksItsStateThroughTheBitStream)
{
    // The server's view and the client's, both observing a StateScript.
    MonoBehaviour* scripts[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        NetworkManager* on = i == 0 ? server.manager : clientA.manager;
        GameObject& gameObject = NewGameObject(i == 0 ? "writer" : "reader", false);
        SetManagerInSlot(kNetworkManagerSlot, on);
        auto* view = NewEngineObject<NetworkView>();
        AttachComponent(gameObject, *view);
        view->Reset();
        scripts[i] = AddScript(gameObject, Script("StateScript"));
        SetLabel(*scripts[i], i == 0 ? "server" : "a");
        // Observed script and mode are set before activation, and the ID after it, so the view is
        // complete by the time a client connects.
        view->SetObserved(scripts[i]);
        view->SetStateSynchronization(NetworkView::kReliableDeltaCompressed);
        ActivateGameObject(gameObject);
        view->SetViewID(NetworkViewID::Allocated(9));
        SetManagerInSlot(kNetworkManagerSlot, nullptr);
    }
    // At a thousand sends per second each change goes out almost at once, well within the time the
    // journal is pumped.
    server.manager->SetSendRate(1000.0f);
    Connect(clientA);
    // The initial state of the new player, then one update per change.
    EXPECT_EQ("a read 0  0 False a 0 0,0,0 0 -1 AllocatedID: 0 from 0 timed", PumpJournal(1));
    struct
    {
        const char* expected;
    } steps[] = {
        {"a read 1 first 0.5 True z -2 1,2,3 1 0 AllocatedID: 0 from 0 timed"},
        {"a read 2 first 0.5 True z -2 1,2,3 1 0 AllocatedID: 0 from 0 timed"},
        {"a read 2 second 0.5 True z -2 1,2,3 1 0 AllocatedID: 0 from 0 timed"},
        // Within the float tolerance and nothing else changed: no update goes out.
        {""},
    };
    for (const auto& step : steps)
    {
        // Each row is one Advance on the writer: first most fields change, then the number, then
        // the text. The last changes too little to be sent.
        CallForString(*scripts[0], "Advance");
        // An empty expectation always uses up its whole timeout, so it gets 200 ms instead of
        // 2000.
        EXPECT_EQ(step.expected, PumpJournal(1, step.expected[0] == 0 ? 200 : 2000));
    }
    // The writing side's message info: no time, no sender.
    EXPECT_EQ("-1 -1 writing True", CallForString(*scripts[0], "Advance"));
    // A stream kept past its call raises.
    MonoClass* stateScript = manager->FindClass("VezerTests", "StateScript");
    // The script held on to the stream from an earlier call; using it afterwards must give an
    // exception and not reach a native stream that is gone.
    MonoObject* result = CallStaticMethodByName(stateScript, "UseKept", nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ("NullReferenceException", ManagedStringToStdString(reinterpret_cast<MonoString*>(result)));
}
TEST_F(ScriptRPCTest, AnInstantiatedPrefabReachesEveryPeerAndOnlyItsOwnerDestroysIt)
{
    // The prefab: a game object with a network view and a script, stored (so never active itself).
    GameObject& prefab = NewGameObject("Ship", false);
    auto* prefabView = NewEngineObject<NetworkView>();
    AttachComponent(prefab, *prefabView);
    prefabView->Reset();
    prefabView->SetStateSynchronization(NetworkView::kNoStateSynch);
    AddScript(prefab, Script("InstantiateReceiver"));
    // The bit has to be set before activation, because it is what keeps the prefab itself from
    // becoming active.
    SetPersistentBit(&prefab, true);
    ActivateGameObject(prefab);
    NetworkAssetGUID guid;
    guid.data[0] = 7;
    // Every peer registers the prefab under the same identifier, since the message can name a
    // prefab only by something all of them know.
    for (NetworkManager* each : managers)
        each->RegisterNetworkPrefab(guid, prefab);
    Connect(clientA);
    // The client needs view IDs to give to its copy, and these arrive from the server some time
    // after the connection is made.
    ASSERT_TRUE(PumpUntil([&] { return clientA.manager->GetViewIDAllocator().GetAvailableCount() > 0; }));

    // Not connected: refused.
    int x = 4;
    {
        ConsoleOutput output;
        EXPECT_EQ("null", CallOn("InstantiateCalls", clientB.manager, "Instantiate", {ObjectToManagedWrapper(&prefab), &x}));
        EXPECT_TRUE(output.Contains("Failed Network.Instantiate because we are not connected."));
    }
    // The caller's copy first, then the server's; a later player gets it from the buffer.
    const std::string made = CallOn("InstantiateCalls", clientA.manager, "Instantiate", {ObjectToManagedWrapper(&prefab), &x});
    ASSERT_EQ(0u, made.rfind("Ship(Clone) AllocatedID: ", 0)) << made;
    // The allocator picks the number, so it is parsed from behind the last space: a text ending in
    // "AllocatedID: 51" gives 51.
    const NetworkViewID id = NetworkViewID::Allocated(uint32_t(std::stoul(made.substr(made.rfind(' ') + 1))));
    // Read without pumping, which proves that the caller's copy is made within the call itself.
    EXPECT_EQ("instantiated from -1 at 4", TakeJournal());
    EXPECT_EQ("instantiated from 1 at 4", PumpJournal(1));
    Connect(clientB);
    // Client B joined later and gets the object from the server's buffer, hence sender 0 although
    // client A made it.
    EXPECT_EQ("instantiated from 0 at 4", PumpJournal(1));
    EXPECT_EQ(1u, server.manager->GetRPCBufferSize());

    // Every copy has the identifier the caller allocated, owned by the caller.
    EXPECT_EQ(1, server.manager->GetViewIDAllocator().FindOwner(id));
    for (NetworkManager* each : managers)
        EXPECT_NE(each->FindView(id), nullptr);

    // Another client's destroy removes its own copy only; the server refuses it.
    {
        ConsoleOutput output;
        // NetworkDestroy is called directly here, so the slot has to be filled by hand as CallOn
        // does it for scripts.
        SetManagerInSlot(kNetworkManagerSlot, clientB.manager);
        clientB.manager->NetworkDestroy(id);
        SetManagerInSlot(kNetworkManagerSlot, nullptr);
        // The refusal is logged by the server, so the request must travel there while the capture
        // is still open.
        PumpUntil([] { return false; }, 200);
        EXPECT_TRUE(output.Contains("Network.Destroy from player 2 was refused: view ID AllocatedID: ")) << output.Text();
    }
    EXPECT_NE(server.manager->FindView(id), nullptr);
    // A client names only itself for its objects; the owner's destroy goes everywhere.
    {
        ConsoleOutput output;
        int other = 0;
        CallOn("InstantiateCalls", clientA.manager, "DestroyPlayerObjects", {&other});
        EXPECT_TRUE(output.Contains("A client can only destroy his own player objects, 0 is a remote player"));
    }
    CallOn("InstantiateCalls", clientA.manager, "Destroy", {});
    ConsoleOutput quiet;
    // By now client B has removed its own copy, so the server's and the owner's are the ones left
    // to check.
    EXPECT_TRUE(PumpUntil([&] { return server.manager->FindView(id) == nullptr; }));
    EXPECT_EQ(nullptr, clientA.manager->FindView(id));
    // Takes back the bit set above, so that the prefab is an ordinary object again before
    // teardown.
    SetPersistentBit(&prefab, false);
}
} // namespace
TEST_F(ScriptRPCTest, ScriptsRegisterWithTheMasterServerAndReadItsHostList)
{
    NetworkTests::MasterStandIn standIn;
    MasterServerInterface* master = NewEngineObject<MasterServerInterface>();
    // The interface has a slot of its own, which stays filled for the whole test, unlike the
    // network manager's.
    SetManagerInSlot(kMasterServerInterfaceSlot, master);
    int port = standIn.Port();
    void* portArgument[] = {&port};
    EXPECT_EQ(CallOn("MasterServerAPICalls", server.manager, "Settings", {portArgument[0]}),
              "UNASSIGNED_SYSTEM_ADDRESS 127.0.0.1:" + std::to_string(port) + " 0 True");
    EXPECT_EQ(CallOn("MasterServerAPICalls", server.manager, "Hosts", {}), "0 new") << "an empty array before any answer";
    // The fixture's PumpUntil does not drive the master server or the interface, so this one
    // updates both along with the server, keeping the server's manager in the slot meanwhile. The
    // condition is asked once more at the end, so an answer in the last round still counts.
    const auto pumpUntil = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        SetManagerInSlot(kNetworkManagerSlot, server.manager);
        while (!done() && std::chrono::steady_clock::now() < end)
        {
            standIn.Pump();
            server.manager->NetworkUpdate();
            master->NetworkUpdate();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        SetManagerInSlot(kNetworkManagerSlot, nullptr);
        return done();
    };
    CallOn("MasterServerAPICalls", server.manager, "Register", {});
    // The row ID is -1 until the master server has answered the registration; requesting the list
    // earlier could find it empty.
    ASSERT_TRUE(pumpUntil([&] { return master->GetRowID() != -1; }));
    CallOn("MasterServerAPICalls", server.manager, "Request", {});
    ASSERT_TRUE(pumpUntil([&] { return !master->PollHostList().empty(); }));
    // Dedicated: the server itself is no player; a registration of two arguments has an empty comment.
    EXPECT_EQ(CallOn("MasterServerAPICalls", server.manager, "Hosts", {}),
              "1 new [woods|Deep Woods|0/4|" + std::to_string(master->PollHostList()[0].IP.size()) + "|" +
                  std::to_string(server.manager->GetLocalPort()) + "|False|False||True]");
    EXPECT_EQ(CallOn("MasterServerAPICalls", server.manager, "Clear", {}), "0");
    // The interface is shut down while still in its slot, then taken out and only after that
    // deleted.
    master->NetworkOnApplicationQuit();
    SetManagerInSlot(kMasterServerInterfaceSlot, nullptr);
    NetworkTests::DeleteObject(master);
}

} // namespace NetworkViewRPCTests
