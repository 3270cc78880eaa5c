namespace VuvovidIzuze
{
// The record form of Stats.GetUserAchievementAndUnlockTime.
public struct StatsGetUserAchievementAndUnlockTimeResult
{
    public bool Success;
    public bool Achieved;
    public uint UnlockTime;
}
}
