#pragma once

// Two network managers of this process on 127.0.0.1 (the bind-address setting), a game object whose
// receiver records the connection messages sent to all game objects, and a pump that runs both
// managers' per-frame updates until a condition holds. Every wait is bounded.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Common/ScopedEnv.h"
#include "External/Networking/DatabaseMessages.h"
#include "External/Networking/NetworkPeer.h"
#include "NetServices.h"
#include "Runtime/Network/NetworkManager.h"

class GameObject;

namespace NetworkTests
{
// An engine object of the class with its instance ID, as a loaded one has.
template<class T>
T* NewEngineObject()
{
    auto* object = static_cast<T*>(ProduceObject<T>(kMemBaseObject, kCreateObjectDefault));
    AllocateInstanceIDLocked(object);
    return object;
}

// "<message> <int argument>", e.g. "OnPlayerConnected 1", in the order received.
std::vector<std::string>& Messages();
// The object model with the receiver class, once a process.
void StartEngine();
NetworkManager* NewNetworkManager();
void DeleteObject(Object* object);

// A clock for NetworkClock::SetTimeSourceForTests: the steady clock moved on by g_ClockOffset ms.
extern std::atomic<uint64_t> g_ClockOffset;
uint64_t ShiftedClock();

// A master server on 127.0.0.1 that keeps the rows its peers register (cells 0-3 its own, 4-11 the
// columns, 12 the registrant's GUID) and answers queries with them.
class MasterStandIn
{
public:
    MasterStandIn();
    ~MasterStandIn();
    uint16_t Port() const { return m_Peer.GetInternalID().port; }
    // Answers what has arrived.
    void Pump();

    int updates = 0;

private:
    NetworkPeer m_Peer;
    uint32_t m_NextRow = 1;
    std::map<std::string, std::map<uint32_t, std::vector<DatabaseCell>>> m_Tables;
};

class NetworkManagerPair : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs both managers' updates until `done` holds; false after `timeoutMs`.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);
    // Whether the line was recorded.
    static bool Received(const std::string& line);
    // Serves on an ephemeral port and connects the client; both ends initialised.
    void StartSession();
    uint16_t ServerPort() const { return uint16_t(server->GetLocalPort()); }

    ScopedEnv bind{"VEZER_NETWORK_BIND_ADDRESS", "127.0.0.1"};
    NetworkManager* server = nullptr;
    NetworkManager* client = nullptr;
    GameObject* listener = nullptr;
};
} // namespace NetworkTests
