using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of a query sent to one game server; its native form is the int number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct ServerQueryHandle
{
    private readonly int value;

    public ServerQueryHandle(int value) { this.value = value; }

    public int Value { get { return value; } }

    public static readonly ServerQueryHandle Invalid = new ServerQueryHandle(-1);

    public static bool operator ==(ServerQueryHandle a, ServerQueryHandle b) { return a.value == b.value; }
    public static bool operator !=(ServerQueryHandle a, ServerQueryHandle b) { return a.value != b.value; }

    public bool Equals(ServerQueryHandle other) { return this == other; }
    public override bool Equals(object other) { return other is ServerQueryHandle && this == (ServerQueryHandle)other; }
    public override int GetHashCode() { return value; }
    public override string ToString() { return ValueText.Format(value); }
}
}
