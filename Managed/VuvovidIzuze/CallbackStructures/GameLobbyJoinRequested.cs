using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The user asks to join a friend's lobby: 16 bytes, the lobby at 0, the friend at 8.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GameLobbyJoinRequested
{
    private readonly SteamID lobby;
    private readonly SteamID friend;

    public SteamID Lobby { get { return lobby; } }
    public SteamID Friend { get { return friend; } }

    public static GameLobbyJoinRequested Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GameLobbyJoinRequested>(data, dataSize); }
}
}
