using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A user's avatar arrived: 20 bytes, the user at 0, the image at 8, its width and height at 12 and 16.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct AvatarImageLoaded
{
    private readonly SteamID user;
    private readonly ImageHandle image;
    private readonly int width;
    private readonly int height;

    public SteamID User { get { return user; } }
    public ImageHandle Image { get { return image; } }
    public int Width { get { return width; } }
    public int Height { get { return height; } }

    public static AvatarImageLoaded Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<AvatarImageLoaded>(data, dataSize); }
}
}
