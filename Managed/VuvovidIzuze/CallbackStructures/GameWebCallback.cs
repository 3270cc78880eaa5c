using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// A web page the client asks the game to open. The binding defines this layout: 256 bytes, the
// address as UTF-8 up to its first zero byte, read no further than the array.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GameWebCallback
{
    public const int URLSize = 256;

    [MarshalAs(UnmanagedType.ByValArray, SizeConst = URLSize)]
    private readonly byte[] url;

    public string URL { get { return NativeAccess.ReadInlineUtf8(url); } }

    public static GameWebCallback Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GameWebCallback>(data, dataSize); }
}
}
