using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of HTTP.SendHTTPRequestAndStreamResponse.
public struct HTTPSendHTTPRequestAndStreamResponse
{
    public bool Success;
    public SteamAPICall Call;
}
}
