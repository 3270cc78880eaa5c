using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of MatchMaking.GetLobbyGameServer.
public struct MatchMakingGetLobbyGameServerResult
{
    public bool Success;
    public uint IP;
    public ushort Port;
    public SteamID GameServer;
}
}
