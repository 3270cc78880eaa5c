using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to a score upload: 28 bytes, success (one byte) at 0, the leaderboard at 4, the score at 12,
// changed (one byte) at 16, the new and the previous global rank at 20 and 24.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LeaderboardScoreUploaded
{
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool success;
    private readonly LeaderboardHandle leaderboard;
    private readonly int score;
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool scoreChanged;
    private readonly int globalRankNew;
    private readonly int globalRankPrevious;

    public bool Success { get { return success; } }
    public LeaderboardHandle Leaderboard { get { return leaderboard; } }
    public int Score { get { return score; } }
    public bool ScoreChanged { get { return scoreChanged; } }
    public int GlobalRankNew { get { return globalRankNew; } }
    public int GlobalRankPrevious { get { return globalRankPrevious; } }

    public static LeaderboardScoreUploaded Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LeaderboardScoreUploaded>(data, dataSize); }
}
}
