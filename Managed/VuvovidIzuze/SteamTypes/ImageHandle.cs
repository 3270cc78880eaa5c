using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of an image held by the client; its native form is the int number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct ImageHandle
{
    private readonly int value;

    public ImageHandle(int value) { this.value = value; }

    public int Value { get { return value; } }

    public static readonly ImageHandle NoImage = new ImageHandle(0);
    public static readonly ImageHandle Loading = new ImageHandle(-1);

    // Neither "no image" nor "still loading".
    public bool IsValid { get { return value != 0 && value != -1; } }

    public static bool operator ==(ImageHandle a, ImageHandle b) { return a.value == b.value; }
    public static bool operator !=(ImageHandle a, ImageHandle b) { return a.value != b.value; }

    public bool Equals(ImageHandle other) { return this == other; }
    public override bool Equals(object other) { return other is ImageHandle && this == (ImageHandle)other; }
    public override int GetHashCode() { return value; }
    public override string ToString() { return ValueText.Format(value); }
}
}
