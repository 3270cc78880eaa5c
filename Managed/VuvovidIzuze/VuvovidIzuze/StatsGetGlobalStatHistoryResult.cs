namespace VuvovidIzuze
{
// The record form of Stats.GetGlobalStatHistoryInt and GetGlobalStatHistoryDouble; Count is the native result, the other history stays null.
public struct StatsGetGlobalStatHistoryResult
{
    public int Count;
    public long[] IntHistory;
    public double[] DoubleHistory;
}
}
