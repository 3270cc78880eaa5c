// The time scope of a leaderboard query, as the platform numbers it.
public enum LeaderboardTimeRange
{
    Today = 0,
    Week = 1,
    AllTime = 2,
}
