using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of a connected socket; its native form is the uint number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct NetSocketHandle
{
    private readonly uint value;

    public NetSocketHandle(uint value) { this.value = value; }

    public uint Value { get { return value; } }

    public static bool operator ==(NetSocketHandle a, NetSocketHandle b) { return a.value == b.value; }
    public static bool operator !=(NetSocketHandle a, NetSocketHandle b) { return a.value != b.value; }

    public bool Equals(NetSocketHandle other) { return this == other; }
    public override bool Equals(object other) { return other is NetSocketHandle && this == (NetSocketHandle)other; }
    public override int GetHashCode() { return (int)value; }
    public override string ToString() { return ValueText.Format(value); }
}
}
