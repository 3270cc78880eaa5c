using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to the global stats request: 12 bytes, the game at 0, the result code at 8.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GlobalStatsReceived
{
    private readonly AppID game;
    private readonly int result;

    public AppID Game { get { return game; } }
    public int Result { get { return result; } }

    public static GlobalStatsReceived Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GlobalStatsReceived>(data, dataSize); }
}
}
