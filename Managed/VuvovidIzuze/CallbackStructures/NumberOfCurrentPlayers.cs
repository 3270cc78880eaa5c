using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// The number of players of the game now: 8 bytes, success (one byte) at 0, the players at 4.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct NumberOfCurrentPlayers
{
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool success;
    private readonly int players;

    public bool Success { get { return success; } }
    public int Players { get { return players; } }

    public static NumberOfCurrentPlayers Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<NumberOfCurrentPlayers>(data, dataSize); }
}
}
