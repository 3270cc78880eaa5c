namespace VuvovidIzuze
{
// The record form of Stats.GetAchievementAchievedPercent.
public struct StatsGetAchievmentAchievedPercent
{
    public bool Success;
    public float Percent;
}
}
