using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The server's gameplay stats: 16 bytes, the result code at 0, the rank at 4, the total connects at 8,
// the total minutes played at 12.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GSGameplayStats
{
    private readonly int result;
    private readonly int rank;
    private readonly uint totalConnects;
    private readonly uint totalMinutesPlayed;

    public int Result { get { return result; } }
    public int Rank { get { return rank; } }
    public uint TotalConnects { get { return totalConnects; } }
    public uint TotalMinutesPlayed { get { return totalMinutesPlayed; } }

    public static GSGameplayStats Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GSGameplayStats>(data, dataSize); }
}
}
