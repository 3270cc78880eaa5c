using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A user's stats dropped by the server's native side: 8 bytes, the user.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GSStatsUnloaded
{
    private readonly SteamID user;

    public SteamID User { get { return user; } }

    public static GSStatsUnloaded Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GSStatsUnloaded>(data, dataSize); }
}
}
