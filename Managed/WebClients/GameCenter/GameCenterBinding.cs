// The scripts' way to the native Game Center plug-in. On the iPhone player each call goes to one
// entry point of the plug-in, which starts the work and answers later with messages to
// "GameCenterManager"; elsewhere nothing is called and the answers are neutral (false, "").
// Texts cross as UTF-8 (null as a null pointer); a text the plug-in returns is its malloc'd copy,
// which the marshaller frees; booleans are one-byte C booleans.
using System.Runtime.InteropServices;
using VezerEngine;

public static class GameCenterBinding
{
    // The platform the calls are decided by; -1 reads the application's. Tests set it to run the
    // other platforms' answers.
    private static int platformOverride = -1;

    private static bool OnPhone()
    {
        RuntimePlatform platform = platformOverride >= 0 ? (RuntimePlatform)platformOverride : Application.platform;
        return platform == RuntimePlatform.IPhonePlayer;
    }

    private static string Joined(string[] playerIds)
    {
        return playerIds == null ? null : string.Join(",", playerIds);
    }

    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    private static extern bool _gameCenterIsGameCenterAvailable();
    [DllImport("__Internal")]
    private static extern void _gameCenterAuthenticateLocalPlayer();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    private static extern bool _gameCenterIsPlayerAuthenticated();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.LPUTF8Str)]
    private static extern string _gameCenterPlayerAlias();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.LPUTF8Str)]
    private static extern string _gameCenterPlayerIdentifier();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    private static extern bool _gameCenterIsUnderage();
    [DllImport("__Internal")]
    private static extern void _gameCenterRetrieveFriends([MarshalAs(UnmanagedType.U1)] bool loadProfileImages);
    [DllImport("__Internal")]
    private static extern void _gameCenterLoadPlayerData([MarshalAs(UnmanagedType.LPUTF8Str)] string playerIds,
                                                         [MarshalAs(UnmanagedType.U1)] bool loadProfileImages);
    [DllImport("__Internal")]
    private static extern void _gameCenterLoadProfilePhotoForLocalPlayer();
    [DllImport("__Internal")]
    private static extern void _gameCenterLoadLeaderboardLeaderboardTitles();
    [DllImport("__Internal")]
    private static extern void _gameCenterReportScore(long score, long context, [MarshalAs(UnmanagedType.LPUTF8Str)] string leaderboardId);
    [DllImport("__Internal")]
    private static extern void _gameCenterIssueScoreChallenge(long score, long context, [MarshalAs(UnmanagedType.LPUTF8Str)] string leaderboardId,
                                                              [MarshalAs(UnmanagedType.LPUTF8Str)] string playerIds,
                                                              [MarshalAs(UnmanagedType.LPUTF8Str)] string message);
    [DllImport("__Internal")]
    private static extern void _gameCenterShowLeaderboardWithTimeScope(int timeScope);
    [DllImport("__Internal")]
    private static extern void _gameCenterShowLeaderboardWithTimeScopeAndLeaderboardId(int timeScope, [MarshalAs(UnmanagedType.LPUTF8Str)] string leaderboardId);
    [DllImport("__Internal")]
    private static extern void _gameCenterRetrieveScores([MarshalAs(UnmanagedType.U1)] bool friendsOnly, int timeScope, int rangeStart, int rangeLength);
    [DllImport("__Internal")]
    private static extern void _gameCenterRetrieveScoresForLeaderboard([MarshalAs(UnmanagedType.U1)] bool friendsOnly, int timeScope, int rangeStart,
                                                                       int rangeLength, [MarshalAs(UnmanagedType.LPUTF8Str)] string leaderboardId);
    [DllImport("__Internal")]
    private static extern void _gameCenterRetrieveScoresForPlayerId([MarshalAs(UnmanagedType.LPUTF8Str)] string playerId);
    [DllImport("__Internal")]
    private static extern void _gameCenterRetrieveScoresForPlayerIdAndLeaderboard([MarshalAs(UnmanagedType.LPUTF8Str)] string playerId,
                                                                                  [MarshalAs(UnmanagedType.LPUTF8Str)] string leaderboardId);
    [DllImport("__Internal")]
    private static extern void _gameCenterReportAchievement([MarshalAs(UnmanagedType.LPUTF8Str)] string identifier, float percentComplete);
    [DllImport("__Internal")]
    private static extern void _gameCenterIssueAchievementChallenge([MarshalAs(UnmanagedType.LPUTF8Str)] string identifier,
                                                                    [MarshalAs(UnmanagedType.LPUTF8Str)] string playerIds,
                                                                    [MarshalAs(UnmanagedType.LPUTF8Str)] string message);
    [DllImport("__Internal")]
    private static extern void _gameCenterGetAchievements();
    [DllImport("__Internal")]
    private static extern void _gameCenterResetAchievements();
    [DllImport("__Internal")]
    private static extern void _gameCenterShowAchievements();
    [DllImport("__Internal")]
    private static extern void _gameCenterRetrieveAchievementMetadata();
    [DllImport("__Internal")]
    private static extern void _gameCenterShowCompletionBannerForAchievements();

    public static bool IsGameCenterAvailable()
    {
        return OnPhone() && _gameCenterIsGameCenterAvailable();
    }

    public static void AuthenticateLocalPlayer()
    {
        if (OnPhone())
            _gameCenterAuthenticateLocalPlayer();
    }

    public static bool IsPlayerAuthenticated()
    {
        return OnPhone() && _gameCenterIsPlayerAuthenticated();
    }

    public static string PlayerAlias()
    {
        return OnPhone() ? _gameCenterPlayerAlias() : "";
    }

    public static string PlayerIdentifier()
    {
        return OnPhone() ? _gameCenterPlayerIdentifier() : "";
    }

    public static bool IsUnderage()
    {
        return OnPhone() && _gameCenterIsUnderage();
    }

    public static void RetrieveFriends(bool loadProfileImages)
    {
        if (OnPhone())
            _gameCenterRetrieveFriends(loadProfileImages);
    }

    public static void LoadPlayerData(string[] playerIds, bool loadProfileImages)
    {
        if (OnPhone())
            _gameCenterLoadPlayerData(Joined(playerIds), loadProfileImages);
    }

    public static void LoadProfilePhotoForLocalPlayer()
    {
        if (OnPhone())
            _gameCenterLoadProfilePhotoForLocalPlayer();
    }

    public static void LoadLeaderboardTitles()
    {
        if (OnPhone())
            _gameCenterLoadLeaderboardLeaderboardTitles();
    }

    public static void ReportScore(long score, string leaderboardId)
    {
        ReportScore(score, 0, leaderboardId);
    }

    public static void ReportScore(long score, long context, string leaderboardId)
    {
        if (OnPhone())
            _gameCenterReportScore(score, context, leaderboardId);
    }

    public static void IssueScoreChallenge(long score, long context, string leaderboardId, string[] playerIds, string message)
    {
        if (OnPhone())
            _gameCenterIssueScoreChallenge(score, context, leaderboardId, Joined(playerIds), message);
    }

    public static void ShowLeaderboardWithTimeScope(LeaderboardTimeRange timeScope)
    {
        if (OnPhone())
            _gameCenterShowLeaderboardWithTimeScope((int)timeScope);
    }

    public static void ShowLeaderboard(LeaderboardTimeRange timeScope, string leaderboardId)
    {
        if (OnPhone())
            _gameCenterShowLeaderboardWithTimeScopeAndLeaderboardId((int)timeScope, leaderboardId);
    }

    public static void RetrieveScores(bool friendsOnly, LeaderboardTimeRange timeScope, int rangeStart, int rangeLength)
    {
        if (OnPhone())
            _gameCenterRetrieveScores(friendsOnly, (int)timeScope, rangeStart, rangeLength);
    }

    public static void RetrieveScores(bool friendsOnly, LeaderboardTimeRange timeScope, int rangeStart, int rangeLength, string leaderboardId)
    {
        if (OnPhone())
            _gameCenterRetrieveScoresForLeaderboard(friendsOnly, (int)timeScope, rangeStart, rangeLength, leaderboardId);
    }

    public static void RetrieveScoresForPlayerId(string playerId)
    {
        if (OnPhone())
            _gameCenterRetrieveScoresForPlayerId(playerId);
    }

    public static void RetrieveScoresForPlayerId(string playerId, string leaderboardId)
    {
        if (OnPhone())
            _gameCenterRetrieveScoresForPlayerIdAndLeaderboard(playerId, leaderboardId);
    }

    public static void ReportAchievement(string identifier, float percentComplete)
    {
        if (OnPhone())
            _gameCenterReportAchievement(identifier, percentComplete);
    }

    public static void IssueAchievementChallenge(string identifier, string[] playerIds, string message)
    {
        if (OnPhone())
            _gameCenterIssueAchievementChallenge(identifier, Joined(playerIds), message);
    }

    public static void GetAchievements()
    {
        if (OnPhone())
            _gameCenterGetAchievements();
    }

    public static void ResetAchievements()
    {
        if (OnPhone())
            _gameCenterResetAchievements();
    }

    public static void ShowAchievements()
    {
        if (OnPhone())
            _gameCenterShowAchievements();
    }

    public static void RetrieveAchievementMetadata()
    {
        if (OnPhone())
            _gameCenterRetrieveAchievementMetadata();
    }

    public static void ShowCompletionBannerForAchievements()
    {
        if (OnPhone())
            _gameCenterShowCompletionBannerForAchievements();
    }
}
