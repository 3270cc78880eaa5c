using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A user's stats stored by the server: 12 bytes, the result code at 0, the user at 4.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GSStatsStored
{
    private readonly int result;
    private readonly SteamID user;

    public int Result { get { return result; } }
    public SteamID User { get { return user; } }

    public static GSStatsStored Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GSStatsStored>(data, dataSize); }
}
}
