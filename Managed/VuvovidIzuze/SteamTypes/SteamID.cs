using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of the identifier of a user, group, lobby or game server; its native form is the ulong number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct SteamID
{
    private readonly ulong value;

    public SteamID(ulong value) { this.value = value; }

    public ulong Value { get { return value; } }

    public static readonly SteamID Invalid = new SteamID(0);

    public static bool operator ==(SteamID a, SteamID b) { return a.value == b.value; }
    public static bool operator !=(SteamID a, SteamID b) { return a.value != b.value; }

    public bool Equals(SteamID other) { return this == other; }
    public override bool Equals(object other) { return other is SteamID && this == (SteamID)other; }
    public override int GetHashCode() { return (int)((uint)value ^ (uint)(value >> 32)); }
    public override string ToString() { return ValueText.Format(value); }
}
}
