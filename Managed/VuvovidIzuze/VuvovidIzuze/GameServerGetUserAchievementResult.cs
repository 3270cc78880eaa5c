namespace VuvovidIzuze
{
// The record form of GameServerStats.GetUserAchievement.
public struct GameServerGetUserAchievementResult
{
    public bool Success;
    public bool Achieved;
}
}
