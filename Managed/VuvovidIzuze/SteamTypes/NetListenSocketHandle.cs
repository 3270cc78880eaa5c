using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of a listening socket; its native form is the uint number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct NetListenSocketHandle
{
    private readonly uint value;

    public NetListenSocketHandle(uint value) { this.value = value; }

    public uint Value { get { return value; } }

    public static bool operator ==(NetListenSocketHandle a, NetListenSocketHandle b) { return a.value == b.value; }
    public static bool operator !=(NetListenSocketHandle a, NetListenSocketHandle b) { return a.value != b.value; }

    public bool Equals(NetListenSocketHandle other) { return this == other; }
    public override bool Equals(object other) { return other is NetListenSocketHandle && this == (NetListenSocketHandle)other; }
    public override int GetHashCode() { return (int)value; }
    public override string ToString() { return ValueText.Format(value); }
}
}
