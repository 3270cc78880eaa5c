using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.SteamTypes
{
// One downloaded leaderboard entry: 28 bytes, the user at 0, the global rank at 8, the score at 12, the
// number of detail values at 16, the attached content at 20.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LeaderboardEntry
{
    private readonly SteamID user;
    private readonly int globalRank;
    private readonly int score;
    private readonly int details;
    private readonly UGCHandle uGC;

    public SteamID User { get { return user; } }
    public int GlobalRank { get { return globalRank; } }
    public int Score { get { return score; } }
    public int Details { get { return details; } }
    public UGCHandle UGC { get { return uGC; } }

    public static LeaderboardEntry Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LeaderboardEntry>(data, dataSize); }
}
}
