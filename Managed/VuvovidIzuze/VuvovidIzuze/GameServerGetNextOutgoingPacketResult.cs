namespace VuvovidIzuze
{
// The record form of GameServer.GetNextOutgoingPacket.
public struct GameServerGetNextOutgoingPacketResult
{
    public int Size;
    public uint Address;
    public ushort Port;
}
}
