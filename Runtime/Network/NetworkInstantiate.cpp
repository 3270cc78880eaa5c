/*
 * Makes and destroys prefab instances on the peers of a network session. NetworkInstantiate packs
 * a prefab's identifier, placement and freshly allocated view identifiers into one message, hands
 * it to PerformRPC, and then builds its own copy by reading that same message back through
 * InstantiateFromStream, which RPCNetworkInstantiate also uses on receipt. Prefabs have to be
 * registered beforehand, since the sender looks up the identifier by object and the receiver looks
 * up the object by identifier. View identifiers are matched to views by position, so both ends
 * depend on CollectViews walking the hierarchy in the same order. A server also relays what a
 * client sends, after checking that the client owns the views concerned.
 */
#include <string>
#include <vector>

#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkClock.h"
#include "External/Networking/NetworkPeer.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/ObjectClone.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Network/NetworkInstantiateParameters.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

// The call's parameters: the first view identifier and the mode (6, all and buffered), then
// NetworkInstantiateParameters.

namespace
{
// Written and read as three bits, so a value above 7 would not survive the trip.
const uint8_t kInstantiateMode = 6;
const uint8_t kWholeGameObject = NetworkInstantiateParameters::kWholeGameObject;

// The network views of the hierarchy, depth first: a game object's own in component order, then
// its transform's children in order.
void CollectViews(GameObject& gameObject, std::vector<NetworkView*>& views)
{
    // The position in the list is what ties a view to its identifier: with view A on the root and
    // B on a child the list is A, B, and the second identifier goes to B. Changing the order on
    // one peer alone would swap identifiers between views.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (auto* view = dynamic_cast<NetworkView*>(gameObject.GetComponentAtIndex(i)))
            views.push_back(view);
    if (Transform* transform = GetComponent<Transform>(gameObject))
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (Transform* child = transform->GetChild(i); child != nullptr && child->GetGameObjectPtr() != nullptr)
                CollectViews(*child->GetGameObjectPtr(), views);
}

// "OnNetworkInstantiate" on every script of the hierarchy, in the same order.
void SendNetworkInstantiate(GameObject& gameObject, const NetworkMessageInfo& info)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        auto* behaviour = dynamic_cast<MonoBehaviour*>(gameObject.GetComponentAtIndex(i));
        if (behaviour == nullptr)
            continue;
        // A behaviour without a script instance has nothing to call; it is logged and skipped so
        // that the remaining components and the children still get the message.
        if (behaviour->GetInstance() == nullptr)
        {
            ErrorStringObject(Format("Network instantiated object, %s, has a missing script component attached", gameObject.GetName()).c_str(),
                              gameObject.GetInstanceID());
            continue;
        }
        if (ScriptingMethod* method = behaviour->FindMethodByName("OnNetworkInstantiate"))
        {
            ScriptingInvocation invocation(method);
            invocation.SetObject(behaviour->GetInstance());
            invocation.SetLogContext(behaviour);
            // Each script is handed a copy of its own, so a change made through the passed pointer
            // does not reach the next script.
            NetworkMessageInfo passed = info;
            invocation.AddValue(&passed);
            MonoObject* exception = nullptr;
            invocation.Invoke(&exception);
        }
    }
    if (Transform* transform = GetComponent<Transform>(gameObject))
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (Transform* child = transform->GetChild(i); child != nullptr && child->GetGameObjectPtr() != nullptr)
                SendNetworkInstantiate(*child->GetGameObjectPtr(), info);
}

} // namespace

// Fills both directions of the lookup: identifier to prefab for building an instance, instance ID
// to identifier for sending one. Registering an identifier again replaces the prefab it leads to.
void NetworkManager::RegisterNetworkPrefab(const NetworkAssetGUID& guid, GameObject& prefab)
{
    m_AssetToPrefab[guid] = PPtr<GameObject>(&prefab);
    m_PrefabToAsset[prefab.GetInstanceID()] = guid;
}

// Returns the same kind of object as it was given: the cloned game object for a game object, or
// the matching component of the clone for a component. Null comes back when not connected, when
// the prefab is not registered, or when the local instantiation fails.
Object* NetworkManager::NetworkInstantiate(Object* prefab, const Vector3f& position, const Quaternionf& rotation, int group)
{
    if (m_PeerType == kDisconnected)
    {
        NetworkError("Failed Network.Instantiate because we are not connected.");
        return nullptr;
    }
    GameObject* gameObject = dynamic_cast<GameObject*>(prefab);
    uint8_t componentIndex = kWholeGameObject;
    if (gameObject == nullptr)
    {
        auto* component = dynamic_cast<Component*>(prefab);
        gameObject = component != nullptr ? component->GetGameObjectPtr() : nullptr;
        if (gameObject == nullptr)
        {
            NetworkError("The prefab '%s' reference must be a component or game object.", prefab != nullptr ? prefab->GetName() : "");
            return nullptr;
        }
        // The component is sent as its place on the game object, because a pointer means nothing
        // to another peer. Passing the third component gives index 2, and the receiver picks index
        // 2 of its own prefab.
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (gameObject->GetComponentAtIndex(i) == component)
                componentIndex = uint8_t(i);
    }
    // The lookup goes by instance ID, so the object has to be the very one given to
    // RegisterNetworkPrefab.
    const auto asset = m_PrefabToAsset.find(gameObject->GetInstanceID());
    if (asset == m_PrefabToAsset.end())
    {
        NetworkError("The object %s must be a prefab in the project view.", gameObject->GetName());
        return nullptr;
    }
    // The views are counted on the prefab, before a clone exists, because the message must already
    // carry one identifier for each of them.
    std::vector<NetworkView*> views;
    CollectViews(*gameObject, views);
    std::vector<NetworkViewID> ids;
    for (size_t i = 0; i < views.size(); ++i)
        ids.push_back(AllocateViewID());

    // The layout is first identifier, mode, then the fields, and RPCNetworkInstantiate reads it in
    // that order. A prefab without views still writes a default identifier in front, which keeps
    // the layout the same.
    BitStream parameters;
    (ids.empty() ? NetworkViewID() : ids[0]).Write(parameters);
    parameters.WriteBits(&kInstantiateMode, 3);
    // Remembered so that the local read below can jump over the identifier and the mode.
    const uint32_t fieldsStart = parameters.GetNumberOfBitsUsed();
    NetworkInstantiateParameters fields;
    fields.group = group;
    fields.guid = asset->second;
    fields.componentIndex = componentIndex;
    fields.position = position;
    fields.rotation = rotation;
    fields.viewIDs = ids;
    fields.Write(parameters);
    // Issued before the local clone is made, so whatever the clone's scripts send while waking or
    // in "OnNetworkInstantiate" is issued after it.
    PerformRPC("__RPCNetworkInstantiate", kInstantiateMode, parameters, group);

    // ReadGroup is called for its effect on the read position: InstantiateFromStream expects the
    // stream to stand just behind the group.
    parameters.SetReadOffset(fieldsStart);
    fields.ReadGroup(parameters);
    // The clock's milliseconds become seconds, so 2500 gives 2.5. The -1 turns the ownership check
    // off for this peer's own call.
    return InstantiateFromStream(parameters, GetPlayerIndexByAddress(m_Peer->GetInternalID()), double(NetworkClock::GetTimeMs()) / 1000.0, -1);
}

// The stream must be positioned directly after the group. A requiredOwner of 0 or more demands
// that each view identifier belongs to that player; a negative one skips the check. Null means
// that no clone was made, while a mismatch in the number of views is logged and still returns the
// clone.
Object* NetworkManager::InstantiateFromStream(BitStream& stream, int senderIndex, double timestamp, int requiredOwner)
{
    NetworkInstantiateParameters fields;
    if (!fields.ReadAfterGroup(stream))
    {
        NetworkError("Network.Instantiate received malformed parameters.");
        return nullptr;
    }
    // Checked before anything is cloned, so a refusal leaves no object behind. With requiredOwner
    // 2, a list whose owners are 2 and 3 is refused as a whole.
    if (requiredOwner >= 0)
        for (const NetworkViewID& id : fields.viewIDs)
            if (m_NetworkViewIDAllocator.FindOwner(id) != requiredOwner)
            {
                NetworkError("Network.Instantiate from player %d was refused: view ID %s is not that player's.", requiredOwner, id.GetString().c_str());
                return nullptr;
            }
    const auto entry = m_AssetToPrefab.find(fields.guid);
    if (entry == m_AssetToPrefab.end())
    {
        NetworkError("Network.Instantiate on the receiving client failed because the asset couldn't be found in the project");
        return nullptr;
    }
    // A registered entry can still yield null, as the map holds a PPtr that is resolved here.
    GameObject* prefab = entry->second.Get();
    if (prefab == nullptr)
    {
        NetworkError("Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    Object* source = prefab;
    const uint8_t componentIndex = fields.componentIndex;
    if (componentIndex != kWholeGameObject)
    {
        // The index arrives from the sender and has to be checked against the local prefab: with
        // four components 0 to 3 pass and 4 is refused.
        if (componentIndex >= prefab->GetComponentCount())
        {
            NetworkError("Network.Instantiate component index is out of bounds.");
            return nullptr;
        }
        source = prefab->GetComponentAtIndex(componentIndex);
    }
    TempRemapTable table(kMemBaseObjectTemp);
    Object* clone = CloneObjectPlaced(*source, fields.position, fields.rotation, table);
    if (clone == nullptr)
        return nullptr;
    GameObject* cloneObject = dynamic_cast<GameObject*>(clone);
    // The source was either the prefab or one of its components, so a clone that is not a game
    // object can be cast to Component without a check.
    if (cloneObject == nullptr)
        cloneObject = static_cast<Component*>(clone)->GetGameObjectPtr();
    std::vector<NetworkView*> views;
    CollectViews(*cloneObject, views);
    // The clone's views belong to this manager; they take the identifiers once woken (waking gives
    // an active view a scene identifier).
    for (NetworkView* view : views)
        view->m_Manager = this;
    AwakeClonedObjects(table);
    // A mismatch does not stop the call. With three views and two identifiers, the first two views
    // are assigned and the third keeps what waking gave it.
    if (views.size() != fields.viewIDs.size())
        NetworkError("Network.Instantiate received non-matching number of view id's as contained in prefab");
    for (size_t i = 0; i < views.size() && i < fields.viewIDs.size(); ++i)
        views[i]->SetViewID(fields.viewIDs[i]);
    NetworkMessageInfo info;
    info.timestamp = timestamp;
    info.sender = senderIndex;
    // Comes last so that the scripts find the clone awake and its views already carrying their
    // network identifiers.
    SendNetworkInstantiate(*cloneObject, info);
    return clone;
}

// Runs when another peer's instantiate call arrives. It reads the header, builds the object
// locally, and on a server passes the message on to the other players and buffers it.
void NetworkManager::RPCNetworkInstantiate(RPCParameters& call)
{
    NetworkManager& self = *static_cast<NetworkManager*>(call.user);
    const int senderIndex = self.GetPlayerIndexByAddress(call.sender);
    if (!self.IsSessionPeer(call.sender, senderIndex))
    {
        self.NetworkError("Network.Instantiate from %s is ignored: the sender is not a peer of this session.", call.sender.ToString().c_str());
        return;
    }
    BitStream stream = BitStream::FromBits(call.input, call.numberOfBitsOfData);
    NetworkViewID firstID;
    uint8_t mode = 0;
    NetworkInstantiateParameters header;
    // The reads stop at the first failure. ReadGroup has to be the last of them, since it leaves
    // the stream where InstantiateFromStream takes over.
    if (!firstID.Read(stream) || !stream.ReadBits(&mode, 3) || !header.ReadGroup(stream))
    {
        self.NetworkError("Network.Instantiate received malformed parameters.");
        return;
    }
    const int group = header.group;
    // On a server this return also keeps the call from being relayed and buffered, since both
    // happen further down.
    if (!self.GetReceivingEnabled(call.sender, group))
    {
        self.NetworkInfo("Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    // A server makes, relays and keeps only what the sender's own identifiers name.
    const int requiredOwner = self.m_PeerType == kServer ? senderIndex : -1;
    // requiredOwner is negative on a client, so the early return concerns a server: what it could
    // not or would not build itself is neither relayed nor buffered.
    if (self.InstantiateFromStream(stream, senderIndex, double(call.remoteTimestamp) / 1000.0, requiredOwner) == nullptr && requiredOwner >= 0)
        return;
    if (self.m_PeerType != kServer)
        return;
    // Reading has moved the offset to the fields; the relay starts again from the first
    // identifier.
    stream.SetReadOffset(0);
    for (const NetworkPlayer& player : self.m_Players)
    {
        // The sender is left out because NetworkInstantiate has already made its own copy there.
        if (player.disconnected || player.address == call.sender)
            continue;
        if (!self.SendCallTo("__RPCNetworkInstantiate", &stream, player.address, &call.remoteTimestamp))
            self.NetworkError("Couldn't send RPC function '%s'\n", "__RPCNetworkInstantiate");
    }
    self.BufferRPC("__RPCNetworkInstantiate", firstID, senderIndex, group, stream);
}

// Destroys the local object first and then tells the others: a client tells the server, which
// relays, and a server tells the players itself. viewID is written to the message after the object
// is gone, so the reference must not point into the view being destroyed.
void NetworkManager::NetworkDestroy(const NetworkViewID& viewID)
{
    NetworkInfo("Destroying object with view ID '%s'", viewID.GetString().c_str());
    NetworkView* view = FindView(viewID);
    if (view == nullptr)
    {
        NetworkError("Couldn't destroy object because the associate network view was not found");
        return;
    }
    // Read now because the view goes away with its game object, and the group is still needed for
    // sending.
    const int group = view->GetGroup();
    if (GameObject* gameObject = view->GetGameObjectPtr())
        DestroyObjectChecked(gameObject);
    BitStream parameters;
    viewID.Write(parameters);
    if (m_PeerType == kClient)
    {
        if (const NetworkPlayer* server = GetPlayerEntryByIndex(0))
            PerformRPCSpecificTarget("__RPCNetworkDestroy", *server, parameters, group);
    }
    else if (m_PeerType == kServer)
    {
        // The send is the last operand, so it is attempted just for connected players whose mask
        // includes the group. A failed send is logged and the loop goes on to the next player.
        for (const NetworkPlayer& player : m_Players)
            if (!player.disconnected && GroupBitIsSet(player.sendMask, group) &&
                !SendCallTo("__RPCNetworkDestroy", &parameters, player.address, nullptr))
                NetworkError("Couldn't send RPC function '%s'\n", "__RPCNetworkDestroy");
    }
}

// Handles another peer's destroy call. A client carries out what a session peer sends without an
// ownership check, while a server first compares the view's owner with the sender.
void NetworkManager::RPCNetworkDestroy(RPCParameters& call)
{
    NetworkManager& self = *static_cast<NetworkManager*>(call.user);
    const int senderIndex = self.GetPlayerIndexByAddress(call.sender);
    if (!self.IsSessionPeer(call.sender, senderIndex))
    {
        self.NetworkError("Network.Destroy from %s is ignored: the sender is not a peer of this session.", call.sender.ToString().c_str());
        return;
    }
    BitStream stream = BitStream::FromBits(call.input, call.numberOfBitsOfData);
    NetworkViewID viewID;
    if (!viewID.Read(stream))
    {
        self.NetworkError("Network.Destroy received malformed parameters.");
        return;
    }
    self.NetworkLog("Network destroying view ID '%s'", viewID.GetString().c_str());
    NetworkView* view = self.FindView(viewID);
    if (view == nullptr)
    {
        self.NetworkError("Couldn't perform remote Network.Destroy because the network view '%s' could not be located.", viewID.GetString().c_str());
        return;
    }
    // A server destroys and relays only the sender's own views.
    if (self.m_PeerType == kServer && self.m_NetworkViewIDAllocator.FindOwner(viewID) != senderIndex)
    {
        self.NetworkError("Network.Destroy from player %d was refused: view ID %s is not that player's.", senderIndex, viewID.GetString().c_str());
        return;
    }
    // Taken before the destruction for the same reason as in NetworkDestroy: the relay below
    // filters by it.
    const int group = view->GetGroup();
    if (GameObject* gameObject = view->GetGameObjectPtr())
        DestroyObjectChecked(gameObject);
    if (self.m_PeerType != kServer)
        return;
    stream.SetReadOffset(0);
    for (const NetworkPlayer& player : self.m_Players)
        if (!player.disconnected && player.address != call.sender && GroupBitIsSet(player.sendMask, group) &&
            !self.SendCallTo("__RPCNetworkDestroy", &stream, player.address, nullptr))
            self.NetworkError("Couldn't send RPC function '%s'\n", "__RPCNetworkDestroy");
}

// A client may pass just its own index, while a server may clean up after whichever player it
// names. Each view found goes through NetworkDestroy, so the other peers are told as well.
void NetworkManager::DestroyPlayerObjects(int playerIndex)
{
    if (m_PeerType == kClient && playerIndex != m_PlayerIndex)
    {
        NetworkError("A client can only destroy his own player objects, %d is a remote player", playerIndex);
        return;
    }
    NetworkInfo("Destroying objects belonging to player %d", playerIndex);
    // The identifiers first: destroying a view takes it out of the lists being walked.
    std::vector<NetworkViewID> owned;
    // Both lists are walked because a player's views can be in either one, and ownership is
    // derived from the identifier, not stored on the view.
    for (const List<NetworkView>* list : {&m_Sources, &m_NonSyncSources})
        for (NetworkView* view : *list)
            if (m_NetworkViewIDAllocator.FindOwner(view->GetViewID()) == playerIndex)
                owned.push_back(view->GetViewID());
    for (const NetworkViewID& id : owned)
        NetworkDestroy(id);
    if (owned.empty())
        NetworkInfo("No objects for the given player ID were deleted %d", playerIndex);
}
