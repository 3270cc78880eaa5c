using System;
using System.Collections.Generic;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.Implementations
{
// Peer-to-peer packets to and from other users, their sessions, and listen and connection sockets.
// Bytes travel through native buffers; a received size beyond the caller's array fails with
// ArgumentOutOfRangeException and copies nothing.
public class Networking : SteamService
{
    private Queue<P2PSessionRequest> p2pSessionRequestQueue = new Queue<P2PSessionRequest>();
    private Queue<P2PSessionConnectFail> p2pSessionConnectFailQueue = new Queue<P2PSessionConnectFail>();
    private Queue<SocketStatusCallback> socketStatusCallbackQueue = new Queue<SocketStatusCallback>();

    public event CallbackHandler<P2PSessionRequest> P2PSessionRequest;
    public event CallbackHandler<P2PSessionConnectFail> P2PSessionConnectFail;
    public event CallbackHandler<SocketStatusCallback> SocketStatusCallback;

    public Networking()
    {
        CallbackRegistry.Add(CallbackID.P2PSessionRequest, (data, size) => p2pSessionRequestQueue.Enqueue(CallbackStructures.P2PSessionRequest.Create(data, size)));
        CallbackRegistry.Add(CallbackID.P2PSessionConnectFail,
                             (data, size) => p2pSessionConnectFailQueue.Enqueue(CallbackStructures.P2PSessionConnectFail.Create(data, size)));
        CallbackRegistry.Add(CallbackID.SocketStatusCallback,
                             (data, size) => socketStatusCallbackQueue.Enqueue(CallbackStructures.SocketStatusCallback.Create(data, size)));
    }

    public override void RaiseQueuedEvents()
    {
        RaiseCallbackEvents(p2pSessionRequestQueue, P2PSessionRequest);
        RaiseCallbackEvents(p2pSessionConnectFailQueue, P2PSessionConnectFail);
        RaiseCallbackEvents(socketStatusCallbackQueue, SocketStatusCallback);
    }

    public override void ReleaseCallbackState()
    {
        p2pSessionRequestQueue = null;
        p2pSessionConnectFailQueue = null;
        socketStatusCallbackQueue = null;
        P2PSessionRequest = null;
        P2PSessionConnectFail = null;
        SocketStatusCallback = null;
    }

    public override void CheckInterfaceState() {}

    // A null or empty array is refused before the native call.
    public bool SendP2PPacket(SteamID remote, byte[] data, int sendType, int channel)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(data))
        {
            buffer.CopyToNative();
            return NativeMethods.Networking_SendP2PPacket(remote.Value, buffer.Pointer, (uint)buffer.Size, sendType, channel);
        }
    }

    public bool IsP2PPacketAvailable(out uint messageSize, int channel)
    {
        CheckIfUsable();
        messageSize = 0;
        return NativeMethods.Networking_IsP2PPacketAvailable(ref messageSize, channel);
    }

    public NetworkingIsP2PPacketAvailableResult IsP2PPacketAvailable(int channel)
    {
        var result = new NetworkingIsP2PPacketAvailableResult();
        result.Success = IsP2PPacketAvailable(out result.MessageSize, channel);
        return result;
    }

    // The packet's bytes are copied whatever the native result; the size keeps the native value.
    public bool ReadP2PPacket(byte[] data, out uint messageSize, out SteamID remote, int channel)
    {
        CheckIfUsable();
        messageSize = 0;
        using (var buffer = new NativeBuffer(data))
        {
            ulong remoteValue = 0;
            bool result = NativeMethods.Networking_ReadP2PPacket(buffer.Pointer, (uint)buffer.Size, ref messageSize, ref remoteValue, channel);
            remote = new SteamID(remoteValue);
            CopyBack(buffer, messageSize);
            return result;
        }
    }

    public NetworkingReadP2PPacketResult ReadP2PPacket(byte[] data, int channel)
    {
        var result = new NetworkingReadP2PPacketResult();
        result.Success = ReadP2PPacket(data, out result.MessageSize, out result.Remote, channel);
        return result;
    }

    public bool AcceptP2PSessionWithUser(SteamID remote)
    {
        CheckIfUsable();
        return NativeMethods.Networking_AcceptP2PSessionWithUser(remote.Value);
    }

    public bool CloseP2PSessionWithUser(SteamID remote)
    {
        CheckIfUsable();
        return NativeMethods.Networking_CloseP2PSessionWithUser(remote.Value);
    }

    public bool CloseP2PChannelWithUser(SteamID remote, int channel)
    {
        CheckIfUsable();
        return NativeMethods.Networking_CloseP2PChannelWithUser(remote.Value, channel);
    }

    // The native record's size is checked (error 5003) before the state is asked for.
    public bool GetP2PSessionState(SteamID remote, out P2PSessionState state)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(System.Runtime.InteropServices.Marshal.SizeOf(typeof(P2PSessionState))))
        {
            if (NativeMethods.Networking_GetP2PSessionStateSize() != buffer.Size)
                ErrorText.RaiseError(ErrorCodes.NativeStructSizeMismatch, typeof(P2PSessionState).Name);
            bool result = NativeMethods.Networking_GetP2PSessionState(remote.Value, buffer.Pointer);
            state = P2PSessionState.Create(buffer.Pointer, buffer.Size);
            return result;
        }
    }

    public NetworkingGetP2PSessionStateResult GetP2PSessionState(SteamID remote)
    {
        var result = new NetworkingGetP2PSessionStateResult();
        result.Success = GetP2PSessionState(remote, out result.State);
        return result;
    }

    public bool AllowP2PPacketRelay(bool allow)
    {
        CheckIfUsable();
        return NativeMethods.Networking_AllowP2PPacketRelay(allow);
    }

    public NetListenSocketHandle CreateListenSocket(int virtualPort, uint ip, ushort port, bool allowPacketRelay)
    {
        CheckIfUsable();
        return new NetListenSocketHandle(NativeMethods.Networking_CreateListenSocket(virtualPort, ip, port, allowPacketRelay));
    }

    public NetSocketHandle CreateP2PConnectionSocket(SteamID target, int virtualPort, int timeoutSeconds, bool allowPacketRelay)
    {
        CheckIfUsable();
        return new NetSocketHandle(NativeMethods.Networking_CreateP2PConnectionSocket(target.Value, virtualPort, timeoutSeconds, allowPacketRelay));
    }

    public NetSocketHandle CreateConnectionSocket(uint ip, ushort port, int timeoutSeconds)
    {
        CheckIfUsable();
        return new NetSocketHandle(NativeMethods.Networking_CreateConnectionSocket(ip, port, timeoutSeconds));
    }

    public bool DestroySocket(NetSocketHandle socket, bool notifyRemoteEnd)
    {
        CheckIfUsable();
        return NativeMethods.Networking_DestroySocket(socket.Value, notifyRemoteEnd);
    }

    public bool DestroyListenSocket(NetListenSocketHandle socket, bool notifyRemoteEnd)
    {
        CheckIfUsable();
        return NativeMethods.Networking_DestroyListenSocket(socket.Value, notifyRemoteEnd);
    }

    public bool SendDataOnSocket(NetSocketHandle socket, byte[] data, bool reliable)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(data))
        {
            buffer.CopyToNative();
            return NativeMethods.Networking_SendDataOnSocket(socket.Value, buffer.Pointer, (uint)buffer.Size, reliable);
        }
    }

    public bool IsDataAvailableOnSocket(NetSocketHandle socket, out uint messageSize)
    {
        CheckIfUsable();
        messageSize = 0;
        return NativeMethods.Networking_IsDataAvailableOnSocket(socket.Value, ref messageSize);
    }

    public NetworkingIsDataAvaibleOnSocketResult IsDataAvailableOnSocket(NetSocketHandle socket)
    {
        var result = new NetworkingIsDataAvaibleOnSocketResult();
        result.Success = IsDataAvailableOnSocket(socket, out result.MessageSize);
        return result;
    }

    public bool RetrieveDataFromSocket(NetSocketHandle socket, byte[] data, out uint messageSize)
    {
        CheckIfUsable();
        messageSize = 0;
        using (var buffer = new NativeBuffer(data))
        {
            bool result = NativeMethods.Networking_RetrieveDataFromSocket(socket.Value, buffer.Pointer, (uint)buffer.Size, ref messageSize);
            CopyBack(buffer, messageSize);
            return result;
        }
    }

    public NetworkingRetrieveDataFromSocketResult RetrieveDataFromSocket(NetSocketHandle socket, byte[] data)
    {
        var result = new NetworkingRetrieveDataFromSocketResult();
        result.Success = RetrieveDataFromSocket(socket, data, out result.MessageSize);
        return result;
    }

    public bool IsDataAvailable(NetListenSocketHandle listenSocket, out uint messageSize, out NetSocketHandle socket)
    {
        CheckIfUsable();
        messageSize = 0;
        uint socketValue = 0;
        bool result = NativeMethods.Networking_IsDataAvailable(listenSocket.Value, ref messageSize, ref socketValue);
        socket = new NetSocketHandle(socketValue);
        return result;
    }

    public NetworkingIsDataAvailableResult IsDataAvailable(NetListenSocketHandle listenSocket)
    {
        var result = new NetworkingIsDataAvailableResult();
        result.Success = IsDataAvailable(listenSocket, out result.MessageSize, out result.Socket);
        return result;
    }

    // The socket the data arrived on is set after the copy.
    public bool RetrieveData(NetListenSocketHandle listenSocket, byte[] data, out uint messageSize, out NetSocketHandle socket)
    {
        CheckIfUsable();
        messageSize = 0;
        using (var buffer = new NativeBuffer(data))
        {
            uint socketValue = 0;
            bool result = NativeMethods.Networking_RetrieveData(listenSocket.Value, buffer.Pointer, (uint)buffer.Size, ref messageSize, ref socketValue);
            CopyBack(buffer, messageSize);
            socket = new NetSocketHandle(socketValue);
            return result;
        }
    }

    public NetworkingRetrieveDataResult RetrieveData(NetListenSocketHandle listenSocket, byte[] data)
    {
        var result = new NetworkingRetrieveDataResult();
        result.Success = RetrieveData(listenSocket, data, out result.MessageSize, out result.Socket);
        return result;
    }

    public bool GetSocketInfo(NetSocketHandle socket, out SteamID remote, out int status, out uint remoteIP, out ushort remotePort)
    {
        CheckIfUsable();
        ulong remoteValue = 0;
        status = 0;
        remoteIP = 0;
        remotePort = 0;
        bool result = NativeMethods.Networking_GetSocketInfo(socket.Value, ref remoteValue, ref status, ref remoteIP, ref remotePort);
        remote = new SteamID(remoteValue);
        return result;
    }

    public NetworkingGetSocketInfoResult GetSocketInfo(NetSocketHandle socket)
    {
        var result = new NetworkingGetSocketInfoResult();
        result.Success = GetSocketInfo(socket, out result.Remote, out result.Status, out result.RemoteIP, out result.RemotePort);
        return result;
    }

    public bool GetListenSocketInfo(NetListenSocketHandle socket, out uint ip, out ushort port)
    {
        CheckIfUsable();
        ip = 0;
        port = 0;
        return NativeMethods.Networking_GetListenSocketInfo(socket.Value, ref ip, ref port);
    }

    public NetworkingGetListenSocketInfoResult GetListenSocketInfo(NetListenSocketHandle socket)
    {
        var result = new NetworkingGetListenSocketInfoResult();
        result.Success = GetListenSocketInfo(socket, out result.IP, out result.Port);
        return result;
    }

    public int GetSocketConnectionType(NetSocketHandle socket)
    {
        CheckIfUsable();
        return NativeMethods.Networking_GetSocketConnectionType(socket.Value);
    }

    public int GetMaxPacketSize(NetSocketHandle socket)
    {
        CheckIfUsable();
        return NativeMethods.Networking_GetMaxPacketSize(socket.Value);
    }

    // Copies the received bytes back; a size beyond the array (or beyond an int) fails with
    // ArgumentOutOfRangeException and copies nothing.
    private static void CopyBack(NativeBuffer buffer, uint messageSize)
    {
        if (messageSize > (uint)buffer.Size)
            throw new ArgumentOutOfRangeException("messageSize", "The received size lies outside the array.");
        buffer.CopyToManaged((int)messageSize);
    }
}
}
