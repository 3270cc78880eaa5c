using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of Networking.ReadP2PPacket.
public struct NetworkingReadP2PPacketResult
{
    public bool Success;
    public uint MessageSize;
    public SteamID Remote;
}
}
