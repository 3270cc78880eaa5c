#include "NetworkTestSupport.h"

#include "Common/EngineTestBoot.h"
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

class NetworkMessageRecorder : public Component
{
public:
    static constexpr int kClassID = kClassNetworkMessageRecorder;
    NetworkMessageRecorder(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
};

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
    client->Disconnect(0);
    server->Disconnect(0);
    DestroyGameObjectHierarchy(*listener);
    DeleteObject(client);
    DeleteObject(server);
}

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
    ASSERT_TRUE(PumpUntil([&] { return client->IsClient() && Received("OnPlayerConnected 1"); }));
}
} // namespace NetworkTests
