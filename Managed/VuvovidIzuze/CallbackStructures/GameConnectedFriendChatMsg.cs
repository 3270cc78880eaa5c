using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A friend's message: 12 bytes, the user at 0, the message at 8.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GameConnectedFriendChatMsg
{
    private readonly SteamID user;
    private readonly int messageID;

    public SteamID User { get { return user; } }
    public int MessageID { get { return messageID; } }

    public static GameConnectedFriendChatMsg Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GameConnectedFriendChatMsg>(data, dataSize); }
}
}
