using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A peer-to-peer session failed: 12 bytes, the user at 0, the session error (one byte) at 8.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct P2PSessionConnectFail
{
    private readonly SteamID remote;
    private readonly byte sessionError;

    public SteamID Remote { get { return remote; } }
    public byte SessionError { get { return sessionError; } }

    public static P2PSessionConnectFail Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<P2PSessionConnectFail>(data, dataSize); }
}
}
