using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of GameServer.SendUserConnectAndAuthenticate.
public struct GameServerSendUserConnectAndAuthenticateResult
{
    public bool Success;
    public SteamID User;
}
}
