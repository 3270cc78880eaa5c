using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of a published file; its native form is the ulong number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct PublishedFileId
{
    private readonly ulong value;

    public PublishedFileId(ulong value) { this.value = value; }

    public ulong Value { get { return value; } }

    public static bool operator ==(PublishedFileId a, PublishedFileId b) { return a.value == b.value; }
    public static bool operator !=(PublishedFileId a, PublishedFileId b) { return a.value != b.value; }

    public bool Equals(PublishedFileId other) { return this == other; }
    public override bool Equals(object other) { return other is PublishedFileId && this == (PublishedFileId)other; }
    public override int GetHashCode() { return (int)((uint)value ^ (uint)(value >> 32)); }
    public override string ToString() { return ValueText.Format(value); }
}
}
