using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of Networking.GetP2PSessionState.
public struct NetworkingGetP2PSessionStateResult
{
    public bool Success;
    public P2PSessionState State;
}
}
