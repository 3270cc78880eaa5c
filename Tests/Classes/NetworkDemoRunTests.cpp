// The network demo (Tools/DataBuilder/network/NetworkDemo.json), built with the data builder and
// run by two headless players at 320 x 240 pixels on 127.0.0.1, meeting through the stand-in
// master server of NetServicesForTests. The first lists no host, serves and registers; the second
// lists it, connects, greets the server by a call, instantiates the shot prefab and is welcomed by
// a call back; the mover's view and the demo script's OnSerializeNetworkView keep the client in
// sync, and the client logs the server's states in order. Each player saves its last frame; the
// pictures are kept in the build folder (NetworkDemoServer.png, NetworkDemoClient.png).
#include "AppTestSupport.h"
#include "Classes/ShellTestSupport.h"
#include "Runtime/Network/NetServicesProcess.h"
#include "ShellScenario.h"

#include "External/Networking/BitStream.h"
#include "External/Networking/DatabaseMessages.h"
#include "External/Networking/NetworkPeer.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The numbers of the "state <n>" lines, in order.
std::vector<int> StatesLogged(const std::string& output)
{
    std::vector<int> states;
    const std::regex line("NetworkDemo: state (\\d+), the mover at ");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        states.push_back(std::stoi((*it)[1].str()));
    return states;
}

// Asks the master server for the game type's hosts until one is listed; false after `seconds`.
bool WaitForListedHost(int masterPort, const char* gameType, int seconds)
{
    NetworkPeer peer;
    SystemAddress master;
    master.SetHost("127.0.0.1", uint16_t(masterPort));
    if (!peer.Startup(1, 1, 0, "127.0.0.1") || !peer.Connect("127.0.0.1", uint16_t(masterPort), nullptr, 0))
        return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    auto nextQuery = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end)
    {
        if (peer.IsConnected(master) && std::chrono::steady_clock::now() >= nextQuery)
        {
            BitStream query;
            WriteDatabaseQuery(gameType, query);
            peer.Send(query, kPacketHighPriority, kReliableOrdered, 0, master, false);
            nextQuery += std::chrono::milliseconds(200);
        }
        while (NetworkPacket* packet = peer.Receive())
        {
            BitStream in(packet->data, packet->length);
            DatabaseTable table;
            const bool listed = packet->length > 0 && packet->data[0] == kIDDatabaseQueryReply && ReadDatabaseTable(in, table) && !table.rows.empty();
            peer.DeallocatePacket(packet);
            if (listed)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
} // namespace

TEST(NetworkDemoRun, TwoPlayersMeetThroughTheMasterServerCallEachOtherAndStayInSync)
{
    ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
    if (!HasDemoData())
        GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
    NetServicesProcess services;
    ASSERT_TRUE(services.Running()) << "NetServicesForTests did not start";
    const std::string bundle = MakeTempFolder("networkdemo");
    ASSERT_FALSE(bundle.empty());
    const std::string data = JoinPath(bundle, "Data");
    ASSERT_TRUE(BuildDataFolderFromFileWithScripts(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/network/NetworkDemo.json", data))
        << ReadText(data + ".log");

    const auto settingsFor = [&](const char* role) {
        PlayerRunSettings settings;
        settings.bundle = bundle;
        settings.userData = JoinPath(bundle, std::string("user-") + role);
        settings.screenSize = "320x240";
        settings.screenScale = 1;
        settings.killAfterSeconds = 60;
        settings.environment = {"VEZER_MASTER_SERVER=" + NetServicesProcess::Local(services.MasterPort()), "VEZER_NETWORK_BIND_ADDRESS=127.0.0.1",
                                std::string("NETWORK_DEMO_SCREENSHOT=NetworkDemo") + role + ".png"};
        return settings;
    };
    const std::vector<std::string> arguments = {"-frames", "100000"};
    std::future<PlayerRun> first = std::async(std::launch::async, [&] { return RunPlayerBinary(settingsFor("Server"), arguments); });
    // The second player starts once the first has listed nothing and registered.
    EXPECT_TRUE(WaitForListedHost(services.MasterPort(), "VezerNetworkDemo", 30)) << "the first player registered no host";
    const PlayerRun second = RunPlayerBinary(settingsFor("Client"), arguments);
    const PlayerRun server = first.get();
    // The pictures, kept for a look.
    for (const char* role : {"Server", "Client"})
    {
        const std::string name = std::string("NetworkDemo") + role + ".png";
        std::string bytes;
        if (ReadTextFile(bytes, JoinPath(PlayerDocumentsFolder(settingsFor(role).userData), name)))
            WriteBytesToFile(bytes.data(), bytes.size(), JoinPath(VEZER_BUILD_DIR, name));
        EXPECT_FALSE(bytes.empty()) << name << " was not saved";
    }
    DeleteTree(bundle);

    ASSERT_EQ(server.exitStatus, 0) << server.output;
    ASSERT_EQ(second.exitStatus, 0) << second.output;
    for (const PlayerRun* run : {&server, &second})
        EXPECT_EQ(run->output.find("Exception"), std::string::npos) << run->output;
    EXPECT_TRUE(HasLinesInOrder(server.output, {
                                                   "NetworkDemo: no host is listed",
                                                   "NetworkDemo: serving on port ...",
                                                   "NetworkDemo: InitializeServer answered NoError",
                                                   "NetworkDemo: player 1 connected",
                                                   "NetworkDemo: the server got \"hello from the client\" at 1,2,3 from player 1",
                                                   "NetworkDemo: player 1 left after ...",
                                               }))
        << server.output;
    EXPECT_NE(server.output.find("NetworkDemo: a shot of player 1 was made on the server"), std::string::npos) << server.output;
    EXPECT_TRUE(HasLinesInOrder(second.output, {
                                                   "NetworkDemo: listed \"Network demo\" (two players on one machine) on port ...",
                                                   "NetworkDemo: connected as player 1",
                                                   "NetworkDemo: the client got \"welcome, player 1\" from player 0",
                                                   "NetworkDemo: the client has seen ...",
                                               }))
        << second.output;
    EXPECT_NE(second.output.find("NetworkDemo: a shot of player 1 was made on the client"), std::string::npos) << second.output;
    // Every state the server sent, from the first, once and in order.
    const std::vector<int> states = StatesLogged(second.output);
    ASSERT_GE(states.size(), 30u) << second.output;
    for (size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(states[i], int(i) + 1) << second.output;
}
