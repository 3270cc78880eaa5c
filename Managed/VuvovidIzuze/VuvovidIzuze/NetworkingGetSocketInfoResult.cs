using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of Networking.GetSocketInfo.
public struct NetworkingGetSocketInfoResult
{
    public bool Success;
    public SteamID Remote;
    public int Status;
    public uint RemoteIP;
    public ushort RemotePort;
}
}
