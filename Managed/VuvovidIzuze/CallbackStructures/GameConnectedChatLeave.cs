using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A user left a clan chat: 20 bytes, the chat at 0, the user at 8, kicked and dropped (one byte each)
// at 16 and 17.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GameConnectedChatLeave
{
    private readonly SteamID clanChat;
    private readonly SteamID user;
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool kicked;
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool dropped;

    public SteamID ClanChat { get { return clanChat; } }
    public SteamID User { get { return user; } }
    public bool Kicked { get { return kicked; } }
    public bool Dropped { get { return dropped; } }

    public static GameConnectedChatLeave Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GameConnectedChatLeave>(data, dataSize); }
}
}
