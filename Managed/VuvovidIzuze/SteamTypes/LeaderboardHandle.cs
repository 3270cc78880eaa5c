using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of a leaderboard; its native form is the ulong number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LeaderboardHandle
{
    private readonly ulong value;

    public LeaderboardHandle(ulong value) { this.value = value; }

    public ulong Value { get { return value; } }

    public static bool operator ==(LeaderboardHandle a, LeaderboardHandle b) { return a.value == b.value; }
    public static bool operator !=(LeaderboardHandle a, LeaderboardHandle b) { return a.value != b.value; }

    public bool Equals(LeaderboardHandle other) { return this == other; }
    public override bool Equals(object other) { return other is LeaderboardHandle && this == (LeaderboardHandle)other; }
    public override int GetHashCode() { return (int)((uint)value ^ (uint)(value >> 32)); }
    public override string ToString() { return ValueText.Format(value); }
}
}
