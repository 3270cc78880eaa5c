using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of GameServer.GetAuthSessionTicket.
public struct GameServerGetAuthSessionTicketResult
{
    public AuthTicketHandle AuthTicket;
    public uint Size;
}
}
