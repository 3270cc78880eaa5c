using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A clan chat message: 20 bytes, the chat at 0, the user at 8, the message at 16.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GameConnectedClanChatMsg
{
    private readonly SteamID clanChat;
    private readonly SteamID user;
    private readonly int messageID;

    public SteamID ClanChat { get { return clanChat; } }
    public SteamID User { get { return user; } }
    public int MessageID { get { return messageID; } }

    public static GameConnectedClanChatMsg Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GameConnectedClanChatMsg>(data, dataSize); }
}
}
