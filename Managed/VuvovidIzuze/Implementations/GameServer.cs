using System;
using System.Collections.Generic;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.Implementations
{
// The game acting as a listed game server: its set-up, logon, listing data, players and their
// authentication, group, stats, reputation and compatibility queries, the packets of a socket the
// game owns, and the heartbeats. Its reports arrive through the game-server service; its operations
// check that service. The logon password goes through a native block zeroed before it is freed.
public class GameServer : GameServerSteamService
{
    private Queue<SteamServersConnected> steamServersConnectedQueue = new Queue<SteamServersConnected>();
    private Queue<SteamServerConnectFailure> steamServerConnectFailureQueue = new Queue<SteamServerConnectFailure>();
    private Queue<SteamServersDisconnected> steamServersDisconnectedQueue = new Queue<SteamServersDisconnected>();
    private Queue<ValidateAuthTicketResponse> validateAuthTicketResponseQueue = new Queue<ValidateAuthTicketResponse>();
    private Queue<GSClientApprove> gSClientApproveQueue = new Queue<GSClientApprove>();
    private Queue<GSClientDeny> gSClientDenyQueue = new Queue<GSClientDeny>();
    private Queue<GSClientKick> gSClientKickQueue = new Queue<GSClientKick>();
    private Queue<GSClientAchievementStatus> gSClientAchievementStatusQueue = new Queue<GSClientAchievementStatus>();
    private Queue<GSPolicyResponse> gSPolicyResponseQueue = new Queue<GSPolicyResponse>();
    private Queue<GSGameplayStats> gSGameplayStatsQueue = new Queue<GSGameplayStats>();
    private Queue<GSClientGroupStatus> gSClientGroupStatusQueue = new Queue<GSClientGroupStatus>();
    private Queue<Result<GSReputation>> gSReputationQueue = new Queue<Result<GSReputation>>();
    private Queue<Result<AssociateWithClanResult>> associateWithClanResultQueue = new Queue<Result<AssociateWithClanResult>>();
    private Queue<Result<ComputeNewPlayerCompatibilityResult>> computeNewPlayerCompatibilityResultQueue = new Queue<Result<ComputeNewPlayerCompatibilityResult>>();

    public event CallbackHandler<SteamServersConnected> SteamServersConnected;
    public event CallbackHandler<SteamServerConnectFailure> SteamServerConnectFailure;
    public event CallbackHandler<SteamServersDisconnected> SteamServersDisconnected;
    public event CallbackHandler<ValidateAuthTicketResponse> ValidateAuthTicketResponse;
    public event CallbackHandler<GSClientApprove> GSClientApprove;
    public event CallbackHandler<GSClientDeny> GSClientDeny;
    public event CallbackHandler<GSClientKick> GSClientKick;
    public event CallbackHandler<GSClientAchievementStatus> GSClientAchievementStatus;
    public event CallbackHandler<GSPolicyResponse> GSPolicyResponse;
    public event CallbackHandler<GSGameplayStats> GSGameplayStats;
    public event CallbackHandler<GSClientGroupStatus> GSClientGroupStatus;
    public event ResultHandler<GSReputation> GSReputation;
    public event ResultHandler<AssociateWithClanResult> AssociateWithClanResult;
    public event ResultHandler<ComputeNewPlayerCompatibilityResult> ComputeNewPlayerCompatibilityResult;

    public GameServer()
    {
        CallbackRegistry.Add(CallbackID.SteamServersConnected, (data, size) => steamServersConnectedQueue.Enqueue(CallbackStructures.SteamServersConnected.Create(data, size)));
        CallbackRegistry.Add(CallbackID.SteamServerConnectFailure, (data, size) => steamServerConnectFailureQueue.Enqueue(CallbackStructures.SteamServerConnectFailure.Create(data, size)));
        CallbackRegistry.Add(CallbackID.SteamServersDisconnected, (data, size) => steamServersDisconnectedQueue.Enqueue(CallbackStructures.SteamServersDisconnected.Create(data, size)));
        CallbackRegistry.Add(CallbackID.ValidateAuthTicketResponse, (data, size) => validateAuthTicketResponseQueue.Enqueue(CallbackStructures.ValidateAuthTicketResponse.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GSClientApprove, (data, size) => gSClientApproveQueue.Enqueue(CallbackStructures.GSClientApprove.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GSClientDeny, (data, size) => gSClientDenyQueue.Enqueue(CallbackStructures.GSClientDeny.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GSClientKick, (data, size) => gSClientKickQueue.Enqueue(CallbackStructures.GSClientKick.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GSClientAchievementStatus, (data, size) => gSClientAchievementStatusQueue.Enqueue(CallbackStructures.GSClientAchievementStatus.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GSPolicyResponse, (data, size) => gSPolicyResponseQueue.Enqueue(CallbackStructures.GSPolicyResponse.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GSGameplayStats, (data, size) => gSGameplayStatsQueue.Enqueue(CallbackStructures.GSGameplayStats.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GSClientGroupStatus, (data, size) => gSClientGroupStatusQueue.Enqueue(CallbackStructures.GSClientGroupStatus.Create(data, size)));
        AddResult(ResultID.GSReputation, gSReputationQueue, CallbackStructures.GSReputation.Create);
        AddResult(ResultID.AssociateWithClanResult, associateWithClanResultQueue, CallbackStructures.AssociateWithClanResult.Create);
        AddResult(ResultID.ComputeNewPlayerCompatibilityResult, computeNewPlayerCompatibilityResultQueue, CallbackStructures.ComputeNewPlayerCompatibilityResult.Create);
    }

    public override void RaiseQueuedEvents()
    {
        RaiseCallbackEvents(steamServersConnectedQueue, SteamServersConnected);
        RaiseCallbackEvents(steamServerConnectFailureQueue, SteamServerConnectFailure);
        RaiseCallbackEvents(steamServersDisconnectedQueue, SteamServersDisconnected);
        RaiseCallbackEvents(validateAuthTicketResponseQueue, ValidateAuthTicketResponse);
        RaiseCallbackEvents(gSClientApproveQueue, GSClientApprove);
        RaiseCallbackEvents(gSClientDenyQueue, GSClientDeny);
        RaiseCallbackEvents(gSClientKickQueue, GSClientKick);
        RaiseCallbackEvents(gSClientAchievementStatusQueue, GSClientAchievementStatus);
        RaiseCallbackEvents(gSPolicyResponseQueue, GSPolicyResponse);
        RaiseCallbackEvents(gSGameplayStatsQueue, GSGameplayStats);
        RaiseCallbackEvents(gSClientGroupStatusQueue, GSClientGroupStatus);
        RaiseResultEvents(gSReputationQueue, GSReputation);
        RaiseResultEvents(associateWithClanResultQueue, AssociateWithClanResult);
        RaiseResultEvents(computeNewPlayerCompatibilityResultQueue, ComputeNewPlayerCompatibilityResult);
    }

    public override void ReleaseCallbackState()
    {
        steamServersConnectedQueue = null;
        steamServerConnectFailureQueue = null;
        steamServersDisconnectedQueue = null;
        validateAuthTicketResponseQueue = null;
        gSClientApproveQueue = null;
        gSClientDenyQueue = null;
        gSClientKickQueue = null;
        gSClientAchievementStatusQueue = null;
        gSPolicyResponseQueue = null;
        gSGameplayStatsQueue = null;
        gSClientGroupStatusQueue = null;
        gSReputationQueue = null;
        associateWithClanResultQueue = null;
        computeNewPlayerCompatibilityResultQueue = null;
        SteamServersConnected = null;
        SteamServerConnectFailure = null;
        SteamServersDisconnected = null;
        ValidateAuthTicketResponse = null;
        GSClientApprove = null;
        GSClientDeny = null;
        GSClientKick = null;
        GSClientAchievementStatus = null;
        GSPolicyResponse = null;
        GSGameplayStats = null;
        GSClientGroupStatus = null;
        GSReputation = null;
        AssociateWithClanResult = null;
        ComputeNewPlayerCompatibilityResult = null;
    }

    public override void CheckInterfaceState() {}

    public bool InitGameServer(uint ip, ushort gamePort, ushort queryPort, uint flags, AppID gameAppId, string version)
    {
        CheckIfUsable();
        using (var versionText = new NativeText(version))
            return NativeMethods.GameServer_InitGameServer(ip, gamePort, queryPort, flags, (uint)gameAppId.Value, versionText.GetUtf8Pointer());
    }

    public void SetProduct(string product)
    {
        CheckIfUsable();
        using (var productText = new NativeText(product))
            NativeMethods.GameServer_SetProduct(productText.GetUtf8Pointer());
    }

    public void SetGameDescription(string description)
    {
        CheckIfUsable();
        using (var descriptionText = new NativeText(description))
            NativeMethods.GameServer_SetGameDescription(descriptionText.GetUtf8Pointer());
    }

    public void SetModDir(string modDir)
    {
        CheckIfUsable();
        using (var modDirText = new NativeText(modDir))
            NativeMethods.GameServer_SetModDir(modDirText.GetUtf8Pointer());
    }

    public void SetDedicatedServer(bool dedicated)
    {
        CheckIfUsable();
        NativeMethods.GameServer_SetDedicatedServer(dedicated);
    }

    public void LogOnAnonymous()
    {
        CheckIfUsable();
        NativeMethods.GameServer_LogOnAnonymous();
    }

    public void LogOff()
    {
        CheckIfUsable();
        NativeMethods.GameServer_LogOff();
    }

    public bool LoggedOn()
    {
        CheckIfUsable();
        return NativeMethods.GameServer_LoggedOn();
    }

    public bool Secure()
    {
        CheckIfUsable();
        return NativeMethods.GameServer_Secure();
    }

    public SteamID GetSteamID()
    {
        CheckIfUsable();
        return new SteamID(NativeMethods.GameServer_GetSteamID());
    }

    public bool WasRestartRequested()
    {
        CheckIfUsable();
        return NativeMethods.GameServer_WasRestartRequested();
    }

    public void SetMaxPlayerCount(int count)
    {
        CheckIfUsable();
        NativeMethods.GameServer_SetMaxPlayerCount(count);
    }

    public void SetBotPlayerCount(int count)
    {
        CheckIfUsable();
        NativeMethods.GameServer_SetBotPlayerCount(count);
    }

    public void SetServerName(string name)
    {
        CheckIfUsable();
        using (var nameText = new NativeText(name))
            NativeMethods.GameServer_SetServerName(nameText.GetUtf8Pointer());
    }

    public void SetMapName(string name)
    {
        CheckIfUsable();
        using (var nameText = new NativeText(name))
            NativeMethods.GameServer_SetMapName(nameText.GetUtf8Pointer());
    }

    public void SetPasswordProtected(bool protectedByPassword)
    {
        CheckIfUsable();
        NativeMethods.GameServer_SetPasswordProtected(protectedByPassword);
    }

    public void SetSpectatorPort(ushort port)
    {
        CheckIfUsable();
        NativeMethods.GameServer_SetSpectatorPort(port);
    }

    public void SetSpectatorServerName(string name)
    {
        CheckIfUsable();
        using (var nameText = new NativeText(name))
            NativeMethods.GameServer_SetSpectatorServerName(nameText.GetUtf8Pointer());
    }

    public void ClearAllKeyValues()
    {
        CheckIfUsable();
        NativeMethods.GameServer_ClearAllKeyValues();
    }

    public void SetKeyValue(string key, string value)
    {
        CheckIfUsable();
        using (var keyText = new NativeText(key))
        using (var valueText = new NativeText(value))
            NativeMethods.GameServer_SetKeyValue(keyText.GetUtf8Pointer(), valueText.GetUtf8Pointer());
    }

    public void SetGameTags(string tags)
    {
        CheckIfUsable();
        using (var tagsText = new NativeText(tags))
            NativeMethods.GameServer_SetGameTags(tagsText.GetUtf8Pointer());
    }

    public void SetGameData(string data)
    {
        CheckIfUsable();
        using (var dataText = new NativeText(data))
            NativeMethods.GameServer_SetGameData(dataText.GetUtf8Pointer());
    }

    public void SetRegion(string region)
    {
        CheckIfUsable();
        using (var regionText = new NativeText(region))
            NativeMethods.GameServer_SetRegion(regionText.GetUtf8Pointer());
    }

    public SteamID CreateUnauthenticatedUserConnection()
    {
        CheckIfUsable();
        return new SteamID(NativeMethods.GameServer_CreateUnauthenticatedUserConnection());
    }

    public void SendUserDisconnect(SteamID user)
    {
        CheckIfUsable();
        NativeMethods.GameServer_SendUserDisconnect(user.Value);
    }

    public bool UpdateUserData(SteamID user, string playerName, uint score)
    {
        CheckIfUsable();
        using (var playerNameText = new NativeText(playerName))
            return NativeMethods.GameServer_UpdateUserData(user.Value, playerNameText.GetUtf8Pointer(), score);
    }

    public void EndAuthSession(SteamID user)
    {
        CheckIfUsable();
        NativeMethods.GameServer_EndAuthSession(user.Value);
    }

    public void CancelAuthTicket(AuthTicketHandle ticket)
    {
        CheckIfUsable();
        NativeMethods.GameServer_CancelAuthTicket(ticket.Value);
    }

    public bool RequestUserGroupStatus(SteamID user, SteamID group)
    {
        CheckIfUsable();
        return NativeMethods.GameServer_RequestUserGroupStatus(user.Value, group.Value);
    }

    public void GetGameplayStats()
    {
        CheckIfUsable();
        NativeMethods.GameServer_GetGameplayStats();
    }

    public void GetServerReputation()
    {
        CheckIfUsable();
        NativeMethods.GameServer_GetServerReputation();
    }

    public uint GetPublicIP()
    {
        CheckIfUsable();
        return NativeMethods.GameServer_GetPublicIP();
    }

    public void EnableHeartbeats(bool active)
    {
        CheckIfUsable();
        NativeMethods.GameServer_EnableHeartbeats(active);
    }

    public void SetHeartbeatInterval(int interval)
    {
        CheckIfUsable();
        NativeMethods.GameServer_SetHeartbeatInterval(interval);
    }

    public void ForceHeartbeat()
    {
        CheckIfUsable();
        NativeMethods.GameServer_ForceHeartbeat();
    }

    public void AssociateWithClan(SteamID clan)
    {
        CheckIfUsable();
        NativeMethods.GameServer_AssociateWithClan(clan.Value);
    }

    public void ComputeNewPlayerCompatibility(SteamID candidate)
    {
        CheckIfUsable();
        NativeMethods.GameServer_ComputeNewPlayerCompatibility(candidate.Value);
    }

    // The password travels in a native block that is zeroed before it is freed; it is never logged.
    public void LogOn(string account, string password)
    {
        CheckIfUsable();
        using (var accountText = new NativeText(account))
        using (var passwordText = new SecretText(password))
            NativeMethods.GameServer_LogOn(accountText.GetUtf8Pointer(), passwordText.Pointer);
    }

    // A null or empty array is refused before the native call; its whole length is passed.
    public bool SendUserConnectAndAuthenticate(uint clientIp, byte[] authData, out SteamID user)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(authData))
            {
            buffer.CopyToNative();
            ulong raw = 0;
            bool result = NativeMethods.GameServer_SendUserConnectAndAuthenticate(clientIp, buffer.Pointer, (uint)buffer.Size, ref raw);
            user = new SteamID(raw);
            return result;
        }
    }

    public GameServerSendUserConnectAndAuthenticateResult SendUserConnectAndAuthenticate(uint clientIp, byte[] authData)
    {
        var result = new GameServerSendUserConnectAndAuthenticateResult();
        result.Success = SendUserConnectAndAuthenticate(clientIp, authData, out result.User);
        return result;
    }

    // Only the ticket's bytes are copied back; a size beyond the array fails with
    // ArgumentOutOfRangeException.
    public AuthTicketHandle GetAuthSessionTicket(byte[] ticket, out uint ticketSize)
    {
        CheckIfUsable();
        ticketSize = 0;
        using (var buffer = new NativeBuffer(ticket))
            {
            uint handle = NativeMethods.GameServer_GetAuthSessionTicket(buffer.Pointer, buffer.Size, ref ticketSize);
            if (ticketSize > (uint)buffer.Size)
                throw new ArgumentOutOfRangeException("ticketSize", "The ticket's size lies outside the array.");
            buffer.CopyToManaged((int)ticketSize);
            return new AuthTicketHandle(handle);
        }
    }

    public GameServerGetAuthSessionTicketResult GetAuthSessionTicket(byte[] ticket)
    {
        var result = new GameServerGetAuthSessionTicketResult();
        result.AuthTicket = GetAuthSessionTicket(ticket, out result.Size);
        return result;
    }

    public int BeginAuthSession(byte[] ticket, SteamID user)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(ticket))
            {
            buffer.CopyToNative();
            return NativeMethods.GameServer_BeginAuthSession(buffer.Pointer, buffer.Size, user.Value);
        }
    }

    public bool HandleIncomingPacket(byte[] data, uint sourceIp, ushort sourcePort)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(data))
            {
            buffer.CopyToNative();
            return NativeMethods.GameServer_HandleIncomingPacket(buffer.Pointer, buffer.Size, sourceIp, sourcePort);
        }
    }

    // Returns the packet's size, 0 when none waits; a size outside the array fails with
    // ArgumentOutOfRangeException.
    public int GetNextOutgoingPacket(byte[] buffer, out uint address, out ushort port)
    {
        CheckIfUsable();
        address = 0;
        port = 0;
        using (var native = new NativeBuffer(buffer))
            {
            int count = NativeMethods.GameServer_GetNextOutgoingPacket(native.Pointer, native.Size, ref address, ref port);
            native.CopyToManaged(count);
            return count;
        }
    }

    public GameServerGetNextOutgoingPacketResult GetNextOutgoingPacket(byte[] buffer)
    {
        var result = new GameServerGetNextOutgoingPacketResult();
        result.Size = GetNextOutgoingPacket(buffer, out result.Address, out result.Port);
        return result;
    }
}
}
