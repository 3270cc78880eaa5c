using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of a server list request; its native form is the uint number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct ServerListRequestHandle
{
    private readonly uint value;

    public ServerListRequestHandle(uint value) { this.value = value; }

    public uint Value { get { return value; } }

    public static readonly ServerListRequestHandle Invalid = new ServerListRequestHandle(0);

    public static bool operator ==(ServerListRequestHandle a, ServerListRequestHandle b) { return a.value == b.value; }
    public static bool operator !=(ServerListRequestHandle a, ServerListRequestHandle b) { return a.value != b.value; }

    public bool Equals(ServerListRequestHandle other) { return this == other; }
    public override bool Equals(object other) { return other is ServerListRequestHandle && this == (ServerListRequestHandle)other; }
    public override int GetHashCode() { return (int)value; }
    public override string ToString() { return ValueText.Format(value); }
}
}
