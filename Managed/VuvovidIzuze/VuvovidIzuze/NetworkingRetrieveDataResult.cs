using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of Networking.RetrieveData.
public struct NetworkingRetrieveDataResult
{
    public bool Success;
    public uint MessageSize;
    public NetSocketHandle Socket;
}
}
