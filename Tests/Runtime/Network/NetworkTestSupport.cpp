#include "NetworkTestSupport.h"

#include "Common/EngineTestBoot.h"
#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkPeer.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Misc/GameObjectUtility.h"

namespace NetworkTests
{
namespace
{
const int kClassNetworkMessageRecorder = 210;

// Has no behaviour of its own. It exists so that handlers can be registered for its class ID and a
// listener object can receive the engine's messages.
class NetworkMessageRecorder : public Component
{
public:
    static constexpr int kClassID = kClassNetworkMessageRecorder;
    NetworkMessageRecorder(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
};

// Turns a message into one line, the name followed by its integer if it carries one, as in
// \"OnPlayerConnected 1\". Received compares whole lines, so a change of this format breaks the
// tests that wait for them.
void RecordMessage(Object*, int messageID, MessageData& data)
{
    std::string line = GetMessageRegistry().MessageNameOf(messageID);
    if (data.type == kMessageParamInt)
        line += " " + std::to_string(data.GetInt());
    Messages().push_back(line);
}

void RegisterRecorderHandlers()
{
    for (const EngineMessage* message : {&kOnServerInitialized, &kOnPlayerConnected, &kOnPlayerDisconnected, &kOnDisconnectedFromServer,
                                         &kOnFailedToConnect, &kOnMasterServerEvent, &kOnFailedToConnectToMasterServer,
                                         &kOnDisconnectedFromMasterServer})
        RegisterMessageHandler(kClassNetworkMessageRecorder, *message, RecordMessage, kMessageParamInt);
    // This message is registered without a parameter, so its line is the bare name.
    RegisterMessageHandler(kClassNetworkMessageRecorder, kOnConnectedToServer, RecordMessage, 0);
}

void RegisterNetworkTestClasses()
{
    RegisterClassCallbacks(kClassNetworkMessageRecorder, [] {
        RegisterObjectClass(kClassNetworkMessageRecorder, kClassComponent, "NetworkMessageRecorder", int(sizeof(NetworkMessageRecorder)),
                            &ProduceObject<NetworkMessageRecorder>, false);
    }, RegisterRecorderHandlers, nullptr, nullptr);
}
} // namespace

std::vector<std::string>& Messages()
{
    // Built on first use, so it is ready whichever test or handler asks for it first.
    static std::vector<std::string> messages;
    return messages;
}

void StartEngine()
{
    StartObjectModelForTests(&RegisterNetworkTestClasses);
}

NetworkManager* NewNetworkManager()
{
    StartEngine();
    return NewEngineObject<NetworkManager>();
}

void DeleteObject(Object* object)
{
    DestroyObjectChecked(object);
}

std::atomic<uint64_t> g_ClockOffset{0};

// Milliseconds since the first call, plus an offset that tests can raise to move time forward
// without waiting.
uint64_t ShiftedClock()
{
    static const auto start = std::chrono::steady_clock::now();
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()) + g_ClockOffset.load();
}

MasterStandIn::MasterStandIn()
{
    m_Peer.SetMaximumIncomingConnections(8);
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(m_Peer.Startup(8, 1, 0, "127.0.0.1"));
}

MasterStandIn::~MasterStandIn()
{
    m_Peer.Shutdown(0);
}

// Handles everything that has arrived and then returns, so a test must keep calling it while it
// waits for an answer.
void MasterStandIn::Pump()
{
    while (NetworkPacket* packet = m_Peer.Receive())
    {
        BitStream in(packet->data, packet->length);
        std::string table;
        DatabaseRowUpdate update;
        if (ReadDatabaseUpdateRow(in, update))
        {
            ++updates;
            // A sender that names a row replaces that row; one without a row ID gets the next free
            // number, which the answer below tells it.
            const uint32_t row = update.hasRowID ? update.rowID : m_NextRow++;
            std::vector<DatabaseCell> cells(13);
            // The sender's values start at column 4 and at most eight are taken, filling columns 4
            // to 11. Two values, for example, land in 4 and 5; columns not supplied keep their
            // default cells.
            for (size_t i = 0; i < update.cells.size() && i < 8; ++i)
                cells[4 + i] = update.cells[i].value;
            // The last column is filled here from the packet's sender, not from the values it
            // sent.
            cells[12] = {true, 0, packet->guid.ToString()};
            m_Tables[update.table][row] = cells;
            BitStream answer;
            answer.Write(uint8_t(200));
            answer.Write(row);
            m_Peer.Send(answer, kPacketHighPriority, kReliableOrdered, 0, packet->systemAddress, false);
        }
        else if (in.ResetReadPointer(), ReadDatabaseQuery(in, table))
        {
            DatabaseTable reply;
            reply.columns = HostListColumns();
            // Asking for a table nobody has filled creates it empty, so the reply has its columns
            // and no rows.
            for (const auto& [row, cells] : m_Tables[table])
                reply.rows.push_back({row, cells});
            BitStream answer;
            WriteDatabaseTable(reply, answer);
            m_Peer.Send(answer, kPacketHighPriority, kReliableOrdered, 0, packet->systemAddress, false);
        }
        m_Peer.DeallocatePacket(packet);
    }
}

void NetworkManagerPair::SetUp()
{
    StartEngine();
    Messages().clear();
    server = NewNetworkManager();
    client = NewNetworkManager();
    listener = NewEngineObject<GameObject>();
    AttachComponent(*listener, *NewEngineObject<NetworkMessageRecorder>());
    ActivateGameObject(*listener);
}

void NetworkManagerPair::TearDown()
{
    // Both sides disconnect while the listener and the other manager still exist, so messages
    // raised by the disconnect have somewhere to go.
    client->Disconnect(0);
    server->Disconnect(0);
    DestroyGameObjectHierarchy(*listener);
    DeleteObject(client);
    DeleteObject(server);
}

// Drives both managers from the calling thread, server first, and tests the condition after each
// round. At least one round runs even with a timeout of 0; the result is false only when time runs
// out.
bool NetworkManagerPair::PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do
    {
        server->NetworkUpdate();
        client->NetworkUpdate();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

bool NetworkManagerPair::Received(const std::string& line)
{
    for (const std::string& message : Messages())
        if (message == line)
            return true;
    return false;
}

void NetworkManagerPair::StartSession()
{
    ASSERT_EQ(0, server->InitializeServer(4, 0, false));
    ASSERT_EQ(0, client->Connect("127.0.0.1", ServerPort(), 0, ""));
    // Each side finishes connecting in its own time, so both are awaited: the client's state and
    // the server's message. The 1 is the player index that later calls such as SetScope rely on.
    ASSERT_TRUE(PumpUntil([&] { return client->IsClient() && Received("OnPlayerConnected 1"); }));
}
} // namespace NetworkTests
