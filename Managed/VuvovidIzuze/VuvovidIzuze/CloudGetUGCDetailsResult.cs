using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of Cloud.GetUGCDetails.
public struct CloudGetUGCDetailsResult
{
    public bool Success;
    public AppID App;
    public string Name;
    public int FileSize;
    public SteamID Owner;
}
}
