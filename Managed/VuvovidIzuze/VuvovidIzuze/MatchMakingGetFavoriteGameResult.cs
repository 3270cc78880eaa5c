using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of MatchMaking.GetFavoriteGame.
public struct MatchMakingGetFavoriteGameResult
{
    public bool Success;
    public AppID AppID;
    public uint IP;
    public ushort ConnectionPort;
    public ushort QueryPort;
    public uint Flags;
    public uint LastPlayedOnServer;
}
}
