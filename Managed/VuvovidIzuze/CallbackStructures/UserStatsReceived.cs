using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The report that a user's stats arrived: 20 bytes, the game at 0, the result code at 8, the user at 12.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct UserStatsReceived
{
    private readonly AppID game;
    private readonly int result;
    private readonly SteamID user;

    public AppID Game { get { return game; } }
    public int Result { get { return result; } }
    public SteamID User { get { return user; } }

    public static UserStatsReceived Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<UserStatsReceived>(data, dataSize); }
}
}
