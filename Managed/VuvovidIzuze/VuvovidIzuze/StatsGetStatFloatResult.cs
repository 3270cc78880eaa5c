namespace VuvovidIzuze
{
// The record form of Stats.GetStatFloat.
public struct StatsGetStatFloatResult
{
    public bool Success;
    public float Value;
}
}
