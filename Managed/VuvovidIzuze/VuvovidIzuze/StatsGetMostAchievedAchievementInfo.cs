namespace VuvovidIzuze
{
// The record form of Stats.GetMostAchievedAchievementInfo; Iterator is the native result.
public struct StatsGetMostAchievedAchievementInfo
{
    public int Iterator;
    public string Name;
    public float Percent;
    public bool Achieved;
}
}
