#pragma once

// The connection tester's client: tells a script whether this machine can host. With a public
// address it asks the tester to connect back to the game peer's port (253; the tester's 17 on the
// game peer, or its 254, ends the test); behind a router it asks for the router's kind (108). The
// tester has a peer of its own. Main thread only; the network manager owns it and runs Update each
// frame.

#include <memory>

#include "External/Networking/NetworkTypes.h"

class NatTypeDetectionClient;
class NetworkManager;
class NetworkPeer;

class ConnectionTester
{
public:
    // What TestConnection answers.
    enum Status
    {
        kError = -2,
        kUndetermined = -1,
        kPublicIPIsConnectable = 2,
        kPublicIPPortBlocked = 3,
        kPublicIPNoServerStarted = 4,
        kPortRestrictedCone = 5,
        kSymmetric = 6,
        kFullCone = 7,
        kAddressRestrictedCone = 8,
    };
    // A test that has not ended after this long fails; an error holds this long before a forced
    // new test contacts the tester again.
    static constexpr int kTestTimeoutSeconds = 60;

    ConnectionTester(NetworkManager& manager, const SystemAddress& address);
    ~ConnectionTester();

    // Status -1, no test, the peer shut down.
    void SetAddress(const SystemAddress& address);
    const SystemAddress& GetAddress() const { return m_Address; }
    // Starts a test (or answers the running one's, or the held error's, status).
    int RunTest(bool forceNATType);
    // Reads the tester's answers; the status.
    int Update();
    // The tester connected back to the game peer.
    void ReportConnectable();
    int GetStatus() const { return m_Status; }

private:
    enum Phase
    {
        kNoTest = 0,
        kNATTypeTest = 1,
        kPublicAddressTest = 2,
    };
    // Status, no test, the peer shut down.
    void Finish(int status);
    // Connects to the tester (unless `connectFailure` is null: connected already) and enters the
    // phase; a refused connect logs the failure and answers the error.
    int StartPhase(int phase, const char* connectFailure);
    int NowSeconds() const;

    NetworkManager& m_Manager;
    std::unique_ptr<NetworkPeer> m_Peer;
    std::unique_ptr<NatTypeDetectionClient> m_Detection;
    SystemAddress m_Address;
    int m_Status = kUndetermined;
    int m_Phase = kNoTest;
    int m_StartTime = 0;
};
