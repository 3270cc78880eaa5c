using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The outcome of storing the stats: 12 bytes, the game at 0, the result code at 8.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct UserStatsStored
{
    private readonly AppID game;
    private readonly int result;

    public AppID Game { get { return game; } }
    public int Result { get { return result; } }

    public static UserStatsStored Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<UserStatsStored>(data, dataSize); }
}
}
