using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of an HTTP request; its native form is the uint number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct HTTPRequestHandle
{
    private readonly uint value;

    public HTTPRequestHandle(uint value) { this.value = value; }

    public uint Value { get { return value; } }

    public static bool operator ==(HTTPRequestHandle a, HTTPRequestHandle b) { return a.value == b.value; }
    public static bool operator !=(HTTPRequestHandle a, HTTPRequestHandle b) { return a.value != b.value; }

    public bool Equals(HTTPRequestHandle other) { return this == other; }
    public override bool Equals(object other) { return other is HTTPRequestHandle && this == (HTTPRequestHandle)other; }
    public override int GetHashCode() { return (int)value; }
    public override string ToString() { return ValueText.Format(value); }
}
}
