using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to attaching content to a leaderboard: 12 bytes, the result code at 0, the leaderboard at 4.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LeaderboardUGCSet
{
    private readonly int result;
    private readonly LeaderboardHandle leaderboard;

    public int Result { get { return result; } }
    public LeaderboardHandle Leaderboard { get { return leaderboard; } }

    public static LeaderboardUGCSet Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LeaderboardUGCSet>(data, dataSize); }
}
}
