using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to an entry download: 20 bytes, the leaderboard at 0, the entries at 8, their count at 16.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LeaderboardScoresDownloaded
{
    private readonly LeaderboardHandle leaderboard;
    private readonly LeaderboardEntriesHandle entries;
    private readonly int entryCount;

    public LeaderboardHandle Leaderboard { get { return leaderboard; } }
    public LeaderboardEntriesHandle Entries { get { return entries; } }
    public int EntryCount { get { return entryCount; } }

    public static LeaderboardScoresDownloaded Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LeaderboardScoresDownloaded>(data, dataSize); }
}
}
