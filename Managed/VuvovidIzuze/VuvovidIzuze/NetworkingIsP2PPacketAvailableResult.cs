namespace VuvovidIzuze
{
// The record form of Networking.IsP2PPacketAvailable.
public struct NetworkingIsP2PPacketAvailableResult
{
    public bool Success;
    public uint MessageSize;
}
}
