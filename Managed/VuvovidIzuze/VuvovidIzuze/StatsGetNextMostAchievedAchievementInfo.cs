namespace VuvovidIzuze
{
// The record form of Stats.GetNextMostAchievedAchievementInfo; Iterator is the native result.
public struct StatsGetNextMostAchievedAchievementInfo
{
    public int Iterator;
    public string Name;
    public float Percent;
    public bool Achieved;
}
}
