using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of Networking.IsDataAvailable.
public struct NetworkingIsDataAvailableResult
{
    public bool Success;
    public uint MessageSize;
    public NetSocketHandle Socket;
}
}
