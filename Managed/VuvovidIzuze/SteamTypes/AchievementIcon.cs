using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of an achievement's icon; its native form is the int number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct AchievementIcon
{
    private readonly int value;

    public AchievementIcon(int value) { this.value = value; }

    public int Value { get { return value; } }

    public static bool operator ==(AchievementIcon a, AchievementIcon b) { return a.value == b.value; }
    public static bool operator !=(AchievementIcon a, AchievementIcon b) { return a.value != b.value; }

    public bool Equals(AchievementIcon other) { return this == other; }
    public override bool Equals(object other) { return other is AchievementIcon && this == (AchievementIcon)other; }
    public override int GetHashCode() { return value; }
    public override string ToString() { return ValueText.Format(value); }
}
}
