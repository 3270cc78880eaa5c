using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of HTTP.SendHTTPRequest.
public struct HTTPSendHTTPRequest
{
    public bool Success;
    public SteamAPICall Call;
}
}
