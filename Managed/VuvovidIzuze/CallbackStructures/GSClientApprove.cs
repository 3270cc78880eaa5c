using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The server may let a player in: 8 bytes, the player.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GSClientApprove
{
    private readonly SteamID user;

    public SteamID User { get { return user; } }

    public static GSClientApprove Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GSClientApprove>(data, dataSize); }
}
}
