using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// An invitation to a lobby: 24 bytes, the inviting user at 0, the lobby at 8, the game at 16.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LobbyInvite
{
    private readonly SteamID user;
    private readonly SteamID lobby;
    private readonly GameID game;

    public SteamID User { get { return user; } }
    public SteamID Lobby { get { return lobby; } }
    public GameID Game { get { return game; } }

    public static LobbyInvite Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LobbyInvite>(data, dataSize); }
}
}
