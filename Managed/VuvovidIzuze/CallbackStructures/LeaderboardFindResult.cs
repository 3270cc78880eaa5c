using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to a leaderboard search: 12 bytes, the leaderboard at 0, found (one byte) at 8.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LeaderboardFindResult
{
    private readonly LeaderboardHandle leaderboard;
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool leaderboardFound;

    public LeaderboardHandle Leaderboard { get { return leaderboard; } }
    public bool LeaderboardFound { get { return leaderboardFound; } }

    public static LeaderboardFindResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LeaderboardFindResult>(data, dataSize); }
}
}
