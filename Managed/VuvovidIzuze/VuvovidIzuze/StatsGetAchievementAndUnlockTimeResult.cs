namespace VuvovidIzuze
{
// The record form of Stats.GetAchievementAndUnlockTime (read through the user form).
public struct StatsGetAchievementAndUnlockTimeResult
{
    public bool Success;
    public bool Achieved;
    public uint UnlockTime;
}
}
