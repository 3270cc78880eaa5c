using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A user joined a clan chat: 16 bytes, the chat at 0, the user at 8.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GameConnectedChatJoin
{
    private readonly SteamID clanChat;
    private readonly SteamID user;

    public SteamID ClanChat { get { return clanChat; } }
    public SteamID User { get { return user; } }

    public static GameConnectedChatJoin Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GameConnectedChatJoin>(data, dataSize); }
}
}
