using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A lobby chat message: 24 bytes, the lobby at 0, the sender at 8, the entry type (one byte) at 16,
// the entry's index at 20.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LobbyChatMsg
{
    private readonly SteamID lobby;
    private readonly SteamID user;
    private readonly byte chatEntryType;
    private readonly uint chatID;

    public SteamID Lobby { get { return lobby; } }
    public SteamID User { get { return user; } }
    public byte ChatEntryType { get { return chatEntryType; } }
    public uint ChatID { get { return chatID; } }

    public static LobbyChatMsg Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LobbyChatMsg>(data, dataSize); }
}
}
