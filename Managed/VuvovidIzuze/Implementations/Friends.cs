using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.Implementations
{
// The client's friends: the local persona, friends and friend sources, clans with their officers,
// activity counts and chat rooms, rich presence, the overlay, avatars, co-play history, friend
// messages and followers. The numbers of flags, dialogs, states and entry types pass unchanged.
public class Friends : SteamService
{
    private Queue<PersonaStateChange> personaStateChangeQueue = new Queue<PersonaStateChange>();
    private Queue<GameOverlayActivated> gameOverlayActivatedQueue = new Queue<GameOverlayActivated>();
    private Queue<GameServerChangeRequested> gameServerChangeRequestedQueue = new Queue<GameServerChangeRequested>();
    private Queue<GameLobbyJoinRequested> gameLobbyJoinRequestedQueue = new Queue<GameLobbyJoinRequested>();
    private Queue<AvatarImageLoaded> avatarImageLoadedQueue = new Queue<AvatarImageLoaded>();
    private Queue<Result<ClanOfficerListResponse>> clanOfficerListResponseQueue = new Queue<Result<ClanOfficerListResponse>>();
    private Queue<FriendRichPresenceUpdate> friendRichPresenceUpdateQueue = new Queue<FriendRichPresenceUpdate>();
    private Queue<GameRichPresenceJoinRequested> gameRichPresenceJoinRequestedQueue = new Queue<GameRichPresenceJoinRequested>();
    private Queue<GameConnectedClanChatMsg> gameConnectedClanChatMsgQueue = new Queue<GameConnectedClanChatMsg>();
    private Queue<GameConnectedChatJoin> gameConnectedChatJoinQueue = new Queue<GameConnectedChatJoin>();
    private Queue<GameConnectedChatLeave> gameConnectedChatLeaveQueue = new Queue<GameConnectedChatLeave>();
    private Queue<Result<DownloadClanActivityCountsResult>> downloadClanActivityCountsResultQueue = new Queue<Result<DownloadClanActivityCountsResult>>();
    private Queue<Result<JoinClanChatRoomCompletionResult>> joinClanChatRoomCompletionResultQueue = new Queue<Result<JoinClanChatRoomCompletionResult>>();
    private Queue<GameConnectedFriendChatMsg> gameConnectedFriendChatMsgQueue = new Queue<GameConnectedFriendChatMsg>();
    private Queue<Result<FriendsGetFollowerCount>> friendsGetFollowerCountQueue = new Queue<Result<FriendsGetFollowerCount>>();
    private Queue<Result<FriendsIsFollowing>> friendsIsFollowingQueue = new Queue<Result<FriendsIsFollowing>>();
    private Queue<Result<FriendsEnumerateFollowingList>> friendsEnumerateFollowingListQueue = new Queue<Result<FriendsEnumerateFollowingList>>();

    public event CallbackHandler<PersonaStateChange> PersonaStateChange;
    public event CallbackHandler<GameOverlayActivated> GameOverlayActivated;
    public event CallbackHandler<GameServerChangeRequested> GameServerChangeRequested;
    public event CallbackHandler<GameLobbyJoinRequested> GameLobbyJoinRequested;
    public event CallbackHandler<AvatarImageLoaded> AvatarImageLoaded;
    public event ResultHandler<ClanOfficerListResponse> ClanOfficerListResponse;
    public event CallbackHandler<FriendRichPresenceUpdate> FriendRichPresenceUpdate;
    public event CallbackHandler<GameRichPresenceJoinRequested> GameRichPresenceJoinRequested;
    public event CallbackHandler<GameConnectedClanChatMsg> GameConnectedClanChatMsg;
    public event CallbackHandler<GameConnectedChatJoin> GameConnectedChatJoin;
    public event CallbackHandler<GameConnectedChatLeave> GameConnectedChatLeave;
    public event ResultHandler<DownloadClanActivityCountsResult> DownloadClanActivityCountsResult;
    public event ResultHandler<JoinClanChatRoomCompletionResult> JoinClanChatRoomCompletionResult;
    public event CallbackHandler<GameConnectedFriendChatMsg> GameConnectedFriendChatMsg;
    public event ResultHandler<FriendsGetFollowerCount> FriendsGetFollowerCount;
    public event ResultHandler<FriendsIsFollowing> FriendsIsFollowing;
    public event ResultHandler<FriendsEnumerateFollowingList> FriendsEnumerateFollowingList;

    public Friends()
    {
        CallbackRegistry.Add(CallbackID.PersonaStateChange, (data, size) => personaStateChangeQueue.Enqueue(CallbackStructures.PersonaStateChange.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GameOverlayActivated, (data, size) => gameOverlayActivatedQueue.Enqueue(CallbackStructures.GameOverlayActivated.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GameServerChangeRequested, (data, size) => gameServerChangeRequestedQueue.Enqueue(CallbackStructures.GameServerChangeRequested.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GameLobbyJoinRequested, (data, size) => gameLobbyJoinRequestedQueue.Enqueue(CallbackStructures.GameLobbyJoinRequested.Create(data, size)));
        CallbackRegistry.Add(CallbackID.AvatarImageLoaded, (data, size) => avatarImageLoadedQueue.Enqueue(CallbackStructures.AvatarImageLoaded.Create(data, size)));
        AddResult(ResultID.ClanOfficerListResponse, clanOfficerListResponseQueue, CallbackStructures.ClanOfficerListResponse.Create);
        CallbackRegistry.Add(CallbackID.FriendRichPresenceUpdate, (data, size) => friendRichPresenceUpdateQueue.Enqueue(CallbackStructures.FriendRichPresenceUpdate.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GameRichPresenceJoinRequested, (data, size) => gameRichPresenceJoinRequestedQueue.Enqueue(CallbackStructures.GameRichPresenceJoinRequested.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GameConnectedClanChatMsg, (data, size) => gameConnectedClanChatMsgQueue.Enqueue(CallbackStructures.GameConnectedClanChatMsg.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GameConnectedChatJoin, (data, size) => gameConnectedChatJoinQueue.Enqueue(CallbackStructures.GameConnectedChatJoin.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GameConnectedChatLeave, (data, size) => gameConnectedChatLeaveQueue.Enqueue(CallbackStructures.GameConnectedChatLeave.Create(data, size)));
        AddResult(ResultID.DownloadClanActivityCountsResult, downloadClanActivityCountsResultQueue, CallbackStructures.DownloadClanActivityCountsResult.Create);
        AddResult(ResultID.JoinClanChatRoomCompletionResult, joinClanChatRoomCompletionResultQueue, CallbackStructures.JoinClanChatRoomCompletionResult.Create);
        CallbackRegistry.Add(CallbackID.GameConnectedFriendChatMsg, (data, size) => gameConnectedFriendChatMsgQueue.Enqueue(CallbackStructures.GameConnectedFriendChatMsg.Create(data, size)));
        AddResult(ResultID.FriendsGetFollowerCount, friendsGetFollowerCountQueue, CallbackStructures.FriendsGetFollowerCount.Create);
        AddResult(ResultID.FriendsIsFollowing, friendsIsFollowingQueue, CallbackStructures.FriendsIsFollowing.Create);
        AddResult(ResultID.FriendsEnumerateFollowingList, friendsEnumerateFollowingListQueue, CallbackStructures.FriendsEnumerateFollowingList.Create);
    }

    public override void RaiseQueuedEvents()
    {
        RaiseCallbackEvents(personaStateChangeQueue, PersonaStateChange);
        RaiseCallbackEvents(gameOverlayActivatedQueue, GameOverlayActivated);
        RaiseCallbackEvents(gameServerChangeRequestedQueue, GameServerChangeRequested);
        RaiseCallbackEvents(gameLobbyJoinRequestedQueue, GameLobbyJoinRequested);
        RaiseCallbackEvents(avatarImageLoadedQueue, AvatarImageLoaded);
        RaiseResultEvents(clanOfficerListResponseQueue, ClanOfficerListResponse);
        RaiseCallbackEvents(friendRichPresenceUpdateQueue, FriendRichPresenceUpdate);
        RaiseCallbackEvents(gameRichPresenceJoinRequestedQueue, GameRichPresenceJoinRequested);
        RaiseCallbackEvents(gameConnectedClanChatMsgQueue, GameConnectedClanChatMsg);
        RaiseCallbackEvents(gameConnectedChatJoinQueue, GameConnectedChatJoin);
        RaiseCallbackEvents(gameConnectedChatLeaveQueue, GameConnectedChatLeave);
        RaiseResultEvents(downloadClanActivityCountsResultQueue, DownloadClanActivityCountsResult);
        RaiseResultEvents(joinClanChatRoomCompletionResultQueue, JoinClanChatRoomCompletionResult);
        RaiseCallbackEvents(gameConnectedFriendChatMsgQueue, GameConnectedFriendChatMsg);
        RaiseResultEvents(friendsGetFollowerCountQueue, FriendsGetFollowerCount);
        RaiseResultEvents(friendsIsFollowingQueue, FriendsIsFollowing);
        RaiseResultEvents(friendsEnumerateFollowingListQueue, FriendsEnumerateFollowingList);
    }

    public override void ReleaseCallbackState()
    {
        personaStateChangeQueue = null;
        gameOverlayActivatedQueue = null;
        gameServerChangeRequestedQueue = null;
        gameLobbyJoinRequestedQueue = null;
        avatarImageLoadedQueue = null;
        clanOfficerListResponseQueue = null;
        friendRichPresenceUpdateQueue = null;
        gameRichPresenceJoinRequestedQueue = null;
        gameConnectedClanChatMsgQueue = null;
        gameConnectedChatJoinQueue = null;
        gameConnectedChatLeaveQueue = null;
        downloadClanActivityCountsResultQueue = null;
        joinClanChatRoomCompletionResultQueue = null;
        gameConnectedFriendChatMsgQueue = null;
        friendsGetFollowerCountQueue = null;
        friendsIsFollowingQueue = null;
        friendsEnumerateFollowingListQueue = null;
        PersonaStateChange = null;
        GameOverlayActivated = null;
        GameServerChangeRequested = null;
        GameLobbyJoinRequested = null;
        AvatarImageLoaded = null;
        ClanOfficerListResponse = null;
        FriendRichPresenceUpdate = null;
        GameRichPresenceJoinRequested = null;
        GameConnectedClanChatMsg = null;
        GameConnectedChatJoin = null;
        GameConnectedChatLeave = null;
        DownloadClanActivityCountsResult = null;
        JoinClanChatRoomCompletionResult = null;
        GameConnectedFriendChatMsg = null;
        FriendsGetFollowerCount = null;
        FriendsIsFollowing = null;
        FriendsEnumerateFollowingList = null;
    }

    public override void CheckInterfaceState() {}

    public string GetPersonaName()
    {
        CheckIfUsable();
        return NativeAccess.ReadUtf8String(NativeMethods.Friends_GetPersonaName());
    }

    public void SetPersonaName(string name)
    {
        CheckIfUsable();
        using (var nameText = new NativeText(name))
            NativeMethods.Friends_SetPersonaName(nameText.GetUtf8Pointer());
    }

    public int GetPersonaState()
    {
        CheckIfUsable();
        return NativeMethods.Friends_GetPersonaState();
    }

    public int GetFriendCount(int flags)
    {
        CheckIfUsable();
        return NativeMethods.Friends_GetFriendCount(flags);
    }

    public SteamID GetFriendByIndex(int index, int flags)
    {
        CheckIfUsable();
        return new SteamID(NativeMethods.Friends_GetFriendByIndex(index, flags));
    }

    public int GetFriendRelationship(SteamID friend)
    {
        CheckIfUsable();
        return NativeMethods.Friends_GetFriendRelationship(friend.Value);
    }

    public int GetFriendPersonaState(SteamID friend)
    {
        CheckIfUsable();
        return NativeMethods.Friends_GetFriendPersonaState(friend.Value);
    }

    public string GetFriendPersonaName(SteamID friend)
    {
        CheckIfUsable();
        return NativeAccess.ReadUtf8String(NativeMethods.Friends_GetFriendPersonaName(friend.Value));
    }

    // The game a friend plays, read from a zeroed buffer of FriendGameInfo's size whatever the native
    // result is; a native side of another record size fails with error 5003 before the call.
    public bool GetFriendGamePlayed(SteamID friend, out FriendGameInfo info)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(Marshal.SizeOf(typeof(FriendGameInfo))))
        {
            if (NativeMethods.Friends_GetFriendGameInfoSize() != buffer.Size)
                ErrorText.RaiseError(ErrorCodes.NativeStructSizeMismatch, typeof(FriendGameInfo).Name);
            bool result = NativeMethods.Friends_GetFriendGamePlayed(friend.Value, buffer.Pointer);
            info = NativeAccess.ReadNativeStruct<FriendGameInfo>(buffer.Pointer, buffer.Size);
            return result;
        }
    }

    public FriendsGetFriendGamePlayedResult GetFriendGamePlayed(SteamID friend)
    {
        var result = new FriendsGetFriendGamePlayedResult();
        result.Success = GetFriendGamePlayed(friend, out result.GameInfo);
        return result;
    }

    public string GetFriendPersonaNameHistory(SteamID friend, int index)
    {
        CheckIfUsable();
        return NativeAccess.ReadUtf8String(NativeMethods.Friends_GetFriendPersonaNameHistory(friend.Value, index));
    }

    public bool HasFriend(SteamID friend, int flags)
    {
        CheckIfUsable();
        return NativeMethods.Friends_HasFriend(friend.Value, flags);
    }

    public int GetClanCount()
    {
        CheckIfUsable();
        return NativeMethods.Friends_GetClanCount();
    }

    public SteamID GetClanByIndex(int index)
    {
        CheckIfUsable();
        return new SteamID(NativeMethods.Friends_GetClanByIndex(index));
    }

    public string GetClanName(SteamID clan)
    {
        CheckIfUsable();
        return NativeAccess.ReadUtf8String(NativeMethods.Friends_GetClanName(clan.Value));
    }

    public string GetClanTag(SteamID clan)
    {
        CheckIfUsable();
        return NativeAccess.ReadUtf8String(NativeMethods.Friends_GetClanTag(clan.Value));
    }

    public bool GetClanActivityCounts(SteamID clan, out int online, out int inGame, out int chatting)
    {
        CheckIfUsable();
        online = 0;
        inGame = 0;
        chatting = 0;
        return NativeMethods.Friends_GetClanActivityCounts(clan.Value, ref online, ref inGame, ref chatting);
    }

    public FriendsGetClanActivityCountsResult GetClanActivityCounts(SteamID clan)
    {
        var result = new FriendsGetClanActivityCountsResult();
        result.Success = GetClanActivityCounts(clan, out result.Online, out result.InGame, out result.Chatting);
        return result;
    }

    // The clans go as their 64-bit values, little-endian; an empty list is refused by the buffer.
    public void DownloadClanActivityCounts(SteamID[] clans)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(NativeBuffer.SteamIDsToBytes(clans)))
        {
            buffer.CopyToNative();
            NativeMethods.Friends_DownloadClanActivityCounts(buffer.Pointer, clans.Length);
        }
    }

    public int GetFriendCountFromSource(SteamID source)
    {
        CheckIfUsable();
        return NativeMethods.Friends_GetFriendCountFromSource(source.Value);
    }

    public SteamID GetFriendFromSourceByIndex(SteamID source, int index)
    {
        CheckIfUsable();
        return new SteamID(NativeMethods.Friends_GetFriendFromSourceByIndex(source.Value, index));
    }

    public bool IsUserInSource(SteamID user, SteamID source)
    {
        CheckIfUsable();
        return NativeMethods.Friends_IsUserInSource(user.Value, source.Value);
    }

    public void SetInGameVoiceSpeaking(SteamID user, bool speaking)
    {
        CheckIfUsable();
        NativeMethods.Friends_SetInGameVoiceSpeaking(user.Value, speaking);
    }

    public void ActivateGameOverlay(int dialog)
    {
        CheckIfUsable();
        NativeMethods.Friends_ActivateGameOverlay(dialog);
    }

    public void ActivateGameOverlayToUser(int dialog, SteamID user)
    {
        CheckIfUsable();
        NativeMethods.Friends_ActivateGameOverlayToUser(dialog, user.Value);
    }

    public void ActivateGameOverlayToWebPage(string url)
    {
        CheckIfUsable();
        using (var urlText = new NativeText(url))
            NativeMethods.Friends_ActivateGameOverlayToWebPage(urlText.GetUtf8Pointer());
    }

    public void ActivateGameOverlayToStore(AppID app, int flag)
    {
        CheckIfUsable();
        NativeMethods.Friends_ActivateGameOverlayToStore((uint)app.Value, flag);
    }

    public void SetPlayedWith(SteamID user)
    {
        CheckIfUsable();
        NativeMethods.Friends_SetPlayedWith(user.Value);
    }

    public void ActivateGameOverlayInviteDialog(SteamID lobby)
    {
        CheckIfUsable();
        NativeMethods.Friends_ActivateGameOverlayInviteDialog(lobby.Value);
    }

    public ImageHandle GetSmallFriendAvatar(SteamID friend)
    {
        CheckIfUsable();
        return new ImageHandle(NativeMethods.Friends_GetSmallFriendAvatar(friend.Value));
    }

    public ImageHandle GetMediumFriendAvatar(SteamID friend)
    {
        CheckIfUsable();
        return new ImageHandle(NativeMethods.Friends_GetMediumFriendAvatar(friend.Value));
    }

    public ImageHandle GetLargeFriendAvatar(SteamID friend)
    {
        CheckIfUsable();
        return new ImageHandle(NativeMethods.Friends_GetLargeFriendAvatar(friend.Value));
    }

    public bool RequestUserInformation(SteamID user, bool requireNameOnly)
    {
        CheckIfUsable();
        return NativeMethods.Friends_RequestUserInformation(user.Value, requireNameOnly);
    }

    public void RequestClanOfficerList(SteamID clan)
    {
        CheckIfUsable();
        NativeMethods.Friends_RequestClanOfficerList(clan.Value);
    }

    public SteamID GetClanOwner(SteamID clan)
    {
        CheckIfUsable();
        return new SteamID(NativeMethods.Friends_GetClanOwner(clan.Value));
    }

    public int GetClanOfficerCount(SteamID clan)
    {
        CheckIfUsable();
        return NativeMethods.Friends_GetClanOfficerCount(clan.Value);
    }

    public SteamID GetClanOfficerByIndex(SteamID clan, int index)
    {
        CheckIfUsable();
        return new SteamID(NativeMethods.Friends_GetClanOfficerByIndex(clan.Value, index));
    }

    public int GetUserRestrictions()
    {
        CheckIfUsable();
        return NativeMethods.Friends_GetUserRestrictions();
    }

    public bool SetRichPresence(string key, string value)
    {
        CheckIfUsable();
        using (var keyText = new NativeText(key))
        using (var valueText = new NativeText(value))
            return NativeMethods.Friends_SetRichPresence(keyText.GetUtf8Pointer(), valueText.GetUtf8Pointer());
    }

    public void ClearRichPresence()
    {
        CheckIfUsable();
        NativeMethods.Friends_ClearRichPresence();
    }

    public string GetFriendRichPresence(SteamID friend, string key)
    {
        CheckIfUsable();
        using (var keyText = new NativeText(key))
            return NativeAccess.ReadUtf8String(NativeMethods.Friends_GetFriendRichPresence(friend.Value, keyText.GetUtf8Pointer()));
    }

    public int GetFriendRichPresenceKeyCount(SteamID friend)
    {
        CheckIfUsable();
        return NativeMethods.Friends_GetFriendRichPresenceKeyCount(friend.Value);
    }

    public string GetFriendRichPresenceKeyByIndex(SteamID friend, int index)
    {
        CheckIfUsable();
        return NativeAccess.ReadUtf8String(NativeMethods.Friends_GetFriendRichPresenceKeyByIndex(friend.Value, index));
    }

    public void RequestFriendRichPresence(SteamID friend)
    {
        CheckIfUsable();
        NativeMethods.Friends_RequestFriendRichPresence(friend.Value);
    }

    public bool InviteUserToGame(SteamID friend, string connect)
    {
        CheckIfUsable();
        using (var connectText = new NativeText(connect))
            return NativeMethods.Friends_InviteUserToGame(friend.Value, connectText.GetUtf8Pointer());
    }

    public int GetCoplayFriendCount()
    {
        CheckIfUsable();
        return NativeMethods.Friends_GetCoplayFriendCount();
    }

    public SteamID GetCoplayFriend(int index)
    {
        CheckIfUsable();
        return new SteamID(NativeMethods.Friends_GetCoplayFriend(index));
    }

    public int GetFriendCoplayTime(SteamID friend)
    {
        CheckIfUsable();
        return NativeMethods.Friends_GetFriendCoplayTime(friend.Value);
    }

    public AppID GetFriendCoplayGame(SteamID friend)
    {
        CheckIfUsable();
        return new AppID((uint)NativeMethods.Friends_GetFriendCoplayGame(friend.Value));
    }

    public void JoinClanChatRoom(SteamID clan)
    {
        CheckIfUsable();
        NativeMethods.Friends_JoinClanChatRoom(clan.Value);
    }

    public bool LeaveClanChatRoom(SteamID clan)
    {
        CheckIfUsable();
        return NativeMethods.Friends_LeaveClanChatRoom(clan.Value);
    }

    public int GetClanChatMemberCount(SteamID clan)
    {
        CheckIfUsable();
        return NativeMethods.Friends_GetClanChatMemberCount(clan.Value);
    }

    public SteamID GetChatMemberByIndex(SteamID clan, int index)
    {
        CheckIfUsable();
        return new SteamID(NativeMethods.Friends_GetChatMemberByIndex(clan.Value, index));
    }

    public bool SendClanChatMessage(SteamID clanChat, string text)
    {
        CheckIfUsable();
        using (var textText = new NativeText(text))
            return NativeMethods.Friends_SendClanChatMessage(clanChat.Value, textText.GetUtf8Pointer());
    }

    // The text is read from a zeroed buffer of maxTextBytes, no further than its last byte.
    public int GetClanChatMessage(SteamID clanChat, int index, int maxTextBytes, out string text, out int chatEntryType, out SteamID chatter)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(maxTextBytes))
        {
            int type = 0;
            ulong sender = 0;
            int result = NativeMethods.Friends_GetClanChatMessage(clanChat.Value, index, buffer.Pointer, buffer.Size, ref type, ref sender);
            chatEntryType = type;
            chatter = new SteamID(sender);
            text = buffer.ReadUtf8Text();
            return result;
        }
    }

    public FriendsGetClanChatMessageResult GetClanChatMessage(SteamID clanChat, int index, int maxTextBytes)
    {
        var result = new FriendsGetClanChatMessageResult();
        result.Size = GetClanChatMessage(clanChat, index, maxTextBytes, out result.Text, out result.ChatEntryType, out result.Chatter);
        return result;
    }

    public bool IsClanChatAdmin(SteamID clanChat, SteamID user)
    {
        CheckIfUsable();
        return NativeMethods.Friends_IsClanChatAdmin(clanChat.Value, user.Value);
    }

    public bool IsClanChatWindowOpenInSteam(SteamID clanChat)
    {
        CheckIfUsable();
        return NativeMethods.Friends_IsClanChatWindowOpenInSteam(clanChat.Value);
    }

    public bool OpenClanChatWindowInSteam(SteamID clanChat)
    {
        CheckIfUsable();
        return NativeMethods.Friends_OpenClanChatWindowInSteam(clanChat.Value);
    }

    public bool CloseClanChatWindowInSteam(SteamID clanChat)
    {
        CheckIfUsable();
        return NativeMethods.Friends_CloseClanChatWindowInSteam(clanChat.Value);
    }

    public bool SetListenForFriendsMessages(bool listen)
    {
        CheckIfUsable();
        return NativeMethods.Friends_SetListenForFriendsMessages(listen);
    }

    public bool ReplyToFriendMessage(SteamID friend, string text)
    {
        CheckIfUsable();
        using (var textText = new NativeText(text))
            return NativeMethods.Friends_ReplyToFriendMessage(friend.Value, textText.GetUtf8Pointer());
    }

    public int GetFriendMessage(SteamID friend, int messageID, int maxTextBytes, out string text, out int chatEntryType)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(maxTextBytes))
        {
            int type = 0;
            int result = NativeMethods.Friends_GetFriendMessage(friend.Value, messageID, buffer.Pointer, buffer.Size, ref type);
            chatEntryType = type;
            text = buffer.ReadUtf8Text();
            return result;
        }
    }

    public FriendsGetFriendMessageResult GetFriendMessage(SteamID friend, int messageID, int maxTextBytes)
    {
        var result = new FriendsGetFriendMessageResult();
        result.Size = GetFriendMessage(friend, messageID, maxTextBytes, out result.Text, out result.ChatEntryType);
        return result;
    }

    public void GetFollowerCount(SteamID user)
    {
        CheckIfUsable();
        NativeMethods.Friends_GetFollowerCount(user.Value);
    }

    public void IsFollowing(SteamID user)
    {
        CheckIfUsable();
        NativeMethods.Friends_IsFollowing(user.Value);
    }

    public void EnumerateFollowingList(uint startIndex)
    {
        CheckIfUsable();
        NativeMethods.Friends_EnumerateFollowingList(startIndex);
    }
}
}
