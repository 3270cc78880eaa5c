using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.SteamTypes
{
// The game a friend plays: 24 bytes, the game at 0, the server's IPv4 address at 8, its game and
// query ports at 12 and 14, the lobby at 16.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct FriendGameInfo
{
    private readonly GameID game;
    private readonly uint gameIP;
    private readonly ushort gamePort;
    private readonly ushort queryPort;
    private readonly SteamID lobby;

    public GameID Game { get { return game; } }
    public uint GameIP { get { return gameIP; } }
    public ushort GamePort { get { return gamePort; } }
    public ushort QueryPort { get { return queryPort; } }
    public SteamID Lobby { get { return lobby; } }

    public static FriendGameInfo Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<FriendGameInfo>(data, dataSize); }
}
}
