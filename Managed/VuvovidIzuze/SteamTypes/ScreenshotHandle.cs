using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of a screenshot; its native form is the uint number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct ScreenshotHandle
{
    private readonly uint value;

    public ScreenshotHandle(uint value) { this.value = value; }

    public uint Value { get { return value; } }

    public static bool operator ==(ScreenshotHandle a, ScreenshotHandle b) { return a.value == b.value; }
    public static bool operator !=(ScreenshotHandle a, ScreenshotHandle b) { return a.value != b.value; }

    public bool Equals(ScreenshotHandle other) { return this == other; }
    public override bool Equals(object other) { return other is ScreenshotHandle && this == (ScreenshotHandle)other; }
    public override int GetHashCode() { return (int)value; }
    public override string ToString() { return ValueText.Format(value); }
}
}
