using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of the handle of an asynchronous call; its native form is the ulong number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct SteamAPICall
{
    private readonly ulong value;

    public SteamAPICall(ulong value) { this.value = value; }

    public ulong Value { get { return value; } }

    // The raw number, as the native entry points take it.
    public ulong ToUInt64() { return value; }

    public static bool operator ==(SteamAPICall a, SteamAPICall b) { return a.value == b.value; }
    public static bool operator !=(SteamAPICall a, SteamAPICall b) { return a.value != b.value; }

    public bool Equals(SteamAPICall other) { return this == other; }
    public override bool Equals(object other) { return other is SteamAPICall && this == (SteamAPICall)other; }
    public override int GetHashCode() { return (int)((uint)value ^ (uint)(value >> 32)); }
    public override string ToString() { return ValueText.Format(value); }
}
}
