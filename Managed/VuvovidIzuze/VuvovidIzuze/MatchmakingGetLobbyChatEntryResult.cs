using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of MatchMaking.GetLobbyChatEntry.
public struct MatchmakingGetLobbyChatEntryResult
{
    public int Size;
    public SteamID User;
    public int ChatEntryType;
}
}
