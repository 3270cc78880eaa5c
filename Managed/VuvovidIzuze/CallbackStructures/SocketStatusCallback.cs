using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A socket's state changed: 20 bytes, the socket at 0, its listen socket at 4, the remote user at 8,
// the state at 16.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct SocketStatusCallback
{
    private readonly NetSocketHandle socket;
    private readonly NetListenSocketHandle listenSocket;
    private readonly SteamID remote;
    private readonly int state;

    public NetSocketHandle Socket { get { return socket; } }
    public NetListenSocketHandle ListenSocket { get { return listenSocket; } }
    public SteamID Remote { get { return remote; } }
    public int State { get { return state; } }

    public static SocketStatusCallback Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<SocketStatusCallback>(data, dataSize); }
}
}
