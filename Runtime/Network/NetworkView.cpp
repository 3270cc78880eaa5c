/*
 * Keeps one observed component in step between peers and tells the manager's view index when a
 * view's identity changes. Sending goes from SendState, which sorts players into updates and first
 * states, through ComposeState to SerializeObserved; ReceiveState ends in the same
 * SerializeObserved with a reading packer, so one function fixes the value order for both
 * directions. In delta mode each side keeps a baseline and swaps the newly packed state into it,
 * and every state must be coded against the baseline its receiver holds. SendState and
 * ReceiveState need m_Manager, so the view must have been added to a manager first.
 */
#include "Runtime/Network/NetworkView.h"

#include <atomic>
#include <cmath>

#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkClock.h"
#include "External/Networking/NetworkPeer.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Network/ManagedBitStream.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkStatePacker.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// Tolerance handed to the packer with positions, velocities and scales. Rotations get ten times as
// much, animation weights and times a thousand times.
const float kPositionDelta = 0.00001f;
const float kRotationDelta = 0.0001f;
const float kAnimationDelta = 0.01f;

// The same four kinds that SerializeObserved handles, so a kind added there must be added here too
// or SendState refuses it. A null component gives false, because each cast of null is null.
bool IsSynchronisedKind(Component* observed)
{
    return dynamic_cast<Rigidbody*>(observed) != nullptr || dynamic_cast<Transform*>(observed) != nullptr ||
           dynamic_cast<Animation*>(observed) != nullptr || dynamic_cast<MonoBehaviour*>(observed) != nullptr;
}

// A script packs its own state: "OnSerializeNetworkView" gets a stream bound to the packer for
// this call and the message info. A script that cannot run it packs nothing.
void SerializeScript(MonoBehaviour& behaviour, NetworkStatePacker& packer, const NetworkMessageInfo& info)
{
    MonoObject* instance = behaviour.GetInstance();
    if (!behaviour.IsActive() || instance == nullptr)
        return;
    ScriptingMethod* method = behaviour.FindMethodByName("OnSerializeNetworkView");
    if (method == nullptr)
        return;
    MonoObject* stream = NewManagedBitStream(packer);
    if (stream == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.SetObject(instance);
    invocation.SetLogContext(&behaviour);
    invocation.AddObject(stream);
    // The invocation takes the address of this copy, which therefore has to live until Invoke has
    // returned.
    NetworkMessageInfo passed = info;
    invocation.AddValue(&passed);
    // An exception is logged with the script as context.
    MonoObject* exception = nullptr;
    invocation.Invoke(&exception);
    // The packer belongs to the caller and ends soon after this call, while the script may have
    // kept the stream object. Unbinding also runs after an exception, which Invoke hands back
    // through its argument.
    UnbindManagedBitStream(stream);
}
} // namespace

NetworkView::NetworkView(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    // Address 0 with port 0 stands for no owner; SetViewID and ResetNetworkState return to the
    // same value.
    m_OwnerAddress.binaryAddress = 0;
    m_OwnerAddress.port = 0;
}

namespace
{
// Relaxed ordering is enough here: the number only tells that something changed and publishes no
// other data. A reader compares it with the value it last saw, so only a difference matters, not
// the size of the step.
std::atomic<uint32_t> s_IdentityEpoch{0};
}

uint32_t NetworkView::GetIdentityEpoch()
{
    return s_IdentityEpoch.load(std::memory_order_relaxed);
}

void NetworkView::TouchIdentity()
{
    s_IdentityEpoch.fetch_add(1, std::memory_order_relaxed);
}

NetworkView::~NetworkView()
{
    // Both nodes lie inside this object, so they must leave their lists before its memory goes.
    // The epoch then moves so that an index built earlier is not used to reach the destroyed view.
    m_Node.RemoveFromList();
    m_AllNode.RemoveFromList();
    TouchIdentity();
}

IMPLEMENT_OBJECT_SERIALIZE(NetworkView)

template<class TransferFunction>
void NetworkView::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
    transfer.Transfer(m_Observed, "m_Observed");
    transfer.Transfer(m_ViewID, "m_ViewID");
    // Loading may have replaced m_ViewID. The epoch moves for every transfer, whatever its
    // direction, which costs at most a needless index rebuild.
    TouchIdentity();
}

void NetworkView::Reset()
{
    Behaviour::Reset();
    m_StateSynchronization = kReliableDeltaCompressed;
    GameObject* gameObject = GetGameObjectPtr();
    m_Observed = gameObject != nullptr ? static_cast<Component*>(GetComponent<Transform>(*gameObject)) : nullptr;
}

void NetworkView::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeAfterLoad(mode);
    // Loading can come before AddToManager has set m_Manager, so the current manager stands in.
    // Without one, the view joins no list and gets no level prefix here.
    NetworkManager* manager = m_Manager != nullptr ? m_Manager : GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    manager->AddToAllViews(*this);
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && ::IsActive(*gameObject))
        manager->AssignSceneViewID(*this);
    // This follows AssignSceneViewID so that an identifier assigned just above is stamped too. The
    // prefix is not part of the serialized identifier, so it has to be set again after each load
    // from disk. Allocated identifiers carry no prefix and are left as they are.
    if ((mode & kDidLoadFromDisk) != 0 && m_ViewID.IsScene())
    {
        m_ViewID.SetLevelPrefix(uint32_t(manager->GetLevelPrefix()));
        TouchIdentity();
    }
}

void NetworkView::AddToManager()
{
    // The manager is chosen once and kept, so a view that is removed and added again returns to
    // the same one.
    if (m_Manager == nullptr)
        m_Manager = GetNetworkManagerPtr();
    if (m_Manager != nullptr)
        m_Manager->AddNetworkView(*this, m_StateSynchronization != kNoStateSynch);
}

void NetworkView::RemoveFromManager()
{
    // Only the synchronised or unsynchronised list is left; the view stays in the list of all
    // views until it is destroyed. m_Manager is kept as well.
    m_Node.RemoveFromList();
    TouchIdentity();
}

void NetworkView::SetViewID(const NetworkViewID& id)
{
    NetworkManager* manager = m_Manager != nullptr ? m_Manager : GetNetworkManagerPtr();
    if (manager != nullptr)
    {
        manager->NetworkLog("Assigning a view ID: old view ID '%s', new view ID '%s'\n", m_ViewID.GetString().c_str(), id.GetString().c_str());
        // The owner is looked up from the new identifier, before it is stored. If it is this peer,
        // the peer's own address is taken; a server looks up another owner in its player table and
        // falls back to the unassigned address. A client that is not the owner leaves the address
        // at 0, even when the server owns the view.
        const int owner = manager->GetViewIDAllocator().FindOwner(id);
        m_OwnerAddress.binaryAddress = 0;
        m_OwnerAddress.port = 0;
        if (owner == manager->GetPlayerIndex())
            m_OwnerAddress = manager->GetPeer().GetInternalID();
        else if (manager->IsServer())
        {
            const NetworkPlayer* player = manager->GetPlayerEntryByIndex(owner);
            m_OwnerAddress = player != nullptr ? player->address : kUnassignedSystemAddress;
        }
        GrowScope(manager->GetScopeSlotCount());
    }
    m_ViewID = id;
    TouchIdentity();
}

Component* NetworkView::GetObserved() const
{
    return m_Observed.Get();
}

void NetworkView::SetObserved(Component* component)
{
    m_Observed = component;
}

void NetworkView::SetGroup(int group)
{
    // The group is tested as one bit of a player's send mask, hence the limit of 32. A refused
    // value leaves the old group in place.
    if (group < 0 || group >= 32)
    {
        ErrorString("Groups must be between 0 and 31.");
        return;
    }
    m_Group = group;
}

void NetworkView::GrowScope(size_t slots)
{
    // The sets only grow, and existing entries keep their values. Going from 2 to 5 slots makes
    // slots 2, 3 and 4 in scope with no initial state sent, so such a player starts with a full
    // state.
    if (m_Scope.size() < slots)
        m_Scope.resize(slots, true);
    if (m_InitialStateSent.size() < slots)
        m_InitialStateSent.resize(slots, false);
}

void NetworkView::ResetScopeSlot(size_t slot)
{
    // The previous user of the slot may have been put out of scope or already been sent its
    // initial state; neither may carry over to the next player.
    GrowScope(slot + 1);
    m_Scope[slot] = true;
    m_InitialStateSent[slot] = false;
}

bool NetworkView::IsInScope(int scopeSlot) const
{
    // A player without a slot, or with one this view has not sized for yet, counts as in scope.
    // This agrees with the value GrowScope gives new slots.
    return scopeSlot < 0 || size_t(scopeSlot) >= m_Scope.size() || m_Scope[size_t(scopeSlot)];
}

bool NetworkView::SetScope(int playerIndex, bool relevant)
{
    NetworkManager* manager = m_Manager != nullptr ? m_Manager : GetNetworkManagerPtr();
    const NetworkPlayer* player = manager != nullptr ? manager->GetPlayerEntryByIndex(playerIndex) : nullptr;
    // A player can be in the table and still have no scope slot (-1); it is refused too, since
    // there is no entry to store the answer in.
    if (player == nullptr || player->scopeSlot == -1)
    {
        ErrorString(Format("Player index %d not found when setting scope in network view %s", playerIndex, m_ViewID.GetString().c_str()).c_str());
        return false;
    }
    const size_t slot = size_t(player->scopeSlot);
    // Taken before GrowScope, which would make the comparison false every time; it only selects
    // the log text.
    const bool grew = slot >= m_Scope.size();
    GrowScope(slot + 1);
    m_Scope[slot] = relevant;
    manager->NetworkInfo(grew ? "New scope index %d is now %s scope for %s" : "Scope index %d is now %s scope for %s", int(slot),
                         relevant ? "in" : "out of", m_ViewID.GetString().c_str());
    return true;
}

void NetworkView::ResetNetworkState()
{
    // GrowScope refills the emptied set with false, so the next send to any player is an initial
    // state. The scope choices in m_Scope are kept.
    m_InitialStateSent.clear();
    m_OwnerAddress.binaryAddress = 0;
    m_OwnerAddress.port = 0;
}

bool NetworkView::SerializeObserved(NetworkStatePacker& packer, const NetworkMessageInfo& info)
{
    Component* observed = GetObserved();
    if (Rigidbody* body = dynamic_cast<Rigidbody*>(observed))
    {
        // The current values are loaded first in both directions: a writing packer takes them, a
        // reading one works on the same variables, which are then applied. The calls carry no
        // field names, so their order and types are the format and must match on both peers.
        Vector3f position = body->GetPosition();
        Quaternionf rotation = body->GetRotation();
        Vector3f velocity = body->GetVelocity();
        Vector3f angular = body->GetAngularVelocity();
        packer.Serialize(position, kPositionDelta);
        packer.Serialize(rotation, kRotationDelta);
        packer.Serialize(velocity, kPositionDelta);
        packer.Serialize(angular, kPositionDelta);
        if (packer.IsReading())
        {
            body->SetPosition(position);
            body->SetRotation(rotation);
            body->SetVelocity(velocity);
            body->SetAngularVelocity(angular);
        }
        return true;
    }
    if (Transform* transform = dynamic_cast<Transform*>(observed))
    {
        Vector3f position = transform->GetLocalPosition();
        Quaternionf rotation = transform->GetLocalRotation();
        Vector3f scale = transform->GetLocalScale();
        packer.Serialize(position, kPositionDelta);
        packer.Serialize(rotation, kRotationDelta);
        packer.Serialize(scale, kPositionDelta);
        if (packer.IsReading())
        {
            // The received rotation is brought back to unit length: (0, 0, 0, 2) has length 2 and
            // becomes (0, 0, 0, 1). A length under 0.00001 would make the division meaningless, so
            // identity is used instead.
            const float length = Magnitude(rotation);
            rotation = length < 0.00001f ? Quaternionf(0, 0, 0, 1) : rotation / length;
            transform->SetLocalTRS(position, rotation, scale);
        }
        return true;
    }
    if (Animation* animation = dynamic_cast<Animation*>(observed))
    {
        // Every state, built first when missing: enabled, weight, time.
        animation->BuildAnimationStates();
        // Neither a count nor a state name is packed here, so both peers need the same states in
        // the same order for the values to reach the right ones.
        for (AnimationState* animationState : animation->GetStates())
        {
            bool enabled = animationState->GetEnabled();
            float weight = animationState->GetWeight();
            float time = float(animationState->GetTime());
            packer.Serialize(enabled);
            packer.Serialize(weight, kAnimationDelta);
            packer.Serialize(time, kAnimationDelta);
            if (packer.IsReading())
            {
                animationState->SetEnabled(enabled);
                animationState->SetTime(time);
                animationState->SetWeight(weight);
            }
        }
        return true;
    }
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(observed))
    {
        // The answer is true even when the script packs nothing, because the kind itself is
        // supported.
        SerializeScript(*behaviour, packer, info);
        return true;
    }
    return false;
}

void NetworkView::ComposeState(BitStream& stream, uint8_t messageID, const std::vector<uint8_t>* previous, std::vector<uint8_t>* next,
                               bool& changed, bool& supported)
{
    // The caller passes the manager's shared stream, so composing wipes the message before it;
    // that one must have been sent by then.
    stream.Reset();
    stream.Write(uint8_t(kIDTimestamp));
    stream.Write(NetworkClock::GetTimeMs());
    stream.Write(messageID);
    m_ViewID.Write(stream);
    NetworkStatePacker packer(stream, previous, next, false);
    NetworkMessageInfo info;
    // No message has arrived while sending, so time and sender are both -1.
    info.timestamp = -1.0;
    info.sender = -1;
    info.viewID = m_ViewID;
    supported = SerializeObserved(packer, info);
    changed = packer.HasChanged();
}

void NetworkView::SendState(const SystemAddress& target, bool broadcast)
{
    NetworkManager& manager = *m_Manager;
    Component* observed = GetObserved();
    // This return comes before any player is marked below, so a view whose observed component is
    // set later still begins with an initial state.
    if (observed == nullptr || !IsSynchronisedKind(observed))
    {
        if (observed != nullptr)
            ErrorString(Format("Network View synchronization of  %s is not supported. Pack the state manually from a script.",
                               ObjectClassName(observed).c_str()).c_str());
        return;
    }
    std::vector<const NetworkPlayer*>& updates = m_UpdateTargets;
    std::vector<const NetworkPlayer*>& initials = m_InitialTargets;
    updates.clear();
    initials.clear();
    for (const NetworkPlayer& player : manager.GetPlayers())
    {
        // A broadcast treats the target as the one to leave out. With players A, B and C and
        // target A, a broadcast reaches B and C, and a direct send reaches A only.
        const bool addressed = broadcast ? player.address != target : player.address == target;
        if (!addressed || (manager.IsServer() && !GroupBitIsSet(player.sendMask, m_Group)) || !IsInScope(player.scopeSlot))
            continue;
        // A player without a slot (-1) shares entry 0, so the index never goes negative.
        const size_t slot = size_t(std::max(player.scopeSlot, 0));
        GrowScope(slot + 1);
        if (m_InitialStateSent[slot])
            updates.push_back(&player);
        else
        {
            initials.push_back(&player);
            m_InitialStateSent[slot] = true;
        }
    }
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    BitStream& stream = manager.GetStateStream();
    bool changed = false;
    bool supported = false;
    // Updates go before initial states because all players share m_SendBaseline. They must be
    // coded against the state earlier receivers hold, which the initial pass below replaces.
    if (!updates.empty())
    {
        ComposeState(stream, kNetworkStateUpdate, delta ? &m_SendBaseline : nullptr, delta ? &m_NextState : nullptr, changed, supported);
        // An unchanged state is skipped only in delta mode; the unreliable mode sends on every
        // pass, so a lost packet is made good by the next.
        if (changed || !delta)
        {
            for (const NetworkPlayer* player : updates)
                if (!manager.SendMessageTo(stream, delta ? kReliableOrdered : kUnreliableSequenced, player->address))
                    manager.NetworkError("Failed to send state update");
            if (manager.GetDebugLevel() >= 2)
                manager.NetworkLog("Sending generic state update, broadcast %s, view ID '%s'\n", broadcast ? "on" : "off",
                                   m_ViewID.GetString().c_str());
            // The baseline moves only together with a sent update. Moving it for a skipped one
            // would put it ahead of what the receivers have.
            if (delta)
                m_SendBaseline.swap(m_NextState);
        }
    }
    if (!initials.empty())
    {
        // The empty previous state matches the baseline a receiver clears on an initial message,
        // so both ends start from the same point. Delivery is reliable in either mode.
        const std::vector<uint8_t> empty;
        ComposeState(stream, kNetworkInitialState, delta ? &empty : nullptr, delta ? &m_NextState : nullptr, changed, supported);
        for (const NetworkPlayer* player : initials)
            if (!manager.SendMessageTo(stream, kReliableOrdered, player->address))
                manager.NetworkError("Failed to send initial update");
        if (manager.GetDebugLevel() >= 2)
            manager.NetworkLog("Sending generic initial state update, broadcast %s, view ID '%s'\n", broadcast ? "on" : "off",
                               m_ViewID.GetString().c_str());
        if (delta)
            m_SendBaseline.swap(m_NextState);
    }
}

void NetworkView::ReceiveState(BitStream& stream, uint8_t messageID, const SystemAddress& sender, double timestamp)
{
    NetworkManager& manager = *m_Manager;
    // Clearing the baseline lets a repeated initial state start over, whatever was received
    // before.
    if (messageID == kNetworkInitialState)
    {
        m_InitialStateReceived = true;
        m_ReceiveBaseline.clear();
    }
    else if (m_StateSynchronization == kReliableDeltaCompressed && !m_InitialStateReceived)
    {
        // A delta has no meaning without the state it builds on. The unreliable mode uses no
        // baseline and so accepts updates without an initial state.
        manager.NetworkError("Received state update for view ID %s but no initial state has ever been sent. Ignoring message.\n",
                             m_ViewID.GetString().c_str());
        return;
    }
    Component* observed = GetObserved();
    if (observed == nullptr)
    {
        manager.NetworkError("Receiving state for an object whose network view exists but the observed object no longer exists");
        return;
    }
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    NetworkStatePacker packer(stream, delta ? &m_ReceiveBaseline : nullptr, delta ? &m_NextState : nullptr, true);
    NetworkMessageInfo info;
    info.timestamp = timestamp;
    info.sender = manager.GetPlayerIndexByAddress(sender);
    info.viewID = m_ViewID;
    if (!SerializeObserved(packer, info))
    {
        manager.NetworkError("Network View synchronization error. Received packet but the observed class is not supported as a synchronization type");
        return;
    }
    if (manager.GetDebugLevel() >= 2)
        manager.NetworkLog("Received state update for view ID %s\n", m_ViewID.GetString().c_str());
    // The state just read becomes the base for the next delta, mirroring the swap in SendState.
    // The early returns above leave the baseline as it was.
    if (delta)
        m_ReceiveBaseline.swap(m_NextState);
}

void RegisterNetworkViewClassID()
{
    RegisterClassCallbacks(kClassNetworkView, [] { RegisterEngineClass<NetworkView>(); }, nullptr, nullptr, nullptr);
}
