using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A user asks to open a peer-to-peer session: 8 bytes, the user.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct P2PSessionRequest
{
    private readonly SteamID remote;

    public SteamID Remote { get { return remote; } }

    public static P2PSessionRequest Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<P2PSessionRequest>(data, dataSize); }
}
}
