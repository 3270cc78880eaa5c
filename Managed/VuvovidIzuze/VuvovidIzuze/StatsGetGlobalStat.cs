namespace VuvovidIzuze
{
// The record form of Stats.GetGlobalStatInt and GetGlobalStatDouble; the other value stays 0.
public struct StatsGetGlobalStat
{
    public bool Success;
    public long IntValue;
    public double DoubleValue;
}
}
