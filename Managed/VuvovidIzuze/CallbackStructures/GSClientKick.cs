using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The server must drop a player: 12 bytes, the player at 0, the deny reason at 8.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GSClientKick
{
    private readonly SteamID user;
    private readonly int denyReason;

    public SteamID User { get { return user; } }
    public int DenyReason { get { return denyReason; } }

    public static GSClientKick Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GSClientKick>(data, dataSize); }
}
}
