using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The user asks to join a friend's game. The binding defines this layout: 264 bytes, the friend at 0,
// the connect text at 8, 256 bytes of UTF-8 up to the first zero byte.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GameRichPresenceJoinRequested
{
    private readonly SteamID friend;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 256)]
    private readonly byte[] connect;

    public SteamID Friend { get { return friend; } }
    public string Connect { get { return NativeAccess.ReadInlineUtf8(connect); } }

    public static GameRichPresenceJoinRequested Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GameRichPresenceJoinRequested>(data, dataSize); }
}
}
