using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of a downloaded set of leaderboard entries; its native form is the ulong number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LeaderboardEntriesHandle
{
    private readonly ulong value;

    public LeaderboardEntriesHandle(ulong value) { this.value = value; }

    public ulong Value { get { return value; } }

    public static bool operator ==(LeaderboardEntriesHandle a, LeaderboardEntriesHandle b) { return a.value == b.value; }
    public static bool operator !=(LeaderboardEntriesHandle a, LeaderboardEntriesHandle b) { return a.value != b.value; }

    public bool Equals(LeaderboardEntriesHandle other) { return this == other; }
    public override bool Equals(object other) { return other is LeaderboardEntriesHandle && this == (LeaderboardEntriesHandle)other; }
    public override int GetHashCode() { return (int)((uint)value ^ (uint)(value >> 32)); }
    public override string ToString() { return ValueText.Format(value); }
}
}
