using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// The entry points of the native Steam binding library, one per operation, named after the binding
// class and the operation. They are resolved in the process itself; where nothing registers them
// the first call fails with the runtime's EntryPointNotFoundException. Every bool is one byte.
internal static class NativeMethods
{
    private const string Library = "__Internal";

    [DllImport(Library)]
    public static extern int Services_GetSteamLoadStatus();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Services_Startup(int interfaceVersion);
    [DllImport(Library)]
    public static extern int Services_GetErrorCode();
    [DllImport(Library)]
    public static extern int Services_GetInterfaceVersion();
    [DllImport(Library)]
    public static extern ulong Services_GetAppID();
    [DllImport(Library)]
    public static extern void Services_HandleCallbacks();
    // The same pump with every report handed to the batch entry point in one call; a library
    // without it has the per-report pump only.
    [DllImport(Library)]
    public static extern void Services_HandleCallbacksBatched(ManagedReportBatch batch);
    [DllImport(Library)]
    public static extern void Services_RegisterManagedCallbacks(ManagedCallback callback, ManagedResultCallback resultCallback);
    [DllImport(Library)]
    public static extern void Services_RemoveManagedCallbacks();
    [DllImport(Library)]
    public static extern void Services_Shutdown();

    [DllImport(Library)]
    public static extern uint Utils_GetSecondsSinceAppActive();
    [DllImport(Library)]
    public static extern uint Utils_GetSecondsSinceComputerActive();
    [DllImport(Library)]
    public static extern int Utils_GetConnectedUniverse();
    [DllImport(Library)]
    public static extern uint Utils_GetServerRealTime();
    [DllImport(Library)]
    public static extern IntPtr Utils_GetIPCountry();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_GetImageSize(int image, ref uint width, ref uint height);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_GetImageRGBA(int image, IntPtr destination, int destinationSize);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_GetCSERIPPort(ref uint address, ref ushort port);
    [DllImport(Library)]
    public static extern byte Utils_GetCurrentBatteryPower();
    [DllImport(Library)]
    public static extern void Utils_SetOverlayNotificationPosition(int position);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_IsAPICallCompleted(ulong call, [MarshalAs(UnmanagedType.I1)] ref bool failed);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_GetAPICallResult(ulong call, IntPtr result, int resultSize, int expectedCallback, [MarshalAs(UnmanagedType.I1)] ref bool failed);
    [DllImport(Library)]
    public static extern void Utils_RunFrame();
    [DllImport(Library)]
    public static extern uint Utils_GetIPCCallCount();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_IsOverlayEnabled();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_OverlayNeedsPresent();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_ShowGamepadTextInput(int inputMode, int lineMode, IntPtr description, uint maxCharacters);
    [DllImport(Library)]
    public static extern uint Utils_GetEnteredGamepadTextLength();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Utils_GetEnteredGamepadTextInput(IntPtr text, uint textSize);

    [DllImport(Library)]
    public static extern uint Screenshots_WriteScreenshot(IntPtr rgb, uint rgbSize, int width, int height);
    [DllImport(Library)]
    public static extern uint Screenshots_AddScreenshotToLibrary(IntPtr fileName, IntPtr thumbnailFileName, int width, int height);
    [DllImport(Library)]
    public static extern void Screenshots_TriggerScreenshot();
    [DllImport(Library)]
    public static extern void Screenshots_HookScreenshots([MarshalAs(UnmanagedType.I1)] bool hook);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Screenshots_SetLocation(uint screenshot, IntPtr location);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Screenshots_TagUser(uint screenshot, ulong user);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Screenshots_TagPublishedFile(uint screenshot, ulong file);

    // The lobbies and favourite servers.
    [DllImport(Library)]
    public static extern int MatchMaking_GetFavoriteGameCount();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchMaking_GetFavoriteGame(int index, ref uint appId, ref uint ip, ref ushort connectionPort, ref ushort queryPort, ref uint flags, ref uint lastPlayedOnServer);
    [DllImport(Library)]
    public static extern int MatchMaking_AddFavoriteGame(uint appId, uint ip, ushort connectionPort, ushort queryPort, uint flags, uint lastPlayedOnServer);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchMaking_RemoveFavoriteGame(uint appId, uint ip, ushort connectionPort, ushort queryPort, uint flags);
    [DllImport(Library)]
    public static extern void MatchMaking_RequestLobbyList();
    [DllImport(Library)]
    public static extern void MatchMaking_AddRequestLobbyListStringFilter(IntPtr key, IntPtr value, int comparison);
    [DllImport(Library)]
    public static extern void MatchMaking_AddRequestLobbyListNumericalFilter(IntPtr key, int value, int comparison);
    [DllImport(Library)]
    public static extern void MatchMaking_AddRequestLobbyListNearValueFilter(IntPtr key, int value);
    [DllImport(Library)]
    public static extern void MatchMaking_AddRequestLobbyListFilterSlotsAvailable(int slots);
    [DllImport(Library)]
    public static extern void MatchMaking_AddRequestLobbyListDistanceFilter(int distance);
    [DllImport(Library)]
    public static extern void MatchMaking_AddRequestLobbyListResultCountFilter(int maxResults);
    [DllImport(Library)]
    public static extern void MatchMaking_AddRequestLobbyListCompatibleMembersFilter(ulong lobby);
    [DllImport(Library)]
    public static extern ulong MatchMaking_GetLobbyByIndex(int index);
    [DllImport(Library)]
    public static extern void MatchMaking_CreateLobby(int lobbyType, int maxMembers);
    [DllImport(Library)]
    public static extern void MatchMaking_JoinLobby(ulong lobby);
    [DllImport(Library)]
    public static extern void MatchMaking_LeaveLobby(ulong lobby);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchMaking_InviteUserToLobby(ulong lobby, ulong invitee);
    [DllImport(Library)]
    public static extern int MatchMaking_GetNumLobbyMembers(ulong lobby);
    [DllImport(Library)]
    public static extern ulong MatchMaking_GetLobbyMemberByIndex(ulong lobby, int index);
    [DllImport(Library)]
    public static extern IntPtr MatchMaking_GetLobbyData(ulong lobby, IntPtr key);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchMaking_SetLobbyData(ulong lobby, IntPtr key, IntPtr value);
    [DllImport(Library)]
    public static extern int MatchMaking_GetLobbyDataCount(ulong lobby);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchMaking_GetLobbyDataByIndex(ulong lobby, int index, IntPtr key, int keySize, IntPtr value, int valueSize);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchMaking_DeleteLobbyData(ulong lobby, IntPtr key);
    [DllImport(Library)]
    public static extern IntPtr MatchMaking_GetLobbyMemberData(ulong lobby, ulong user, IntPtr key);
    [DllImport(Library)]
    public static extern void MatchMaking_SetLobbyMemberData(ulong lobby, IntPtr key, IntPtr value);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchMaking_SendLobbyChatMsg(ulong lobby, IntPtr message, int size);
    [DllImport(Library)]
    public static extern int MatchMaking_GetLobbyChatEntry(ulong lobby, int chatId, ref ulong user, IntPtr data, int size, ref int chatEntryType);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchMaking_RequestLobbyData(ulong lobby);
    [DllImport(Library)]
    public static extern void MatchMaking_SetLobbyGameServer(ulong lobby, uint ip, ushort port, ulong gameServer);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchMaking_GetLobbyGameServer(ulong lobby, ref uint ip, ref ushort port, ref ulong gameServer);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchMaking_SetLobbyMemberLimit(ulong lobby, int maxMembers);
    [DllImport(Library)]
    public static extern int MatchMaking_GetLobbyMemberLimit(ulong lobby);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchMaking_SetLobbyType(ulong lobby, int lobbyType);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchMaking_SetLobbyJoinable(ulong lobby, [MarshalAs(UnmanagedType.I1)] bool joinable);
    [DllImport(Library)]
    public static extern ulong MatchMaking_GetLobbyOwner(ulong lobby);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchMaking_SetLobbyOwner(ulong lobby, ulong newOwner);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchMaking_SetLinkedLobby(ulong lobby, ulong dependentLobby);

    // The server browser: its four kinds of response object, the requests and queries, and the
    // address texts.
    [DllImport(Library)]
    public static extern uint MatchmakingServerListResponse_CreateObject();
    [DllImport(Library)]
    public static extern void MatchmakingServerListResponse_DestroyObject(uint objectId);
    [DllImport(Library)]
    public static extern void MatchmakingServerListResponse_RegisterCallbacks(MatchmakingServerListResponse_ServerRespondedCallback responded, MatchmakingServerListResponse_ServerFailedToRespond failed, MatchmakingServerListResponse_RefreshComplete complete);
    [DllImport(Library)]
    public static extern void MatchmakingServerListResponse_RemoveCallbacks();
    [DllImport(Library)]
    public static extern uint MatchmakingPingResponse_CreateObject();
    [DllImport(Library)]
    public static extern void MatchmakingPingResponse_DestroyObject(uint objectId);
    [DllImport(Library)]
    public static extern void MatchmakingPingResponse_RegisterCallbacks(MatchmakingPingResponse_ServerRespondedCallback responded, MatchmakingPingResponse_ServerFailedToRespond failed);
    [DllImport(Library)]
    public static extern void MatchmakingPingResponse_RemoveCallbacks();
    [DllImport(Library)]
    public static extern uint MatchmakingPlayersResponse_CreateObject();
    [DllImport(Library)]
    public static extern void MatchmakingPlayersResponse_DestroyObject(uint objectId);
    [DllImport(Library)]
    public static extern void MatchmakingPlayersResponse_RegisterCallbacks(MatchmakingPlayersResponse_AddPlayerToList added, MatchmakingPlayersResponse_PlayersFailedToRespond failed, MatchmakingPlayersResponse_PlayersRefreshComplete complete);
    [DllImport(Library)]
    public static extern void MatchmakingPlayersResponse_RemoveCallbacks();
    [DllImport(Library)]
    public static extern uint MatchmakingRulesResponse_CreateObject();
    [DllImport(Library)]
    public static extern void MatchmakingRulesResponse_DestroyObject(uint objectId);
    [DllImport(Library)]
    public static extern void MatchmakingRulesResponse_RegisterCallbacks(MatchmakingRulesResponse_RulesResponded responded, MatchmakingRulesResponse_RulesFailedToRespond failed, MatchmakingRulesResponse_RulesRefreshComplete complete);
    [DllImport(Library)]
    public static extern void MatchmakingRulesResponse_RemoveCallbacks();
    [DllImport(Library)]
    public static extern uint MatchmakingServers_RequestInternetServerList(uint app, IntPtr filters, uint filterCount, uint response);
    [DllImport(Library)]
    public static extern uint MatchmakingServers_RequestLANServerList(uint app, uint response);
    [DllImport(Library)]
    public static extern uint MatchmakingServers_RequestFriendsServerList(uint app, IntPtr filters, uint filterCount, uint response);
    [DllImport(Library)]
    public static extern uint MatchmakingServers_RequestFavoritesServerList(uint app, IntPtr filters, uint filterCount, uint response);
    [DllImport(Library)]
    public static extern uint MatchmakingServers_RequestHistoryServerList(uint app, IntPtr filters, uint filterCount, uint response);
    [DllImport(Library)]
    public static extern uint MatchmakingServers_RequestSpectatorServerList(uint app, IntPtr filters, uint filterCount, uint response);
    [DllImport(Library)]
    public static extern void MatchmakingServers_ReleaseRequest(uint request);
    [DllImport(Library)]
    public static extern IntPtr MatchmakingServers_GetServerDetails(uint request, int server);
    [DllImport(Library)]
    public static extern int MatchmakingServers_GetGameServerItemSize();
    [DllImport(Library)]
    public static extern void MatchmakingServers_CancelQuery(uint request);
    [DllImport(Library)]
    public static extern void MatchmakingServers_RefreshQuery(uint request);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool MatchmakingServers_IsRefreshing(uint request);
    [DllImport(Library)]
    public static extern int MatchmakingServers_GetServerCount(uint request);
    [DllImport(Library)]
    public static extern void MatchmakingServers_RefreshServer(uint request, int server);
    [DllImport(Library)]
    public static extern int MatchmakingServers_PingServer(uint ip, ushort port, uint response);
    [DllImport(Library)]
    public static extern int MatchmakingServers_PlayerDetails(uint ip, ushort port, uint response);
    [DllImport(Library)]
    public static extern int MatchmakingServers_ServerRules(uint ip, ushort port, uint response);
    [DllImport(Library)]
    public static extern void MatchmakingServers_CancelServerQuery(int query);
    [DllImport(Library)]
    public static extern IntPtr MatchmakingServerNetworkAddress_GetConnectionString(IntPtr address);
    [DllImport(Library)]
    public static extern IntPtr MatchmakingServerNetworkAddress_GetQueryString(IntPtr address);

    // Peer-to-peer packets and sessions, and sockets.
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_SendP2PPacket(ulong remote, IntPtr data, uint size, int sendType, int channel);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_IsP2PPacketAvailable(ref uint messageSize, int channel);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_ReadP2PPacket(IntPtr data, uint size, ref uint messageSize, ref ulong remote, int channel);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_AcceptP2PSessionWithUser(ulong remote);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_CloseP2PSessionWithUser(ulong remote);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_CloseP2PChannelWithUser(ulong remote, int channel);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_GetP2PSessionState(ulong remote, IntPtr state);
    [DllImport(Library)]
    public static extern int Networking_GetP2PSessionStateSize();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_AllowP2PPacketRelay([MarshalAs(UnmanagedType.I1)] bool allow);
    [DllImport(Library)]
    public static extern uint Networking_CreateListenSocket(int virtualPort, uint ip, ushort port, [MarshalAs(UnmanagedType.I1)] bool allowPacketRelay);
    [DllImport(Library)]
    public static extern uint Networking_CreateP2PConnectionSocket(ulong target, int virtualPort, int timeoutSeconds, [MarshalAs(UnmanagedType.I1)] bool allowPacketRelay);
    [DllImport(Library)]
    public static extern uint Networking_CreateConnectionSocket(uint ip, ushort port, int timeoutSeconds);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_DestroySocket(uint socket, [MarshalAs(UnmanagedType.I1)] bool notifyRemoteEnd);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_DestroyListenSocket(uint socket, [MarshalAs(UnmanagedType.I1)] bool notifyRemoteEnd);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_SendDataOnSocket(uint socket, IntPtr data, uint size, [MarshalAs(UnmanagedType.I1)] bool reliable);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_IsDataAvailableOnSocket(uint socket, ref uint messageSize);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_RetrieveDataFromSocket(uint socket, IntPtr data, uint size, ref uint messageSize);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_IsDataAvailable(uint listenSocket, ref uint messageSize, ref uint socket);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_RetrieveData(uint listenSocket, IntPtr data, uint size, ref uint messageSize, ref uint socket);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_GetSocketInfo(uint socket, ref ulong remote, ref int status, ref uint remoteIP, ref ushort remotePort);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Networking_GetListenSocketInfo(uint socket, ref uint ip, ref ushort port);
    [DllImport(Library)]
    public static extern int Networking_GetSocketConnectionType(uint socket);
    [DllImport(Library)]
    public static extern int Networking_GetMaxPacketSize(uint socket);

    // The game-server service.
    [DllImport(Library)]
    public static extern int ServicesGameServer_GetSteamLoadStatus();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool ServicesGameServer_Startup(int interfaceVersion, uint ip, ushort steamPort, ushort gamePort, ushort queryPort, int serverMode, IntPtr version);
    [DllImport(Library)]
    public static extern int ServicesGameServer_GetErrorCode();
    [DllImport(Library)]
    public static extern int ServicesGameServer_GetInterfaceVersion();
    [DllImport(Library)]
    public static extern void ServicesGameServer_HandleCallbacks();
    [DllImport(Library)]
    public static extern void ServicesGameServer_RegisterManagedCallbacks(ManagedCallback callback, ManagedResultCallback resultCallback);
    [DllImport(Library)]
    public static extern void ServicesGameServer_RemoveManagedCallbacks();
    [DllImport(Library)]
    public static extern void ServicesGameServer_Shutdown();

    // The game server: its set-up, logon, listing, players, packets and heartbeats.
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServer_InitGameServer(uint ip, ushort gamePort, ushort queryPort, uint flags, uint gameAppId, IntPtr version);
    [DllImport(Library)]
    public static extern void GameServer_SetProduct(IntPtr product);
    [DllImport(Library)]
    public static extern void GameServer_SetGameDescription(IntPtr description);
    [DllImport(Library)]
    public static extern void GameServer_SetModDir(IntPtr modDir);
    [DllImport(Library)]
    public static extern void GameServer_SetDedicatedServer([MarshalAs(UnmanagedType.I1)] bool dedicated);
    [DllImport(Library)]
    public static extern void GameServer_LogOn(IntPtr account, IntPtr password);
    [DllImport(Library)]
    public static extern void GameServer_LogOnAnonymous();
    [DllImport(Library)]
    public static extern void GameServer_LogOff();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServer_LoggedOn();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServer_Secure();
    [DllImport(Library)]
    public static extern ulong GameServer_GetSteamID();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServer_WasRestartRequested();
    [DllImport(Library)]
    public static extern void GameServer_SetMaxPlayerCount(int count);
    [DllImport(Library)]
    public static extern void GameServer_SetBotPlayerCount(int count);
    [DllImport(Library)]
    public static extern void GameServer_SetServerName(IntPtr name);
    [DllImport(Library)]
    public static extern void GameServer_SetMapName(IntPtr name);
    [DllImport(Library)]
    public static extern void GameServer_SetPasswordProtected([MarshalAs(UnmanagedType.I1)] bool protectedByPassword);
    [DllImport(Library)]
    public static extern void GameServer_SetSpectatorPort(ushort port);
    [DllImport(Library)]
    public static extern void GameServer_SetSpectatorServerName(IntPtr name);
    [DllImport(Library)]
    public static extern void GameServer_ClearAllKeyValues();
    [DllImport(Library)]
    public static extern void GameServer_SetKeyValue(IntPtr key, IntPtr value);
    [DllImport(Library)]
    public static extern void GameServer_SetGameTags(IntPtr tags);
    [DllImport(Library)]
    public static extern void GameServer_SetGameData(IntPtr data);
    [DllImport(Library)]
    public static extern void GameServer_SetRegion(IntPtr region);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServer_SendUserConnectAndAuthenticate(uint clientIp, IntPtr authData, uint size, ref ulong user);
    [DllImport(Library)]
    public static extern ulong GameServer_CreateUnauthenticatedUserConnection();
    [DllImport(Library)]
    public static extern void GameServer_SendUserDisconnect(ulong user);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServer_UpdateUserData(ulong user, IntPtr playerName, uint score);
    [DllImport(Library)]
    public static extern uint GameServer_GetAuthSessionTicket(IntPtr ticket, int size, ref uint ticketSize);
    [DllImport(Library)]
    public static extern int GameServer_BeginAuthSession(IntPtr ticket, int size, ulong user);
    [DllImport(Library)]
    public static extern void GameServer_EndAuthSession(ulong user);
    [DllImport(Library)]
    public static extern void GameServer_CancelAuthTicket(uint ticket);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServer_RequestUserGroupStatus(ulong user, ulong group);
    [DllImport(Library)]
    public static extern void GameServer_GetGameplayStats();
    [DllImport(Library)]
    public static extern void GameServer_GetServerReputation();
    [DllImport(Library)]
    public static extern uint GameServer_GetPublicIP();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServer_HandleIncomingPacket(IntPtr data, int size, uint sourceIp, ushort sourcePort);
    [DllImport(Library)]
    public static extern int GameServer_GetNextOutgoingPacket(IntPtr buffer, int size, ref uint address, ref ushort port);
    [DllImport(Library)]
    public static extern void GameServer_EnableHeartbeats([MarshalAs(UnmanagedType.I1)] bool active);
    [DllImport(Library)]
    public static extern void GameServer_SetHeartbeatInterval(int interval);
    [DllImport(Library)]
    public static extern void GameServer_ForceHeartbeat();
    [DllImport(Library)]
    public static extern void GameServer_AssociateWithClan(ulong clan);
    [DllImport(Library)]
    public static extern void GameServer_ComputeNewPlayerCompatibility(ulong candidate);

    // The game server's stats of its users.
    [DllImport(Library)]
    public static extern void GameServerStats_RequestUserStats(ulong user);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServerStats_GetUserStatInt(ulong user, IntPtr name, ref int value);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServerStats_GetUserStatFloat(ulong user, IntPtr name, ref float value);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServerStats_GetUserAchievement(ulong user, IntPtr name, [MarshalAs(UnmanagedType.I1)] ref bool achieved);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServerStats_SetUserStatInt(ulong user, IntPtr name, int value);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServerStats_SetUserStatFloat(ulong user, IntPtr name, float value);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServerStats_UpdateUserAvgRateStat(ulong user, IntPtr name, float count, double duration);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServerStats_SetUserAchievement(ulong user, IntPtr name);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool GameServerStats_ClearUserAchievement(ulong user, IntPtr name);
    [DllImport(Library)]
    public static extern void GameServerStats_StoreUserStats(ulong user);

    // The remote storage: the user's files, shared content and the workshop.
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_Write(IntPtr fileName, IntPtr data, int size);
    [DllImport(Library)]
    public static extern int Cloud_Read(IntPtr fileName, IntPtr buffer, int size);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_Forget(IntPtr fileName);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_Delete(IntPtr fileName);
    [DllImport(Library)]
    public static extern void Cloud_Share(IntPtr fileName);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_SetSyncPlatforms(IntPtr fileName, int platforms);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_Exists(IntPtr fileName);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_Persisted(IntPtr fileName);
    [DllImport(Library)]
    public static extern int Cloud_GetSize(IntPtr fileName);
    [DllImport(Library)]
    public static extern long Cloud_Timestamp(IntPtr fileName);
    [DllImport(Library)]
    public static extern int Cloud_GetSyncPlatforms(IntPtr fileName);
    [DllImport(Library)]
    public static extern int Cloud_GetFileCount();
    [DllImport(Library)]
    public static extern IntPtr Cloud_GetFileNameAndSize(int index, ref int size);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_GetQuota(ref int totalBytes, ref int availableBytes);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_IsEnabledForAccount();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_IsEnabledForApplication();
    [DllImport(Library)]
    public static extern void Cloud_SetEnabledForApplication([MarshalAs(UnmanagedType.I1)] bool enabled);
    [DllImport(Library)]
    public static extern void Cloud_UGCDownload(ulong content, uint priority);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_GetUGCDownloadProgress(ulong content, ref int bytesDownloaded, ref int bytesExpected);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_GetUGCDetails(ulong content, ref uint app, ref IntPtr name, ref int fileSize, ref ulong owner);
    [DllImport(Library)]
    public static extern int Cloud_UGCRead(ulong content, IntPtr data, int size, uint offset);
    [DllImport(Library)]
    public static extern int Cloud_GetCachedUGCCount();
    [DllImport(Library)]
    public static extern ulong Cloud_GetUGCHandle(int index);
    [DllImport(Library)]
    public static extern void Cloud_PublishWorkshopFile(IntPtr file, IntPtr previewFile, uint app, IntPtr title, IntPtr description, int visibility, IntPtr tags, int fileType);
    [DllImport(Library)]
    public static extern ulong Cloud_CreatePublishedFileUpdateRequest(ulong publishedFile);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_UpdatePublishedFileFile(ulong update, IntPtr file);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_UpdatePublishedFilePreviewFile(ulong update, IntPtr previewFile);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_UpdatePublishedFileTitle(ulong update, IntPtr title);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_UpdatePublishedFileDescription(ulong update, IntPtr description);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_UpdatePublishedFileVisibility(ulong update, int visibility);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_UpdatePublishedFileTags(ulong update, IntPtr tags);
    [DllImport(Library)]
    public static extern void Cloud_CommitPublishedFileUpdate(ulong update);
    [DllImport(Library)]
    public static extern void Cloud_GetPublishedFileDetails(ulong publishedFile);
    [DllImport(Library)]
    public static extern void Cloud_DeletePublishedFile(ulong publishedFile);
    [DllImport(Library)]
    public static extern void Cloud_EnumerateUserPublishedFiles(uint startIndex);
    [DllImport(Library)]
    public static extern void Cloud_SubscribePublishedFile(ulong publishedFile);
    [DllImport(Library)]
    public static extern void Cloud_EnumerateUserSubscribedFiles(uint startIndex);
    [DllImport(Library)]
    public static extern void Cloud_UnsubscribePublishedFile(ulong publishedFile);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Cloud_UpdatePublishedFileSetChangeDescription(ulong update, IntPtr changeDescription);
    [DllImport(Library)]
    public static extern void Cloud_GetPublishedItemVoteDetails(ulong publishedFile);
    [DllImport(Library)]
    public static extern void Cloud_UpdateUserPublishedItemVote(ulong publishedFile, [MarshalAs(UnmanagedType.I1)] bool voteUp);
    [DllImport(Library)]
    public static extern void Cloud_GetUserPublishedItemVoteDetails(ulong publishedFile);
    [DllImport(Library)]
    public static extern void Cloud_EnumerateUserSharedWorkshopFiles(ulong user, uint startIndex, IntPtr requiredTags, IntPtr excludedTags);
    [DllImport(Library)]
    public static extern void Cloud_PublishVideo(int videoProvider, IntPtr videoAccount, IntPtr videoIdentifier, IntPtr previewFile, uint app, IntPtr title, IntPtr description, int visibility, IntPtr tags);
    [DllImport(Library)]
    public static extern void Cloud_SetUserPublishedFileAction(ulong publishedFile, int action);
    [DllImport(Library)]
    public static extern void Cloud_EnumeratePublishedFilesByUserAction(int action, uint startIndex);
    [DllImport(Library)]
    public static extern void Cloud_EnumeratePublishedWorkshopFiles(int enumerationType, uint startIndex, uint count, uint days, IntPtr tags, IntPtr userTags);
    [DllImport(Library)]
    public static extern void Cloud_UGCDownloadToLocation(ulong content, IntPtr location, uint priority);

    // The user stats. Stats_GetAchievementIcon is declared for completeness; an icon reaches the game
    // only through the UserAchievementIconFetched report.
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_RequestCurrentStats();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_GetStatInt(IntPtr name, ref int value);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_GetStatFloat(IntPtr name, ref float value);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_SetStatInt(IntPtr name, int value);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_SetStatFloat(IntPtr name, float value);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_UpdateAverageRateStat(IntPtr name, float count, double duration);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_GetAchievement(IntPtr name, [MarshalAs(UnmanagedType.I1)] ref bool achieved);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_SetAchievement(IntPtr name);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_ClearAchievement(IntPtr name);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_GetAchievementAndUnlockTime(IntPtr name, [MarshalAs(UnmanagedType.I1)] ref bool achieved, ref uint unlockTime);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_StoreStats();
    [DllImport(Library)]
    public static extern int Stats_GetAchievementIcon(IntPtr name);
    [DllImport(Library)]
    public static extern IntPtr Stats_GetAchievementDisplayAttribute(IntPtr name, IntPtr key);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_IndicateAchievementProgress(IntPtr name, uint currentProgress, uint maxProgress);
    [DllImport(Library)]
    public static extern void Stats_RequestUserStats(ulong user);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_GetUserStatInt(ulong user, IntPtr name, ref int value);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_GetUserStatFloat(ulong user, IntPtr name, ref float value);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_GetUserAchievement(ulong user, IntPtr name, [MarshalAs(UnmanagedType.I1)] ref bool achieved);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_GetUserAchievementAndUnlockTime(ulong user, IntPtr name, [MarshalAs(UnmanagedType.I1)] ref bool achieved, ref uint unlockTime);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_ResetAllStats([MarshalAs(UnmanagedType.I1)] bool achievementsToo);
    [DllImport(Library)]
    public static extern void Stats_FindOrCreateLeaderboard(IntPtr name, int sortMethod, int displayType);
    [DllImport(Library)]
    public static extern void Stats_FindLeaderboard(IntPtr name);
    [DllImport(Library)]
    public static extern IntPtr Stats_GetLeaderboardName(ulong leaderboard);
    [DllImport(Library)]
    public static extern int Stats_GetLeaderboardEntryCount(ulong leaderboard);
    [DllImport(Library)]
    public static extern int Stats_GetLeaderboardSortMethod(ulong leaderboard);
    [DllImport(Library)]
    public static extern int Stats_GetLeaderboardDisplayType(ulong leaderboard);
    [DllImport(Library)]
    public static extern void Stats_DownloadLeaderboardEntries(ulong leaderboard, int dataRequest, int rangeStart, int rangeEnd);
    [DllImport(Library)]
    public static extern void Stats_DownloadLeaderboardEntriesForUsers(ulong leaderboard, IntPtr users, int userCount);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_GetDownloadedLeaderboardEntry(ulong entries, int index, IntPtr entry, IntPtr details, int detailCount);
    [DllImport(Library)]
    public static extern void Stats_UploadLeaderboardScore(ulong leaderboard, int uploadMethod, int score, IntPtr details, int detailCount);
    [DllImport(Library)]
    public static extern void Stats_AttachLeaderboardUGC(ulong leaderboard, ulong ugc);
    [DllImport(Library)]
    public static extern void Stats_GetNumberOfCurrentPlayers();
    [DllImport(Library)]
    public static extern void Stats_RequestGlobalAchievementPercentages();
    [DllImport(Library)]
    public static extern int Stats_GetMostAchievedAchievementInfo(IntPtr name, uint nameSize, ref float percent, [MarshalAs(UnmanagedType.I1)] ref bool achieved);
    [DllImport(Library)]
    public static extern int Stats_GetNextMostAchievedAchievementInfo(int previous, IntPtr name, uint nameSize, ref float percent, [MarshalAs(UnmanagedType.I1)] ref bool achieved);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_GetAchievementAchievedPercent(IntPtr name, ref float percent);
    [DllImport(Library)]
    public static extern void Stats_RequestGlobalStats(int historyDays);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_GetGlobalStatInt(IntPtr name, ref long value);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Stats_GetGlobalStatDouble(IntPtr name, ref double value);
    [DllImport(Library)]
    public static extern int Stats_GetGlobalStatHistoryInt(IntPtr name, IntPtr history, uint count);
    [DllImport(Library)]
    public static extern int Stats_GetGlobalStatHistoryDouble(IntPtr name, IntPtr history, uint count);

    // The user.
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool User_IsLoggedOn();
    [DllImport(Library)]
    public static extern ulong User_GetSteamID();
    [DllImport(Library)]
    public static extern int User_InitiateGameConnection(IntPtr authBlob, int maxBytes, ulong gameServer, uint serverIP, ushort serverPort, [MarshalAs(UnmanagedType.I1)] bool secure);
    [DllImport(Library)]
    public static extern void User_TerminateGameConnection(uint serverIP, ushort serverPort);
    [DllImport(Library)]
    public static extern void User_TrackAppUsageEvent(ulong game, int usageEvent, IntPtr extraInfo);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool User_GetUserDataFolder(IntPtr folder, int folderSize);
    [DllImport(Library)]
    public static extern void User_StartVoiceRecording();
    [DllImport(Library)]
    public static extern void User_StopVoiceRecording();
    [DllImport(Library)]
    public static extern int User_GetAvailableVoice(ref uint compressed, ref uint uncompressed, uint desiredSampleRate);
    [DllImport(Library)]
    public static extern int User_GetVoice([MarshalAs(UnmanagedType.I1)] bool wantCompressed, IntPtr buffer, uint bufferSize, ref uint bytesWritten, [MarshalAs(UnmanagedType.I1)] bool wantUncompressed, IntPtr uncompressedBuffer, uint uncompressedBufferSize, ref uint uncompressedBytesWritten, uint desiredSampleRate);
    [DllImport(Library)]
    public static extern int User_DecompressVoice(IntPtr compressed, uint compressedSize, IntPtr buffer, uint bufferSize, ref uint bytesWritten, uint desiredSampleRate);
    [DllImport(Library)]
    public static extern uint User_GetVoiceOptimalSampleRate();
    [DllImport(Library)]
    public static extern uint User_GetAuthSessionTicket(IntPtr ticket, int maxBytes, ref uint ticketSize);
    [DllImport(Library)]
    public static extern int User_BeginAuthSession(IntPtr ticket, int ticketSize, ulong user);
    [DllImport(Library)]
    public static extern void User_EndAuthSession(ulong user);
    [DllImport(Library)]
    public static extern void User_CancelAuthTicket(uint ticket);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool User_IsBehindNAT();
    [DllImport(Library)]
    public static extern void User_AdvertiseGame(ulong gameServer, uint serverIP, ushort serverPort);

    // The friends.
    [DllImport(Library)]
    public static extern IntPtr Friends_GetPersonaName();
    [DllImport(Library)]
    public static extern void Friends_SetPersonaName(IntPtr name);
    [DllImport(Library)]
    public static extern int Friends_GetPersonaState();
    [DllImport(Library)]
    public static extern int Friends_GetFriendCount(int flags);
    [DllImport(Library)]
    public static extern ulong Friends_GetFriendByIndex(int index, int flags);
    [DllImport(Library)]
    public static extern int Friends_GetFriendRelationship(ulong friend);
    [DllImport(Library)]
    public static extern int Friends_GetFriendPersonaState(ulong friend);
    [DllImport(Library)]
    public static extern IntPtr Friends_GetFriendPersonaName(ulong friend);
    [DllImport(Library)]
    public static extern int Friends_GetFriendGameInfoSize();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_GetFriendGamePlayed(ulong friend, IntPtr info);
    [DllImport(Library)]
    public static extern IntPtr Friends_GetFriendPersonaNameHistory(ulong friend, int index);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_HasFriend(ulong friend, int flags);
    [DllImport(Library)]
    public static extern int Friends_GetClanCount();
    [DllImport(Library)]
    public static extern ulong Friends_GetClanByIndex(int index);
    [DllImport(Library)]
    public static extern IntPtr Friends_GetClanName(ulong clan);
    [DllImport(Library)]
    public static extern IntPtr Friends_GetClanTag(ulong clan);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_GetClanActivityCounts(ulong clan, ref int online, ref int inGame, ref int chatting);
    [DllImport(Library)]
    public static extern void Friends_DownloadClanActivityCounts(IntPtr clans, int clanCount);
    [DllImport(Library)]
    public static extern int Friends_GetFriendCountFromSource(ulong source);
    [DllImport(Library)]
    public static extern ulong Friends_GetFriendFromSourceByIndex(ulong source, int index);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_IsUserInSource(ulong user, ulong source);
    [DllImport(Library)]
    public static extern void Friends_SetInGameVoiceSpeaking(ulong user, [MarshalAs(UnmanagedType.I1)] bool speaking);
    [DllImport(Library)]
    public static extern void Friends_ActivateGameOverlay(int dialog);
    [DllImport(Library)]
    public static extern void Friends_ActivateGameOverlayToUser(int dialog, ulong user);
    [DllImport(Library)]
    public static extern void Friends_ActivateGameOverlayToWebPage(IntPtr url);
    [DllImport(Library)]
    public static extern void Friends_ActivateGameOverlayToStore(uint app, int flag);
    [DllImport(Library)]
    public static extern void Friends_SetPlayedWith(ulong user);
    [DllImport(Library)]
    public static extern void Friends_ActivateGameOverlayInviteDialog(ulong lobby);
    [DllImport(Library)]
    public static extern int Friends_GetSmallFriendAvatar(ulong friend);
    [DllImport(Library)]
    public static extern int Friends_GetMediumFriendAvatar(ulong friend);
    [DllImport(Library)]
    public static extern int Friends_GetLargeFriendAvatar(ulong friend);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_RequestUserInformation(ulong user, [MarshalAs(UnmanagedType.I1)] bool requireNameOnly);
    [DllImport(Library)]
    public static extern void Friends_RequestClanOfficerList(ulong clan);
    [DllImport(Library)]
    public static extern ulong Friends_GetClanOwner(ulong clan);
    [DllImport(Library)]
    public static extern int Friends_GetClanOfficerCount(ulong clan);
    [DllImport(Library)]
    public static extern ulong Friends_GetClanOfficerByIndex(ulong clan, int index);
    [DllImport(Library)]
    public static extern int Friends_GetUserRestrictions();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_SetRichPresence(IntPtr key, IntPtr value);
    [DllImport(Library)]
    public static extern void Friends_ClearRichPresence();
    [DllImport(Library)]
    public static extern IntPtr Friends_GetFriendRichPresence(ulong friend, IntPtr key);
    [DllImport(Library)]
    public static extern int Friends_GetFriendRichPresenceKeyCount(ulong friend);
    [DllImport(Library)]
    public static extern IntPtr Friends_GetFriendRichPresenceKeyByIndex(ulong friend, int index);
    [DllImport(Library)]
    public static extern void Friends_RequestFriendRichPresence(ulong friend);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_InviteUserToGame(ulong friend, IntPtr connect);
    [DllImport(Library)]
    public static extern int Friends_GetCoplayFriendCount();
    [DllImport(Library)]
    public static extern ulong Friends_GetCoplayFriend(int index);
    [DllImport(Library)]
    public static extern int Friends_GetFriendCoplayTime(ulong friend);
    [DllImport(Library)]
    public static extern int Friends_GetFriendCoplayGame(ulong friend);
    [DllImport(Library)]
    public static extern void Friends_JoinClanChatRoom(ulong clan);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_LeaveClanChatRoom(ulong clan);
    [DllImport(Library)]
    public static extern int Friends_GetClanChatMemberCount(ulong clan);
    [DllImport(Library)]
    public static extern ulong Friends_GetChatMemberByIndex(ulong clan, int index);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_SendClanChatMessage(ulong clanChat, IntPtr text);
    [DllImport(Library)]
    public static extern int Friends_GetClanChatMessage(ulong clanChat, int index, IntPtr text, int textSize, ref int chatEntryType, ref ulong chatter);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_IsClanChatAdmin(ulong clanChat, ulong user);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_IsClanChatWindowOpenInSteam(ulong clanChat);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_OpenClanChatWindowInSteam(ulong clanChat);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_CloseClanChatWindowInSteam(ulong clanChat);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_SetListenForFriendsMessages([MarshalAs(UnmanagedType.I1)] bool listen);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Friends_ReplyToFriendMessage(ulong friend, IntPtr text);
    [DllImport(Library)]
    public static extern int Friends_GetFriendMessage(ulong friend, int messageID, IntPtr text, int textSize, ref int chatEntryType);
    [DllImport(Library)]
    public static extern void Friends_GetFollowerCount(ulong user);
    [DllImport(Library)]
    public static extern void Friends_IsFollowing(ulong user);
    [DllImport(Library)]
    public static extern void Friends_EnumerateFollowingList(uint startIndex);

    // The application settings.
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Apps_IsLowViolence();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Apps_IsCybercafe();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Apps_IsVACBanned();
    [DllImport(Library)]
    public static extern IntPtr Apps_GetCurrentGameLanguage();
    [DllImport(Library)]
    public static extern IntPtr Apps_GetAvailableGameLanguages();
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Apps_GetCurrentBetaName(IntPtr name, int nameSize);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool Apps_MarkContentCorrupt([MarshalAs(UnmanagedType.I1)] bool missingFilesOnly);

    // The client's HTTP requests.
    [DllImport(Library)]
    public static extern uint HTTP_CreateHTTPRequest(int method, IntPtr absoluteURL);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_SetHTTPRequestContextValue(uint request, ulong contextValue);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_SetHTTPRequestNetworkActivityTimeout(uint request, uint timeoutSeconds);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_SetHTTPRequestHeaderValue(uint request, IntPtr headerName, IntPtr headerValue);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_SetHTTPRequestGetOrPostParameter(uint request, IntPtr paramName, IntPtr paramValue);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_SendHTTPRequest(uint request, ref ulong call);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_SendHTTPRequestAndStreamResponse(uint request, ref ulong call);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_DeferHTTPRequest(uint request);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_PrioritizeHTTPRequest(uint request);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_GetHTTPResponseHeaderSize(uint request, IntPtr headerName, ref uint size);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_GetHTTPResponseHeaderValue(uint request, IntPtr headerName, IntPtr buffer, uint bufferSize);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_GetHTTPResponseBodySize(uint request, ref uint size);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_GetHTTPResponseBodyData(uint request, IntPtr buffer, uint bufferSize);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_GetHTTPStreamingResponseBodyData(uint request, uint offset, IntPtr buffer, uint bufferSize);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_ReleaseHTTPRequest(uint request);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_GetHTTPDownloadProgressPct(uint request, ref float percent);
    [DllImport(Library)]
    [return: MarshalAs(UnmanagedType.I1)]
    public static extern bool HTTP_SetHTTPRequestRawPostBody(uint request, IntPtr contentType, IntPtr body, uint bodyLength);
}
}
