using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of a shared file of user content; its native form is the ulong number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct UGCHandle
{
    private readonly ulong value;

    public UGCHandle(ulong value) { this.value = value; }

    public ulong Value { get { return value; } }

    public static readonly UGCHandle Invalid = new UGCHandle(ulong.MaxValue);

    public static bool operator ==(UGCHandle a, UGCHandle b) { return a.value == b.value; }
    public static bool operator !=(UGCHandle a, UGCHandle b) { return a.value != b.value; }

    public bool Equals(UGCHandle other) { return this == other; }
    public override bool Equals(object other) { return other is UGCHandle && this == (UGCHandle)other; }
    public override int GetHashCode() { return (int)((uint)value ^ (uint)(value >> 32)); }
    public override string ToString() { return ValueText.Format(value); }
}
}
