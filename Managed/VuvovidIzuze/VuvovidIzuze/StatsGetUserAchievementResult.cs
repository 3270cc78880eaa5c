namespace VuvovidIzuze
{
// The record form of Stats.GetUserAchievement.
public struct StatsGetUserAchievementResult
{
    public bool Success;
    public bool Achieved;
}
}
