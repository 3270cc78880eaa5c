// Script calls between peers: sending from a view, the common handler that relays and runs them,
// the server's buffer of calls for players who connect later, and the names the scripts declare.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "External/Networking/BitStream.h"
#include "External/Networking/LentBuffer.h"
#include "External/Networking/NetworkClock.h"
#include "External/Networking/NetworkPeer.h"
#include "Runtime/Mono/RPCMethodNameSink.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/RPCArguments.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The low two bits name the receivers and bit 2 asks for buffering: mode 6 is 4 + 2, a buffered
// call to all, and 6 & 3 gives 2. A mode takes three bits on the wire.
const int kModeTargetMask = 3;
const int kModeServer = 0;
const int kModeOthers = 1;
const int kModeAll = 2;
const int kModeSpecificPlayer = 3;
const int kModeBuffered = 4;

// Remembers the names of the declared calls and passes each new one to the managers that have
// joined. A name seen before stops at the set, so no manager is told twice.
class ScriptRPCNames : public RPCMethodNameSink
{
public:
    void RegisterRPCMethodName(const char* methodName) override
    {
        if (!names.insert(methodName).second)
            return;
        for (NetworkManager* manager : managers)
            manager->RegisterScriptRPC(methodName);
    }

    std::set<std::string> names;
    std::vector<NetworkManager*> managers;
};

ScriptRPCNames& ScriptRPCNameList()
{
    // Created on first use and not deleted, so the list remains usable while other static objects
    // are destroyed.
    static ScriptRPCNames* names = new ScriptRPCNames();
    return *names;
}

bool SendScriptCall(NetworkManager& manager, const char* name, const BitStream& parameters, const SystemAddress& target, uint64_t timestamp)
{
    return manager.SendCallTo(name, &parameters, target, &timestamp);
}
} // namespace

void InstallScriptRPCNames()
{
    SetRPCMethodNameSink(&ScriptRPCNameList());
}

void RemoveScriptRPCNames()
{
    // Clears the sink only while it is still this one, so that a sink installed later by someone
    // else stays in place.
    if (GetRPCMethodNameSink() == &ScriptRPCNameList())
        SetRPCMethodNameSink(nullptr);
}

void JoinScriptRPCNames(NetworkManager& manager)
{
    // The list holds a plain pointer, so the manager has to call LeaveScriptRPCNames before it is
    // destroyed. The loop then catches up on names declared before it joined.
    ScriptRPCNameList().managers.push_back(&manager);
    for (const std::string& name : ScriptRPCNameList().names)
        manager.RegisterScriptRPC(name.c_str());
}

void LeaveScriptRPCNames(NetworkManager& manager)
{
    std::vector<NetworkManager*>& managers = ScriptRPCNameList().managers;
    managers.erase(std::remove(managers.begin(), managers.end(), &manager), managers.end());
}

void NetworkManager::RegisterScriptRPC(const char* name)
{
    // All script calls share one handler. It finds the manager again through the pointer
    // registered here and tells calls apart by function name.
    m_RPCRegistry.Register(name, &RPCScriptCall, this);
}

// Sending ---------------------------------------------------------------------------------------

NetworkManager* NetworkView::ManagerForRPC(const char* name) const
{
    // The manager set on the view wins; the global one is only the fallback.
    NetworkManager* manager = m_Manager != nullptr ? m_Manager : GetNetworkManagerPtr();
    if (manager == nullptr || manager->GetPeerType() == NetworkManager::kDisconnected)
    {
        ErrorStringObject("Can't send RPC function since no connection was started.", GetInstanceID());
        return nullptr;
    }
    if (!manager->GetSendingGroupEnabled(m_Group))
    {
        manager->NetworkInfo("RPC %s is ignored since the group of its network view is disabled.", name);
        return nullptr;
    }
    return manager;
}

// Builds the message as view identifier, three mode bits and arguments, runs the call locally if
// this peer is among the receivers, and then hands it to PerformRPC. Modes 0, 1, 2, 4, 5 and 6 are
// accepted. If the arguments do not match the declaration, nothing runs and nothing is sent.
void NetworkView::RPC(const char* name, int mode, MonoArray* arguments)
{
    // Mode 3 carries a relay bit that only the call to one player writes.
    if ((mode & kModeTargetMask) == kModeSpecificPlayer || mode < 0 || mode > 7)
    {
        ErrorStringObject(Format("RPC %s has mode %d, which names no receivers; a call to one player names the player.", name, mode).c_str(),
                          GetInstanceID());
        return;
    }
    NetworkManager* manager = ManagerForRPC(name);
    if (manager == nullptr)
        return;
    BitStream parameters;
    m_ViewID.Write(parameters);
    const uint8_t modeBits = uint8_t(mode);
    parameters.WriteBits(&modeBits, 3);
    // Remembered for the local run, which must skip the identifier and the mode bits.
    const uint32_t argumentsStart = parameters.GetNumberOfBitsUsed();
    if (!WriteRPCArguments(*this, name, arguments, parameters))
        return;
    // Mode 2 runs here first; so does a server's call for the server alone, which goes nowhere.
    const int target = mode & kModeTargetMask;
    // The buffer bit is masked off, so a server's mode 4 counts as a call for the server alone
    // too.
    if (target == kModeAll || (target == kModeServer && manager->IsServer()))
    {
        NetworkMessageInfo info;
        // Scripts see seconds: 12345 ms becomes 12.345.
        info.timestamp = double(NetworkClock::GetTimeMs()) / 1000.0;
        info.sender = manager->GetPlayerIndexByAddress(manager->GetPeer().GetInternalID());
        info.viewID = m_ViewID;
        parameters.SetReadOffset(argumentsStart);
        InvokeRPC(*this, name, parameters, info);
    }
    // Sent after the local run, so calls that the method itself makes go out before this one.
    manager->PerformRPC(name, mode, parameters, m_Group);
}

void NetworkView::RPC_Target(const char* name, int targetIndex, MonoArray* arguments)
{
    NetworkManager* manager = ManagerForRPC(name);
    if (manager == nullptr)
        return;
    BitStream parameters;
    m_ViewID.Write(parameters);
    const uint8_t modeBits = uint8_t(kModeSpecificPlayer);
    parameters.WriteBits(&modeBits, 3);
    // There are three cases. A player known here is addressed directly, with a relay bit of 0. A
    // client that does not know the player sets the bit, adds the index and sends the message to
    // player 0, which has to be the server because only a server relays. A server has nobody to
    // pass the call on to and fails.
    const NetworkPlayer* player = manager->GetPlayerEntryByIndex(targetIndex);
    if (player != nullptr)
        parameters.WriteBit(false);
    else if (manager->IsClient())
    {
        parameters.WriteBit(true);
        parameters.Write(int32_t(targetIndex));
        player = manager->GetPlayerEntryByIndex(0);
    }
    else
    {
        ErrorStringObject("Can't send RPC function because the target is not connected to the server.", GetInstanceID());
        return;
    }
    // The arguments come after the relay bit and the optional index, in the order in which
    // RPCScriptCall reads them.
    if (player == nullptr || !WriteRPCArguments(*this, name, arguments, parameters))
        return;
    manager->PerformRPCSpecificTarget(name, *player, parameters, m_Group);
}

// A server sends the call to each player itself. A client sends it once, to the server, whose
// handler reads the mode bits in the message and passes it on. A disconnected peer does nothing.
void NetworkManager::PerformRPC(const char* name, int mode, const BitStream& parameters, int group)
{
    const uint64_t now = NetworkClock::GetTimeMs();
    if (m_PeerType == kServer)
    {
        // A call for the server alone ran here and reaches nobody else, so it is not buffered either.
        if ((mode & kModeTargetMask) == kModeServer)
            return;
        for (const NetworkPlayer& player : m_Players)
        {
            // Each player has its own mask of groups, so a call may reach some players and not
            // others.
            if (player.disconnected || !GroupBitIsSet(player.sendMask, group))
                continue;
            if (!SendScriptCall(*this, name, parameters, player.address, now))
                NetworkError("Couldn't send RPC function '%s'\n", name);
        }
        NetworkInfo("Sent RPC call '%s' to all connected clients\n", name);
        if ((mode & kModeBuffered) != 0)
        {
            // The view identifier is read back from the front of the message. Reading moves a
            // stream's position and the parameters are const, so this is done on a copy.
            BitStream copy;
            copy.WriteBits(parameters.GetData(), parameters.GetNumberOfBitsUsed(), false);
            NetworkViewID viewID;
            viewID.Read(copy);
            // An own index not yet assigned is stored as 0, because RemoveRPCs takes -1 to mean
            // every player. The whole message is buffered, header included.
            BufferRPC(name, viewID, m_PlayerIndex < 0 ? 0 : m_PlayerIndex, group, parameters);
        }
    }
    else if (m_PeerType == kClient)
    {
        if (!SendScriptCall(*this, name, parameters, m_ServerAddress, now))
            NetworkError("Couldn't send RPC function '%s' to server\n", name);
    }
}

void NetworkManager::PerformRPCSpecificTarget(const char* name, const NetworkPlayer& player, const BitStream& parameters, int group)
{
    if (!GroupBitIsSet(player.sendMask, group))
        return;
    if (!SendScriptCall(*this, name, parameters, player.address, NetworkClock::GetTimeMs()))
        NetworkError("Couldn't send RPC function '%s'\n", name);
}

// Receiving -------------------------------------------------------------------------------------

namespace
{
// A received call's parameters are read from this stream, kept on the thread between calls.
thread_local BitStream t_SpareCallStream;
} // namespace

// Handles a script call that arrives from another peer. The steps depend on their order: the
// sender must belong to the session, then the header is read, then a call for one other player is
// relayed and finished. What remains needs a local view with its group enabled; a server passes it
// on and buffers it before running it here.
void NetworkManager::RPCScriptCall(RPCParameters& call)
{
    NetworkManager& self = *static_cast<NetworkManager*>(call.user);
    const char* name = call.functionName;
    const std::string senderText = call.sender.ToString();
    const int senderIndex = self.GetPlayerIndexByAddress(call.sender);
    if (!self.IsSessionPeer(call.sender, senderIndex))
    {
        self.NetworkError("RPC '%s' from %s is ignored: the sender is not a peer of this session.", name, senderText.c_str());
        return;
    }
    LentBuffer<BitStream> lent(t_SpareCallStream);
    BitStream& stream = lent.value;
    // The length is rounded up to whole bytes, so 13 bits take 2. The write offset then goes back
    // to the exact bit count, so that the 3 padding bits do not count as data.
    stream.SetData(call.input, (call.numberOfBitsOfData + 7) / 8);
    stream.SetWriteOffset(call.numberOfBitsOfData);
    NetworkViewID viewID;
    uint8_t mode = 0;
    if (!viewID.Read(stream) || !stream.ReadBits(&mode, 3))
    {
        self.NetworkError("Malformed RPC '%s' from %s", name, senderText.c_str());
        return;
    }
    self.NetworkLog("Received RPC '%s'- mode %d - sender %s", name, mode & kModeTargetMask, senderText.c_str());

    if ((mode & kModeTargetMask) == kModeSpecificPlayer)
    {
        bool relay = false;
        if (!stream.ReadBit(relay))
        {
            self.NetworkError("Malformed RPC '%s' from %s", name, senderText.c_str());
            return;
        }
        // Comes before the view lookup, so a server can relay a call for a view it does not have
        // itself. Without the relay bit, the call is meant for this peer and goes on below.
        if (relay)
        {
            int32_t targetIndex = 0;
            // Only the server relays.
            if (self.m_PeerType != kServer || !stream.Read(targetIndex))
            {
                self.NetworkError("Couldn't relay RPC call '%s'", name);
                return;
            }
            self.NetworkLog("Relay RPC to specifc target - player ID %s", std::to_string(targetIndex).c_str());
            const NetworkPlayer* target = self.GetPlayerEntryByIndex(targetIndex);
            if (target == nullptr || target->disconnected)
            {
                self.NetworkError("Couldn't relay RPC call '%s' because the player %d is not connected", name, int(targetIndex));
                return;
            }
            // The message is rebuilt with a relay bit of 0 and without the target index, so the
            // receiver handles it like a direct call. The stream now stands at the first argument,
            // and the unread bits are exactly the arguments.
            BitStream relayed;
            viewID.Write(relayed);
            relayed.WriteBits(&mode, 3);
            relayed.WriteBit(false);
            relayed.WriteUnreadBitsOf(stream);
            if (!SendScriptCall(self, name, relayed, target->address, NetworkClock::GetTimeMs()))
                self.NetworkError("Couldn't relay RPC call '%s'", name);
            return;
        }
    }

    NetworkView* view = self.FindView(viewID);
    if (view == nullptr)
    {
        self.NetworkError("Could't invoke RPC function '%s' because the networkView '%s' doesn't exist", name, viewID.GetString().c_str());
        return;
    }
    // Can only be checked once the view is known, as the group is the view's. A disabled group
    // stops the relaying and buffering below as well as the local run.
    if (!self.GetReceivingEnabled(call.sender, view->GetGroup()))
    {
        self.NetworkInfo("RPC %s is ignored since the group of the network view is disabled.", name);
        return;
    }
    const uint32_t argumentsStart = stream.GetReadOffset();
    const int target = mode & kModeTargetMask;
    // Calls for the server alone or for one player end here. The others are passed on with their
    // header unchanged; the receiving clients do not relay again, since this branch is for servers
    // only.
    if (self.m_PeerType == kServer && (target == kModeOthers || target == kModeAll))
    {
        self.NetworkLog("Relay RPC - name: %s - mode %d - sender %s", name, target, senderText.c_str());
        for (const NetworkPlayer& player : self.m_Players)
        {
            // The sender is left out even for mode 2, because its own RPC has already run the call
            // locally.
            if (player.disconnected || player.address == call.sender)
                continue;
            if (!SendScriptCall(self, name, stream, player.address, call.remoteTimestamp))
                self.NetworkError("Couldn't send RPC function '%s'\n", name);
        }
        // Stored under the client that made the call, so that this client can later remove it. A
        // buffered mode 4 never gets here, as its target is the server alone.
        if ((mode & kModeBuffered) != 0)
            self.BufferRPC(name, viewID, senderIndex, view->GetGroup(), stream);
    }
    NetworkMessageInfo info;
    info.timestamp = double(call.remoteTimestamp) / 1000.0;
    info.sender = senderIndex;
    info.viewID = viewID;
    // InvokeRPC starts at the read position, which has to be the first argument.
    stream.SetReadOffset(argumentsStart);
    InvokeRPC(*view, name, stream, info);
}

// The buffer --------------------------------------------------------------------------------------

void NetworkManager::BufferRPC(const char* name, const NetworkViewID& viewID, int sender, int group, const BitStream& parameters)
{
    BufferedRPC entry;
    entry.name = name;
    entry.viewID = viewID;
    entry.sender = sender;
    entry.group = group;
    // The bytes are copied, since the stream belongs to the caller. The bit count is kept beside
    // them because the last byte may be only partly used.
    entry.parameters.assign(parameters.GetData(), parameters.GetData() + parameters.GetNumberOfBytesUsed());
    entry.parameterBits = parameters.GetNumberOfBitsUsed();
    // Appending keeps the order of the calls, and SendRPCBuffer replays them in that order.
    // Repeated calls are not merged: each takes an entry of its own.
    m_RPCBuffer.push_back(std::move(entry));
    NetworkInfo("Added RPC '%s' to buffer.", name);
}

void NetworkManager::SendRPCBuffer(const NetworkPlayer& player)
{
    const uint64_t now = NetworkClock::GetTimeMs();
    for (const BufferedRPC& entry : m_RPCBuffer)
    {
        // The stored message still has its header, so the new player handles it like a live call.
        // The timestamp is the time of this sending, not of the original call.
        const BitStream parameters = BitStream::FromBits(entry.parameters.data(), entry.parameterBits);
        if (!SendScriptCall(*this, entry.name.c_str(), parameters, player.address, now))
            NetworkError("Couldn't send buffered RPCs to client");
    }
}

void NetworkManager::RemoveRPCs(int playerIndex, const NetworkViewID& viewID, uint32_t groupMask)
{
    // A client has no say over the buffer and only sends the request; ReceiveRemoveRPCs reads
    // these fields in the same order.
    if (m_PeerType == kClient)
    {
        BitStream message;
        message.Write(uint8_t(kNetworkRemoveRPCs));
        message.Write(int32_t(playerIndex));
        viewID.Write(message);
        message.Write(groupMask);
        if (SendMessageTo(message, kReliableOrdered, m_ServerAddress))
            NetworkInfo("Sent remove RPCs player command to server");
        else
            NetworkError("Failed to send remove RPCs command to network");
        return;
    }
    int removed = 0;
    for (auto entry = m_RPCBuffer.begin(); entry != m_RPCBuffer.end();)
    {
        // All three filters must match. An identifier of none stands for every view and a player
        // index of -1 for every player. The group is tested as a bit: mask 4 matches group 2, as 1
        // << 2 is 4. The & 31 keeps the shift within the width of the mask.
        const bool matches = (groupMask & (1u << (entry->group & 31))) != 0 && (viewID.IsNone() || entry->viewID == viewID) &&
                             (playerIndex == -1 || entry->sender == playerIndex);
        if (!matches)
        {
            ++entry;
            continue;
        }
        NetworkInfo("RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", entry->name.c_str(), entry->viewID.GetString().c_str(),
                    entry->sender, entry->group);
        // Erasing invalidates the iterator, so the loop goes on from the one returned; only kept
        // entries are stepped over.
        entry = m_RPCBuffer.erase(entry);
        ++removed;
    }
    NetworkInfo("%d RPC function were removed with RemoveRPC", removed);
}

void NetworkManager::ReceiveRemoveRPCs()
{
    NetworkPacket& packet = *m_Packet;
    const int senderIndex = GetPlayerIndexByAddress(packet.systemAddress);
    BitStream stream(packet.data, packet.length);
    // Skips the message number that RemoveRPCs wrote first.
    stream.IgnoreBytes(1);
    int32_t playerIndex = 0;
    uint32_t groupMask = 0;
    NetworkViewID viewID;
    // An unknown sender has to be refused here: its index of -1 would make RemoveRPCs match every
    // player's calls.
    if (m_PeerType != kServer || senderIndex == -1 || !stream.Read(playerIndex) || !viewID.Read(stream) || !stream.Read(groupMask))
    {
        NetworkError("Unhandled message %d from %s", int(kNetworkRemoveRPCs), packet.systemAddress.ToString().c_str());
        return;
    }
    // A client removes only the calls it sent itself.
    if (playerIndex != senderIndex)
        NetworkInfo("Player %d asked to remove the buffered calls of player %d; only its own are removed.", senderIndex, int(playerIndex));
    // The sender's index replaces the one it asked for: if player 3 sends -1 for everyone, only
    // the calls of player 3 are removed.
    RemoveRPCs(senderIndex, viewID, groupMask);
}
