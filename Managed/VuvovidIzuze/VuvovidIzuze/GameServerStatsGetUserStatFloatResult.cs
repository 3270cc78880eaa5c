namespace VuvovidIzuze
{
// The record form of GameServerStats.GetUserStatFloat.
public struct GameServerStatsGetUserStatFloatResult
{
    public bool Success;
    public float Value;
}
}
