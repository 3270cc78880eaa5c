using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The server must refuse a player: 140 bytes, the player at 0, the deny reason at 8, an optional text
// at 12 (128 bytes of UTF-8 up to the first zero byte).
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GSClientDeny
{
    private readonly SteamID user;
    private readonly int denyReason;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 128)]
    private readonly byte[] optionalText;

    public SteamID User { get { return user; } }
    public int DenyReason { get { return denyReason; } }
    public string OptionalText { get { return NativeAccess.ReadInlineUtf8(optionalText); } }

    public static GSClientDeny Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GSClientDeny>(data, dataSize); }
}
}
