namespace VuvovidIzuze
{
// The record form of Stats.GetStatInt.
public struct StatsGetStatIntResult
{
    public bool Success;
    public int Value;
}
}
