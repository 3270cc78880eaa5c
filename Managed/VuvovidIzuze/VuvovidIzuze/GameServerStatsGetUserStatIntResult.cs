namespace VuvovidIzuze
{
// The record form of GameServerStats.GetUserStatInt.
public struct GameServerStatsGetUserStatIntResult
{
    public bool Success;
    public int Value;
}
}
