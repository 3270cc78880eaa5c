namespace VuvovidIzuze
{
// The record form of Stats.GetAchievement.
public struct StatsGetAchievementResult
{
    public bool Success;
    public bool Achieved;
}
}
