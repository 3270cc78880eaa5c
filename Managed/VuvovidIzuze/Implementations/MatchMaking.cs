using System;
using System.Collections.Generic;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.Implementations
{
// Lobbies and favourite game servers: searches with filters, creating, joining and leaving lobbies,
// their data and members' data, lobby chat, a lobby's game server and its owner. Searches, creation
// and joining are answered only by their reports.
public class MatchMaking : SteamService
{
    // The size of each of the key and value buffers of GetLobbyDataByIndex.
    public const int LobbyDataTextSize = 255;

    private Queue<FavoritesListChanged> favoritesListChangedQueue = new Queue<FavoritesListChanged>();
    private Queue<LobbyInvite> lobbyInviteQueue = new Queue<LobbyInvite>();
    private Queue<Result<LobbyEnter>> lobbyEnterQueue = new Queue<Result<LobbyEnter>>();
    private Queue<LobbyDataUpdate> lobbyDataUpdateQueue = new Queue<LobbyDataUpdate>();
    private Queue<LobbyChatUpdate> lobbyChatUpdateQueue = new Queue<LobbyChatUpdate>();
    private Queue<LobbyChatMsg> lobbyChatMsgQueue = new Queue<LobbyChatMsg>();
    private Queue<LobbyGameCreated> lobbyGameCreatedQueue = new Queue<LobbyGameCreated>();
    private Queue<Result<LobbyMatchList>> lobbyMatchListQueue = new Queue<Result<LobbyMatchList>>();
    private Queue<LobbyKicked> lobbyKickedQueue = new Queue<LobbyKicked>();
    private Queue<Result<LobbyCreated>> lobbyCreatedQueue = new Queue<Result<LobbyCreated>>();

    public event CallbackHandler<FavoritesListChanged> FavoritesListChanged;
    public event CallbackHandler<LobbyInvite> LobbyInvite;
    public event ResultHandler<LobbyEnter> LobbyEnter;
    public event CallbackHandler<LobbyDataUpdate> LobbyDataUpdate;
    public event CallbackHandler<LobbyChatUpdate> LobbyChatUpdate;
    public event CallbackHandler<LobbyChatMsg> LobbyChatMsg;
    public event CallbackHandler<LobbyGameCreated> LobbyGameCreated;
    public event ResultHandler<LobbyMatchList> LobbyMatchList;
    public event CallbackHandler<LobbyKicked> LobbyKicked;
    public event ResultHandler<LobbyCreated> LobbyCreated;

    public MatchMaking()
    {
        CallbackRegistry.Add(CallbackID.FavoritesListChanged, (data, size) => favoritesListChangedQueue.Enqueue(CallbackStructures.FavoritesListChanged.Create(data, size)));
        CallbackRegistry.Add(CallbackID.LobbyInvite, (data, size) => lobbyInviteQueue.Enqueue(CallbackStructures.LobbyInvite.Create(data, size)));
        AddResult(ResultID.LobbyEnter, lobbyEnterQueue, CallbackStructures.LobbyEnter.Create);
        CallbackRegistry.Add(CallbackID.LobbyDataUpdate, (data, size) => lobbyDataUpdateQueue.Enqueue(CallbackStructures.LobbyDataUpdate.Create(data, size)));
        CallbackRegistry.Add(CallbackID.LobbyChatUpdate, (data, size) => lobbyChatUpdateQueue.Enqueue(CallbackStructures.LobbyChatUpdate.Create(data, size)));
        CallbackRegistry.Add(CallbackID.LobbyChatMsg, (data, size) => lobbyChatMsgQueue.Enqueue(CallbackStructures.LobbyChatMsg.Create(data, size)));
        CallbackRegistry.Add(CallbackID.LobbyGameCreated, (data, size) => lobbyGameCreatedQueue.Enqueue(CallbackStructures.LobbyGameCreated.Create(data, size)));
        AddResult(ResultID.LobbyMatchList, lobbyMatchListQueue, CallbackStructures.LobbyMatchList.Create);
        CallbackRegistry.Add(CallbackID.LobbyKicked, (data, size) => lobbyKickedQueue.Enqueue(CallbackStructures.LobbyKicked.Create(data, size)));
        AddResult(ResultID.LobbyCreated, lobbyCreatedQueue, CallbackStructures.LobbyCreated.Create);
    }

    public override void RaiseQueuedEvents()
    {
        RaiseCallbackEvents(favoritesListChangedQueue, FavoritesListChanged);
        RaiseCallbackEvents(lobbyInviteQueue, LobbyInvite);
        RaiseResultEvents(lobbyEnterQueue, LobbyEnter);
        RaiseCallbackEvents(lobbyDataUpdateQueue, LobbyDataUpdate);
        RaiseCallbackEvents(lobbyChatUpdateQueue, LobbyChatUpdate);
        RaiseCallbackEvents(lobbyChatMsgQueue, LobbyChatMsg);
        RaiseCallbackEvents(lobbyGameCreatedQueue, LobbyGameCreated);
        RaiseResultEvents(lobbyMatchListQueue, LobbyMatchList);
        RaiseCallbackEvents(lobbyKickedQueue, LobbyKicked);
        RaiseResultEvents(lobbyCreatedQueue, LobbyCreated);
    }

    public override void ReleaseCallbackState()
    {
        favoritesListChangedQueue = null;
        lobbyInviteQueue = null;
        lobbyEnterQueue = null;
        lobbyDataUpdateQueue = null;
        lobbyChatUpdateQueue = null;
        lobbyChatMsgQueue = null;
        lobbyGameCreatedQueue = null;
        lobbyMatchListQueue = null;
        lobbyKickedQueue = null;
        lobbyCreatedQueue = null;
        FavoritesListChanged = null;
        LobbyInvite = null;
        LobbyEnter = null;
        LobbyDataUpdate = null;
        LobbyChatUpdate = null;
        LobbyChatMsg = null;
        LobbyGameCreated = null;
        LobbyMatchList = null;
        LobbyKicked = null;
        LobbyCreated = null;
    }

    public override void CheckInterfaceState() {}

    public int GetFavoriteGameCount()
    {
        CheckIfUsable();
        return NativeMethods.MatchMaking_GetFavoriteGameCount();
    }

    public bool GetFavoriteGame(int index, out AppID appId, out uint ip, out ushort connectionPort, out ushort queryPort, out uint flags,
                                out uint lastPlayedOnServer)
    {
        CheckIfUsable();
        uint appNumber = 0;
        ip = 0;
        connectionPort = 0;
        queryPort = 0;
        flags = 0;
        lastPlayedOnServer = 0;
        bool result = NativeMethods.MatchMaking_GetFavoriteGame(index, ref appNumber, ref ip, ref connectionPort, ref queryPort, ref flags, ref lastPlayedOnServer);
        appId = new AppID(appNumber);
        return result;
    }

    public MatchMakingGetFavoriteGameResult GetFavoriteGame(int index)
    {
        var result = new MatchMakingGetFavoriteGameResult();
        result.Success = GetFavoriteGame(index, out result.AppID, out result.IP, out result.ConnectionPort, out result.QueryPort, out result.Flags,
                                         out result.LastPlayedOnServer);
        return result;
    }

    public int AddFavoriteGame(AppID appId, uint ip, ushort connectionPort, ushort queryPort, uint flags, uint lastPlayedOnServer)
    {
        CheckIfUsable();
        return NativeMethods.MatchMaking_AddFavoriteGame((uint)appId.Value, ip, connectionPort, queryPort, flags, lastPlayedOnServer);
    }

    public bool RemoveFavoriteGame(AppID appId, uint ip, ushort connectionPort, ushort queryPort, uint flags)
    {
        CheckIfUsable();
        return NativeMethods.MatchMaking_RemoveFavoriteGame((uint)appId.Value, ip, connectionPort, queryPort, flags);
    }

    // The answer arrives as LobbyMatchList.
    public void RequestLobbyList()
    {
        CheckIfUsable();
        NativeMethods.MatchMaking_RequestLobbyList();
    }

    public void AddRequestLobbyListStringFilter(string key, string value, int comparison)
    {
        CheckIfUsable();
        using (var keyText = new NativeText(key))
        using (var valueText = new NativeText(value))
            NativeMethods.MatchMaking_AddRequestLobbyListStringFilter(keyText.GetUtf8Pointer(), valueText.GetUtf8Pointer(), comparison);
    }

    public void AddRequestLobbyListNumericalFilter(string key, int value, int comparison)
    {
        CheckIfUsable();
        using (var keyText = new NativeText(key))
            NativeMethods.MatchMaking_AddRequestLobbyListNumericalFilter(keyText.GetUtf8Pointer(), value, comparison);
    }

    public void AddRequestLobbyListNearValueFilter(string key, int value)
    {
        CheckIfUsable();
        using (var keyText = new NativeText(key))
            NativeMethods.MatchMaking_AddRequestLobbyListNearValueFilter(keyText.GetUtf8Pointer(), value);
    }

    public void AddRequestLobbyListFilterSlotsAvailable(int slots)
    {
        CheckIfUsable();
        NativeMethods.MatchMaking_AddRequestLobbyListFilterSlotsAvailable(slots);
    }

    public void AddRequestLobbyListDistanceFilter(int distance)
    {
        CheckIfUsable();
        NativeMethods.MatchMaking_AddRequestLobbyListDistanceFilter(distance);
    }

    public void AddRequestLobbyListResultCountFilter(int maxResults)
    {
        CheckIfUsable();
        NativeMethods.MatchMaking_AddRequestLobbyListResultCountFilter(maxResults);
    }

    public void AddRequestLobbyListCompatibleMembersFilter(SteamID lobby)
    {
        CheckIfUsable();
        NativeMethods.MatchMaking_AddRequestLobbyListCompatibleMembersFilter(lobby.Value);
    }

    public SteamID GetLobbyByIndex(int index)
    {
        CheckIfUsable();
        return new SteamID(NativeMethods.MatchMaking_GetLobbyByIndex(index));
    }

    // The answer arrives as LobbyCreated.
    public void CreateLobby(int lobbyType, int maxMembers)
    {
        CheckIfUsable();
        NativeMethods.MatchMaking_CreateLobby(lobbyType, maxMembers);
    }

    // The answer arrives as LobbyEnter.
    public void JoinLobby(SteamID lobby)
    {
        CheckIfUsable();
        NativeMethods.MatchMaking_JoinLobby(lobby.Value);
    }

    public void LeaveLobby(SteamID lobby)
    {
        CheckIfUsable();
        NativeMethods.MatchMaking_LeaveLobby(lobby.Value);
    }

    public bool InviteUserToLobby(SteamID lobby, SteamID invitee)
    {
        CheckIfUsable();
        return NativeMethods.MatchMaking_InviteUserToLobby(lobby.Value, invitee.Value);
    }

    public int GetNumLobbyMembers(SteamID lobby)
    {
        CheckIfUsable();
        return NativeMethods.MatchMaking_GetNumLobbyMembers(lobby.Value);
    }

    public SteamID GetLobbyMemberByIndex(SteamID lobby, int index)
    {
        CheckIfUsable();
        return new SteamID(NativeMethods.MatchMaking_GetLobbyMemberByIndex(lobby.Value, index));
    }

    // A null text where the native library returns none.
    public string GetLobbyData(SteamID lobby, string key)
    {
        CheckIfUsable();
        using (var keyText = new NativeText(key))
            return NativeAccess.ReadUtf8StringOrNull(NativeMethods.MatchMaking_GetLobbyData(lobby.Value, keyText.GetUtf8Pointer()));
    }

    public bool SetLobbyData(SteamID lobby, string key, string value)
    {
        CheckIfUsable();
        using (var keyText = new NativeText(key))
        using (var valueText = new NativeText(value))
            return NativeMethods.MatchMaking_SetLobbyData(lobby.Value, keyText.GetUtf8Pointer(), valueText.GetUtf8Pointer());
    }

    public int GetLobbyDataCount(SteamID lobby)
    {
        CheckIfUsable();
        return NativeMethods.MatchMaking_GetLobbyDataCount(lobby.Value);
    }

    // The key and value are read from their zeroed buffers whatever the native result.
    public bool GetLobbyDataByIndex(SteamID lobby, int index, out string key, out string value)
    {
        CheckIfUsable();
        using (var keyBuffer = new NativeBuffer(LobbyDataTextSize))
        using (var valueBuffer = new NativeBuffer(LobbyDataTextSize))
        {
            bool result = NativeMethods.MatchMaking_GetLobbyDataByIndex(lobby.Value, index, keyBuffer.Pointer, keyBuffer.Size, valueBuffer.Pointer, valueBuffer.Size);
            key = keyBuffer.ReadUtf8Text();
            value = valueBuffer.ReadUtf8Text();
            return result;
        }
    }

    public MatchMakingGetLobbyDataByIndexResult GetLobbyDataByIndex(SteamID lobby, int index)
    {
        var result = new MatchMakingGetLobbyDataByIndexResult();
        result.Success = GetLobbyDataByIndex(lobby, index, out result.Key, out result.Value);
        return result;
    }

    public bool DeleteLobbyData(SteamID lobby, string key)
    {
        CheckIfUsable();
        using (var keyText = new NativeText(key))
            return NativeMethods.MatchMaking_DeleteLobbyData(lobby.Value, keyText.GetUtf8Pointer());
    }

    public string GetLobbyMemberData(SteamID lobby, SteamID user, string key)
    {
        CheckIfUsable();
        using (var keyText = new NativeText(key))
            return NativeAccess.ReadUtf8StringOrNull(NativeMethods.MatchMaking_GetLobbyMemberData(lobby.Value, user.Value, keyText.GetUtf8Pointer()));
    }

    public void SetLobbyMemberData(SteamID lobby, string key, string value)
    {
        CheckIfUsable();
        using (var keyText = new NativeText(key))
        using (var valueText = new NativeText(value))
            NativeMethods.MatchMaking_SetLobbyMemberData(lobby.Value, keyText.GetUtf8Pointer(), valueText.GetUtf8Pointer());
    }

    // A null or empty message is refused before the native call.
    public bool SendLobbyChatMsg(SteamID lobby, byte[] message)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(message))
        {
            buffer.CopyToNative();
            return NativeMethods.MatchMaking_SendLobbyChatMsg(lobby.Value, buffer.Pointer, buffer.Size);
        }
    }

    // Copies the entry's bytes into data and returns their count; a count outside the array fails
    // with ArgumentOutOfRangeException and leaves the outputs unset.
    public int GetLobbyChatEntry(SteamID lobby, int chatId, out SteamID user, byte[] data, out int chatEntryType)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(data))
        {
            ulong userValue = 0;
            int entryType = 0;
            int count = NativeMethods.MatchMaking_GetLobbyChatEntry(lobby.Value, chatId, ref userValue, buffer.Pointer, buffer.Size, ref entryType);
            buffer.CopyToManaged(count);
            user = new SteamID(userValue);
            chatEntryType = entryType;
            return count;
        }
    }

    public MatchmakingGetLobbyChatEntryResult GetLobbyChatEntry(SteamID lobby, int chatId, byte[] data)
    {
        var result = new MatchmakingGetLobbyChatEntryResult();
        result.Size = GetLobbyChatEntry(lobby, chatId, out result.User, data, out result.ChatEntryType);
        return result;
    }

    // The data arrives as LobbyDataUpdate.
    public bool RequestLobbyData(SteamID lobby)
    {
        CheckIfUsable();
        return NativeMethods.MatchMaking_RequestLobbyData(lobby.Value);
    }

    public void SetLobbyGameServer(SteamID lobby, uint ip, ushort port, SteamID gameServer)
    {
        CheckIfUsable();
        NativeMethods.MatchMaking_SetLobbyGameServer(lobby.Value, ip, port, gameServer.Value);
    }

    public bool GetLobbyGameServer(SteamID lobby, out uint ip, out ushort port, out SteamID gameServer)
    {
        CheckIfUsable();
        ip = 0;
        port = 0;
        ulong server = 0;
        bool result = NativeMethods.MatchMaking_GetLobbyGameServer(lobby.Value, ref ip, ref port, ref server);
        gameServer = new SteamID(server);
        return result;
    }

    public MatchMakingGetLobbyGameServerResult GetLobbyGameServer(SteamID lobby)
    {
        var result = new MatchMakingGetLobbyGameServerResult();
        result.Success = GetLobbyGameServer(lobby, out result.IP, out result.Port, out result.GameServer);
        return result;
    }

    public bool SetLobbyMemberLimit(SteamID lobby, int maxMembers)
    {
        CheckIfUsable();
        return NativeMethods.MatchMaking_SetLobbyMemberLimit(lobby.Value, maxMembers);
    }

    public int GetLobbyMemberLimit(SteamID lobby)
    {
        CheckIfUsable();
        return NativeMethods.MatchMaking_GetLobbyMemberLimit(lobby.Value);
    }

    public bool SetLobbyType(SteamID lobby, int lobbyType)
    {
        CheckIfUsable();
        return NativeMethods.MatchMaking_SetLobbyType(lobby.Value, lobbyType);
    }

    public bool SetLobbyJoinable(SteamID lobby, bool joinable)
    {
        CheckIfUsable();
        return NativeMethods.MatchMaking_SetLobbyJoinable(lobby.Value, joinable);
    }

    public SteamID GetLobbyOwner(SteamID lobby)
    {
        CheckIfUsable();
        return new SteamID(NativeMethods.MatchMaking_GetLobbyOwner(lobby.Value));
    }

    public bool SetLobbyOwner(SteamID lobby, SteamID newOwner)
    {
        CheckIfUsable();
        return NativeMethods.MatchMaking_SetLobbyOwner(lobby.Value, newOwner.Value);
    }

    public bool SetLinkedLobby(SteamID lobby, SteamID dependentLobby)
    {
        CheckIfUsable();
        return NativeMethods.MatchMaking_SetLinkedLobby(lobby.Value, dependentLobby.Value);
    }
}
}
