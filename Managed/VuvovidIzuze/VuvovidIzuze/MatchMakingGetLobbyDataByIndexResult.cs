namespace VuvovidIzuze
{
// The record form of MatchMaking.GetLobbyDataByIndex.
public struct MatchMakingGetLobbyDataByIndexResult
{
    public bool Success;
    public string Key;
    public string Value;
}
}
