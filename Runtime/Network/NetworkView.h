#pragma once

// The behaviour that makes a game object take part in networking: a view identifier, a group, an
// owner and an observed component whose state it keeps in sync at the network manager's send rate
// (a rigidbody's, a transform's or a legacy animation's states; other kinds are refused with a
// message). Each view joins the
// network manager it was added with: the synchronised list while its mode is not off, else the
// unsynchronised one (a change of mode moves it when it is next added), and the list of all views
// from its load on. Per player it keeps whether the player is in scope and whether the player has
// had the initial state, indexed by the players' scope slots. Main thread only.

#include <cstdint>
#include <vector>

#include "External/Networking/NetworkTypes.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Utilities/LinkedList.h"

class BitStream;
class NetworkManager;
class NetworkStatePacker;
struct NetworkPlayer;

class NetworkView : public Behaviour
{
public:
    static constexpr int kClassID = kClassNetworkView;

    enum StateSynchronization
    {
        kNoStateSynch = 0,
        kReliableDeltaCompressed = 1,
        kUnreliable = 2,
    };

    NetworkView(MemoryLabel label, ObjectCreationMode mode);
    ~NetworkView() override;
    int GetClassID() const override { return kClassID; }
    // Joins the all-views list; an active view gets or validates its scene identifier; a load from
    // a level stamps the level prefix into a scene identifier.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The observed component becomes the game object's transform.
    void Reset() override;
    // The behaviour part, m_StateSynchronization, m_Observed, m_ViewID.
    DECLARE_OBJECT_SERIALIZE()

    void AddToManager() override;
    void RemoveFromManager() override;

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    // Counts every change of a view's identifier and of the managers' view lists, so that a
    // manager's index of views by identifier knows when it is stale.
    static uint32_t GetIdentityEpoch();
    static void TouchIdentity();
    // Stores the identifier after taking its owner's address and sizing the scope to the players.
    void SetViewID(const NetworkViewID& id);
    Component* GetObserved() const;
    void SetObserved(Component* component);
    int GetStateSynchronization() const { return m_StateSynchronization; }
    void SetStateSynchronization(int mode) { m_StateSynchronization = mode; }
    int GetGroup() const { return m_Group; }
    // 0 .. 31; others are refused with a message.
    void SetGroup(int group);
    // In or out of scope for the player; false (logged) for a player not in the table.
    bool SetScope(int playerIndex, bool relevant);
    bool IsInScope(int scopeSlot) const;
    const SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    NetworkManager* GetManager() const { return m_Manager; }

    // Remote procedure calls (RemoteProcedureCalls.cpp): the method of that name on the game
    // object's scripts, with the managed arguments. A mode of RPCMode (3, one player, is RPC_Target's).
    void RPC(const char* name, int mode, MonoArray* arguments);
    // To one player: directly when it is in the table, else a client asks the server to relay.
    void RPC_Target(const char* name, int targetIndex, MonoArray* arguments);

    // State synchronisation (the network manager's send pass and dispatch).
    void SendState(const SystemAddress& target, bool broadcast);
    // A message 127 or 128 from the sender, the stream at its start.
    void ReceiveState(BitStream& stream, uint8_t messageID, const SystemAddress& sender, double timestamp);
    // The scope sets grow to `slots` slots, new ones in scope.
    void GrowScope(size_t slots);
    // A reused slot: not yet initialised, in scope.
    void ResetScopeSlot(size_t slot);
    // On disconnection: no initial state sent, no owner.
    void ResetNetworkState();

private:
    friend class NetworkManager;
    // The observed component's values through the packer, applied to it when reading; false for a
    // kind that has none.
    bool SerializeObserved(NetworkStatePacker& packer, const NetworkMessageInfo& info);
    // The manager to send a call through; null (logged) without a connection or with the view's
    // group disabled.
    NetworkManager* ManagerForRPC(const char* name) const;
    void ComposeState(BitStream& stream, uint8_t messageID, const std::vector<uint8_t>* previous, std::vector<uint8_t>* next, bool& changed,
                      bool& supported);

    int m_StateSynchronization = kReliableDeltaCompressed;
    PPtr<Component> m_Observed;
    NetworkViewID m_ViewID;
    int m_Group = 0;
    SystemAddress m_OwnerAddress;
    std::vector<uint8_t> m_SendBaseline;
    std::vector<uint8_t> m_ReceiveBaseline;
    // The delta-coded state being composed or read, swapped with its baseline when that takes it,
    // so that both keep their storage from pass to pass (main thread).
    std::vector<uint8_t> m_NextState;
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_Scope;
    // SendState's players of one send, kept so that their storage lasts from pass to pass; read
    // only within that send (main thread).
    std::vector<const NetworkPlayer*> m_UpdateTargets;
    std::vector<const NetworkPlayer*> m_InitialTargets;
    bool m_InitialStateReceived = false;
    NetworkManager* m_Manager = nullptr;      // the manager whose lists hold the view
    ListNode<NetworkView> m_Node{this};       // the synchronised or unsynchronised list
    ListNode<NetworkView> m_AllNode{this};    // the list of all views
};

void RegisterNetworkViewClassID();
