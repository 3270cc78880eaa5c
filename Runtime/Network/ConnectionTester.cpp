/*
 * Runs one connection test at a time as a state machine polled by Update. RunTest starts m_Peer
 * and picks the phase, StartPhase connects and enters it, and Update reads packets: an accepted
 * connection triggers the phase's request, and a later packet, a timeout or ReportConnectable ends
 * the test through Finish. Finish shuts the peer down but keeps the status, so it can be read
 * until the next test. m_Phase tells whether a test is running, and m_StartTime times both the
 * running test and the hold after an error.
 */
#include "Runtime/Network/ConnectionTester.h"

#include "External/Networking/BitStream.h"
#include "External/Networking/NatTypeDetectionClient.h"
#include "External/Networking/NetworkClock.h"
#include "External/Networking/NetworkPeer.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkUtility.h"

namespace
{
// The kinds the tester reports, in its numbering, as statuses.
int StatusOfNATType(uint8_t type)
{
    // The tester's numbering differs from Status, so each value is mapped by hand: 1 becomes
    // kFullCone, which is 7, and a number from 5 up becomes kError.
    switch (type)
    {
    case 0: return ConnectionTester::kPublicIPIsConnectable;
    case 1: return ConnectionTester::kFullCone;
    case 2: return ConnectionTester::kAddressRestrictedCone;
    case 3: return ConnectionTester::kPortRestrictedCone;
    case 4: return ConnectionTester::kSymmetric;
    default: return ConnectionTester::kError;
    }
}
} // namespace

ConnectionTester::ConnectionTester(NetworkManager& manager, const SystemAddress& address)
    : m_Manager(manager), m_Peer(new NetworkPeer), m_Detection(new NatTypeDetectionClient), m_Address(address)
{
    m_Peer->AttachPlugin(*m_Detection);
}

ConnectionTester::~ConnectionTester()
{
    // The peer is stopped while the attached m_Detection still exists: members are destroyed in
    // reverse order of declaration, m_Detection before m_Peer.
    m_Peer->Shutdown(0);
}

int ConnectionTester::NowSeconds() const
{
    // Whole seconds, so the limit of 60 trips at a difference of 61: a test started at 10.9 s has
    // start 10 and times out from 71.0 s.
    return int(NetworkClock::GetTimeMs() / 1000);
}

void ConnectionTester::SetAddress(const SystemAddress& address)
{
    m_Address = address;
    // Leaving kError also lifts the hold in RunTest, so the new address can be tried at once.
    m_Status = kUndetermined;
    m_Phase = kNoTest;
    m_Peer->Shutdown(200);
}

void ConnectionTester::Finish(int status)
{
    m_Status = status;
    m_Phase = kNoTest;
    m_Peer->Shutdown(200);
}

void ConnectionTester::ReportConnectable()
{
    Finish(kPublicIPIsConnectable);
}

int ConnectionTester::RunTest(bool forceNATType)
{
    // The hold counts from the start of the failed test, not from its failure, and forceNATType
    // does not shorten it: a test begun at second 100 that fails at 130 answers kError up to 160.
    if (m_Status == kError)
    {
        if (NowSeconds() - m_StartTime <= kTestTimeoutSeconds)
            return kError;
        m_StartTime = NowSeconds();
        m_Status = kUndetermined;
    }
    if (m_Phase != kNoTest)
        return kUndetermined;
    // Finish shuts the peer down, so it is started again here; after a refused connect it is still
    // active and is reused.
    if (!m_Peer->IsActive() && !m_Peer->Startup(2, 1, 0, m_Manager.GetBindAddress()))
    {
        m_Manager.NetworkError("Failed to initialize network connection before NAT test.");
        m_Status = kError;
        return kError;
    }
    m_StartTime = NowSeconds();
    if (HavePublicAddress() && !forceNATType)
    {
        m_Manager.NetworkInfo("Starting public address connection test.");
        // The tester checks by connecting back to the game peer, so without a server there is
        // nothing to reach and the test ends here.
        if (!m_Manager.IsServer())
        {
            Finish(kPublicIPNoServerStarted);
            return m_Status;
        }
        return StartPhase(kPublicAddressTest, "Failed to connect the connection tester.");
    }
    if (m_Peer->IsConnected(m_Address))
        return StartPhase(kNATTypeTest, nullptr);
    m_Manager.NetworkInfo("Connecting to connection tester at %s", m_Address.ToString().c_str());
    return StartPhase(kNATTypeTest, "Failed to connect to connection tester during NAT test.");
}

int ConnectionTester::StartPhase(int phase, const char* connectFailure)
{
    const std::string ip = m_Address.ToString(false);
    if (connectFailure != nullptr &&
        !m_Peer->Connect(ip.c_str(), m_Address.port, nullptr, 0, NetworkManager::kConnectTries, NetworkManager::kConnectIntervalMs))
    {
        m_Manager.NetworkError("%s", connectFailure);
        // m_Phase is still kNoTest, so no test counts as running; RunTest has already set
        // m_StartTime, from which it holds this error.
        m_Status = kError;
        return kError;
    }
    m_Status = kUndetermined;
    m_Phase = phase;
    return kUndetermined;
}

int ConnectionTester::Update()
{
    // Checked before any packet is read, so a test that gets no answer at all still ends.
    if (m_Phase != kNoTest && NowSeconds() - m_StartTime > kTestTimeoutSeconds)
    {
        m_Manager.NetworkError("Timeout during connection test");
        Finish(kError);
        return m_Status;
    }
    if (!m_Peer->IsActive() || m_Phase == kNoTest)
        return m_Status;
    while (NetworkPacket* packet = m_Peer->Receive())
    {
        const std::string sender = packet->systemAddress.ToString();
        const uint8_t id = packet->length > 0 ? packet->data[0] : 0;
        // A message ends the test by default; the cases that keep it running clear ends, and their
        // outcome is not used.
        int outcome = kUndetermined;
        bool ends = true;
        switch (id)
        {
        case kIDAlreadyConnected:
            m_Manager.NetworkInfo("Already connected to connection tester, attempting to trigger new test.");
            [[fallthrough]];
        case kIDConnectionRequestAccepted:
            ends = false;
            if (m_Phase == kNATTypeTest)
            {
                m_Manager.NetworkInfo("Starting NAT connection test.");
                m_Detection->DetectNATType(*m_Peer, m_Address);
            }
            else if (m_Phase == kPublicAddressTest)
            {
                // The request is the id byte followed by the port as 32 bits. It is the game
                // peer's port, not that of m_Peer, because hosting depends on the game peer being
                // reachable.
                BitStream request;
                request.Write(uint8_t(kNetworkTestPublicAddress));
                const int port = m_Manager.GetPeer().GetInternalID().port;
                request.Write(int32_t(port));
                m_Peer->Send(request, kPacketHighPriority, kReliable, kNetworkOrderingChannel, packet->systemAddress, false);
                m_Manager.NetworkInfo("Connection Tester requesting test on external IP and port %d", port);
            }
            break;
        case kIDConnectionAttemptFailed:
            m_Manager.NetworkInfo("Failed to connect to connection tester at %s", sender.c_str());
            outcome = kError;
            break;
        case kIDNoFreeIncomingConnections:
            m_Manager.NetworkError("The connection tester is not accepting new connections, test finished.");
            outcome = kError;
            break;
        case kIDDisconnectionNotification:
            m_Manager.NetworkInfo("Disconnected from connection tester.");
            outcome = kError;
            break;
        case kIDConnectionLost:
            m_Manager.NetworkError("Lost connection to connection tester.");
            outcome = kError;
            break;
        case kIDConnectionBanned:
            m_Manager.NetworkInfo("The connection tester has banned this connection.");
            outcome = kError;
            break;
        case kIDNatTypeDetectionResult:
            // A packet without its type byte yields 0xFF, which StatusOfNATType turns into kError.
            outcome = StatusOfNATType(packet->length >= 2 ? packet->data[1] : 0xFF);
            if (outcome == kError)
                m_Manager.NetworkError("Connection Tester returned invalid NAT type.");
            break;
        case kNetworkTestPublicAddressFailed:
            outcome = kPublicIPPortBlocked;
            break;
        default:
            m_Manager.NetworkInfo("Received invalid message type %d from connection tester at %s", int(id), sender.c_str());
            ends = false;
            break;
        }
        // The packet goes back to the peer before Finish shuts that peer down; the loop then
        // stops, since later packets would belong to a finished test.
        m_Peer->DeallocatePacket(packet);
        if (ends)
        {
            Finish(outcome);
            break;
        }
    }
    return m_Status;
}
