using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to joining a clan chat: 12 bytes, the chat at 0, the enter response at 8.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct JoinClanChatRoomCompletionResult
{
    private readonly SteamID clanChat;
    private readonly int enterResponse;

    public SteamID ClanChat { get { return clanChat; } }
    public int EnterResponse { get { return enterResponse; } }

    public static JoinClanChatRoomCompletionResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<JoinClanChatRoomCompletionResult>(data, dataSize); }
}
}
