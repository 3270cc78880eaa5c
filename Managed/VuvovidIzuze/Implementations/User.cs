using System;
using System.Collections.Generic;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.Implementations
{
// The client's user: the logon state and the local user's id, the game-connection handshake, usage
// tracking, the user's data folder, voice, and authentication tickets. Buffers named in the
// arguments are the caller's native addresses and pass through unchecked.
public class User : SteamService
{
    private const int DataFolderSize = 256;

    private Queue<SteamServersConnected> steamServersConnectedQueue = new Queue<SteamServersConnected>();
    private Queue<SteamServerConnectFailure> steamServerConnectFailureQueue = new Queue<SteamServerConnectFailure>();
    private Queue<SteamServersDisconnected> steamServersDisconnectedQueue = new Queue<SteamServersDisconnected>();
    private Queue<ClientGameServerDeny> clientGameServerDenyQueue = new Queue<ClientGameServerDeny>();
    private Queue<IPCFailure> iPCFailureQueue = new Queue<IPCFailure>();
    private Queue<ValidateAuthTicketResponse> validateAuthTicketResponseQueue = new Queue<ValidateAuthTicketResponse>();
    private Queue<GetAuthSessionTicketResponse> getAuthSessionTicketResponseQueue = new Queue<GetAuthSessionTicketResponse>();
    private Queue<GameWebCallback> gameWebCallbackQueue = new Queue<GameWebCallback>();

    public event CallbackHandler<SteamServersConnected> SteamServersConnected;
    public event CallbackHandler<SteamServerConnectFailure> SteamServerConnectFailure;
    public event CallbackHandler<SteamServersDisconnected> SteamServersDisconnected;
    public event CallbackHandler<ClientGameServerDeny> ClientGameServerDeny;
    public event CallbackHandler<IPCFailure> IPCFailure;
    public event CallbackHandler<ValidateAuthTicketResponse> ValidateAuthTicketResponse;
    public event CallbackHandler<GetAuthSessionTicketResponse> GetAuthSessionTicketResponse;
    public event CallbackHandler<GameWebCallback> GameWebCallback;

    public User()
    {
        CallbackRegistry.Add(CallbackID.SteamServersConnected, (data, size) => steamServersConnectedQueue.Enqueue(CallbackStructures.SteamServersConnected.Create(data, size)));
        CallbackRegistry.Add(CallbackID.SteamServerConnectFailure, (data, size) => steamServerConnectFailureQueue.Enqueue(CallbackStructures.SteamServerConnectFailure.Create(data, size)));
        CallbackRegistry.Add(CallbackID.SteamServersDisconnected, (data, size) => steamServersDisconnectedQueue.Enqueue(CallbackStructures.SteamServersDisconnected.Create(data, size)));
        CallbackRegistry.Add(CallbackID.ClientGameServerDeny, (data, size) => clientGameServerDenyQueue.Enqueue(CallbackStructures.ClientGameServerDeny.Create(data, size)));
        CallbackRegistry.Add(CallbackID.IPCFailure, (data, size) => iPCFailureQueue.Enqueue(CallbackStructures.IPCFailure.Create(data, size)));
        CallbackRegistry.Add(CallbackID.ValidateAuthTicketResponse, (data, size) => validateAuthTicketResponseQueue.Enqueue(CallbackStructures.ValidateAuthTicketResponse.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GetAuthSessionTicketResponse, (data, size) => getAuthSessionTicketResponseQueue.Enqueue(CallbackStructures.GetAuthSessionTicketResponse.Create(data, size)));
        CallbackRegistry.Add(CallbackID.GameWebCallback, (data, size) => gameWebCallbackQueue.Enqueue(CallbackStructures.GameWebCallback.Create(data, size)));
    }

    public override void RaiseQueuedEvents()
    {
        RaiseCallbackEvents(steamServersConnectedQueue, SteamServersConnected);
        RaiseCallbackEvents(steamServerConnectFailureQueue, SteamServerConnectFailure);
        RaiseCallbackEvents(steamServersDisconnectedQueue, SteamServersDisconnected);
        RaiseCallbackEvents(clientGameServerDenyQueue, ClientGameServerDeny);
        RaiseCallbackEvents(iPCFailureQueue, IPCFailure);
        RaiseCallbackEvents(validateAuthTicketResponseQueue, ValidateAuthTicketResponse);
        RaiseCallbackEvents(getAuthSessionTicketResponseQueue, GetAuthSessionTicketResponse);
        RaiseCallbackEvents(gameWebCallbackQueue, GameWebCallback);
    }

    public override void ReleaseCallbackState()
    {
        steamServersConnectedQueue = null;
        steamServerConnectFailureQueue = null;
        steamServersDisconnectedQueue = null;
        clientGameServerDenyQueue = null;
        iPCFailureQueue = null;
        validateAuthTicketResponseQueue = null;
        getAuthSessionTicketResponseQueue = null;
        gameWebCallbackQueue = null;
        SteamServersConnected = null;
        SteamServerConnectFailure = null;
        SteamServersDisconnected = null;
        ClientGameServerDeny = null;
        IPCFailure = null;
        ValidateAuthTicketResponse = null;
        GetAuthSessionTicketResponse = null;
        GameWebCallback = null;
    }

    public override void CheckInterfaceState() {}

    public bool IsLoggedOn()
    {
        CheckIfUsable();
        return NativeMethods.User_IsLoggedOn();
    }

    public SteamID GetSteamID()
    {
        CheckIfUsable();
        return new SteamID(NativeMethods.User_GetSteamID());
    }

    public int InitiateGameConnection(IntPtr authBlob, int maxBytes, SteamID gameServer, uint serverIP, ushort serverPort, bool secure)
    {
        CheckIfUsable();
        return NativeMethods.User_InitiateGameConnection(authBlob, maxBytes, gameServer.Value, serverIP, serverPort, secure);
    }

    public void TerminateGameConnection(uint serverIP, ushort serverPort)
    {
        CheckIfUsable();
        NativeMethods.User_TerminateGameConnection(serverIP, serverPort);
    }

    public void TrackAppUsageEvent(GameID game, int usageEvent, string extraInfo)
    {
        CheckIfUsable();
        using (var text = new NativeText(extraInfo))
            NativeMethods.User_TrackAppUsageEvent(game.Value, usageEvent, text.GetUtf8Pointer());
    }

    // The folder is read from a zeroed buffer of 256 bytes whatever the native result is.
    public bool GetUserDataFolder(out string folder)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(DataFolderSize))
        {
            bool result = NativeMethods.User_GetUserDataFolder(buffer.Pointer, buffer.Size);
            folder = buffer.ReadUtf8Text();
            return result;
        }
    }

    public UserGetUserDataFolder GetUserDataFolder()
    {
        var result = new UserGetUserDataFolder();
        result.Success = GetUserDataFolder(out result.Folder);
        return result;
    }

    public void StartVoiceRecording()
    {
        CheckIfUsable();
        NativeMethods.User_StartVoiceRecording();
    }

    public void StopVoiceRecording()
    {
        CheckIfUsable();
        NativeMethods.User_StopVoiceRecording();
    }

    public int GetAvailableVoice(out uint compressed, out uint uncompressed, uint desiredSampleRate)
    {
        CheckIfUsable();
        compressed = 0;
        uncompressed = 0;
        return NativeMethods.User_GetAvailableVoice(ref compressed, ref uncompressed, desiredSampleRate);
    }

    public UserGetAvailableVoiceResult GetAvailableVoice(uint desiredSampleRate)
    {
        var result = new UserGetAvailableVoiceResult();
        result.Result = GetAvailableVoice(out result.Compressed, out result.Uncompressed, desiredSampleRate);
        return result;
    }

    public int GetVoice(bool wantCompressed, IntPtr buffer, uint bufferSize, out uint bytesWritten, bool wantUncompressed, IntPtr uncompressedBuffer,
                        uint uncompressedBufferSize, out uint uncompressedBytesWritten, uint desiredSampleRate)
    {
        CheckIfUsable();
        bytesWritten = 0;
        uncompressedBytesWritten = 0;
        return NativeMethods.User_GetVoice(wantCompressed, buffer, bufferSize, ref bytesWritten, wantUncompressed, uncompressedBuffer, uncompressedBufferSize,
                                           ref uncompressedBytesWritten, desiredSampleRate);
    }

    public UserGetVoiceResult GetVoice(bool wantCompressed, IntPtr buffer, uint bufferSize, bool wantUncompressed, IntPtr uncompressedBuffer,
                                       uint uncompressedBufferSize, uint desiredSampleRate)
    {
        var result = new UserGetVoiceResult();
        result.Result = GetVoice(wantCompressed, buffer, bufferSize, out result.BytesWritten, wantUncompressed, uncompressedBuffer, uncompressedBufferSize,
                                 out result.UncompressedBytesWritten, desiredSampleRate);
        return result;
    }

    public int DecompressVoice(IntPtr compressed, uint compressedSize, IntPtr buffer, uint bufferSize, out uint bytesWritten, uint desiredSampleRate)
    {
        CheckIfUsable();
        bytesWritten = 0;
        return NativeMethods.User_DecompressVoice(compressed, compressedSize, buffer, bufferSize, ref bytesWritten, desiredSampleRate);
    }

    public UserDecompressVoiceResult DecompressVoice(IntPtr compressed, uint compressedSize, IntPtr buffer, uint bufferSize, uint desiredSampleRate)
    {
        var result = new UserDecompressVoiceResult();
        result.Result = DecompressVoice(compressed, compressedSize, buffer, bufferSize, out result.BytesWritten, desiredSampleRate);
        return result;
    }

    public uint GetVoiceOptimalSampleRate()
    {
        CheckIfUsable();
        return NativeMethods.User_GetVoiceOptimalSampleRate();
    }

    // The result is the ticket's number; the answer arrives as GetAuthSessionTicketResponse.
    public uint GetAuthSessionTicket(IntPtr ticketBuffer, int maxBytes, out uint ticketSize)
    {
        CheckIfUsable();
        ticketSize = 0;
        return NativeMethods.User_GetAuthSessionTicket(ticketBuffer, maxBytes, ref ticketSize);
    }

    public UserGetAuthSessionTicketResult GetAuthSessionTicket(IntPtr ticketBuffer, int maxBytes)
    {
        var result = new UserGetAuthSessionTicketResult();
        result.AuthTicket = GetAuthSessionTicket(ticketBuffer, maxBytes, out result.Size);
        return result;
    }

    public int BeginAuthSession(IntPtr ticket, int ticketSize, SteamID user)
    {
        CheckIfUsable();
        return NativeMethods.User_BeginAuthSession(ticket, ticketSize, user.Value);
    }

    public void EndAuthSession(SteamID user)
    {
        CheckIfUsable();
        NativeMethods.User_EndAuthSession(user.Value);
    }

    public void CancelAuthTicket(uint ticket)
    {
        CheckIfUsable();
        NativeMethods.User_CancelAuthTicket(ticket);
    }

    public bool IsBehindNAT()
    {
        CheckIfUsable();
        return NativeMethods.User_IsBehindNAT();
    }

    public void AdvertiseGame(SteamID gameServer, uint serverIP, ushort serverPort)
    {
        CheckIfUsable();
        NativeMethods.User_AdvertiseGame(gameServer.Value, serverIP, serverPort);
    }
}
}
