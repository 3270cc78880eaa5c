using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of an icon; its native form is the int number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct IconHandle
{
    private readonly int value;

    public IconHandle(int value) { this.value = value; }

    public int Value { get { return value; } }

    public static bool operator ==(IconHandle a, IconHandle b) { return a.value == b.value; }
    public static bool operator !=(IconHandle a, IconHandle b) { return a.value != b.value; }

    public bool Equals(IconHandle other) { return this == other; }
    public override bool Equals(object other) { return other is IconHandle && this == (IconHandle)other; }
    public override int GetHashCode() { return value; }
    public override string ToString() { return ValueText.Format(value); }
}
}
