namespace VuvovidIzuze
{
// The record form of Stats.GetUserStatInt and GetUserStatFloat; the other value stays 0.
public struct StatsGetUserStatResult
{
    public bool Success;
    public int IntValue;
    public float FloatValue;
}
}
