using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of an update of a published file in progress; its native form is the ulong number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct PublishedFileUpdateHandle
{
    private readonly ulong value;

    public PublishedFileUpdateHandle(ulong value) { this.value = value; }

    public ulong Value { get { return value; } }

    public static readonly PublishedFileUpdateHandle Invalid = new PublishedFileUpdateHandle(ulong.MaxValue);

    public static bool operator ==(PublishedFileUpdateHandle a, PublishedFileUpdateHandle b) { return a.value == b.value; }
    public static bool operator !=(PublishedFileUpdateHandle a, PublishedFileUpdateHandle b) { return a.value != b.value; }

    public bool Equals(PublishedFileUpdateHandle other) { return this == other; }
    public override bool Equals(object other) { return other is PublishedFileUpdateHandle && this == (PublishedFileUpdateHandle)other; }
    public override int GetHashCode() { return (int)((uint)value ^ (uint)(value >> 32)); }
    public override string ToString() { return ValueText.Format(value); }
}
}
