using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of an authentication ticket; its native form is the uint number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct AuthTicketHandle
{
    private readonly uint value;

    public AuthTicketHandle(uint value) { this.value = value; }

    public uint Value { get { return value; } }

    public static bool operator ==(AuthTicketHandle a, AuthTicketHandle b) { return a.value == b.value; }
    public static bool operator !=(AuthTicketHandle a, AuthTicketHandle b) { return a.value != b.value; }

    public bool Equals(AuthTicketHandle other) { return this == other; }
    public override bool Equals(object other) { return other is AuthTicketHandle && this == (AuthTicketHandle)other; }
    public override int GetHashCode() { return (int)value; }
    public override string ToString() { return ValueText.Format(value); }
}
}
