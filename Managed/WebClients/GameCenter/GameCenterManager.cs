// Receives the Game Center plug-in's answers: a message to the object "GameCenterManager" with one
// text argument per answer. JSON answers become lists of records (a text that does not decode is
// an error the script invocation logs, and raises no event); each answer raises its static event.
// At Awake the component's object takes the name the plug-in addresses and survives level loads.
using System;
using System.Collections.Generic;
using VezerEngine;

[AddedAtRunTime]
public class GameCenterManager : MonoBehaviour
{
    public static event Action<string> PlayerDataLoadFailed;
    public static event Action<List<GameCenterPlayer>> PlayerDataLoaded;
    public static event Action PlayerLoggedOut;
    public static event Action PlayerAuthenticated;
    public static event Action<string> PlayerAuthenticationFailed;
    public static event Action<string> ProfilePhotoLoaded;
    public static event Action<string> ProfilePhotoLoadFailed;
    public static event Action<string> LeaderboardTitlesLoadFailed;
    public static event Action<List<GameCenterLeaderboard>> LeaderboardTitlesLoaded;
    public static event Action<string> ReportScoreFailed;
    public static event Action<string> ReportScoreFinished;
    public static event Action<string> RetrieveScoresFailed;
    public static event Action<List<GameCenterScore>> ScoresLoaded;
    public static event Action<string> RetrieveScoresForPlayerIdFailed;
    public static event Action<List<GameCenterScore>> ScoresForPlayerIdLoaded;
    public static event Action<string> ReportAchievementFailed;
    public static event Action<string> ReportAchievementFinished;
    public static event Action<string> LoadAchievementsFailed;
    public static event Action<List<GameCenterAchievement>> AchievementsLoaded;
    public static event Action<string> ResetAchievementsFailed;
    public static event Action ResetAchievementsFinished;
    public static event Action<string> AchievementMetadataLoadFailed;
    public static event Action<List<GameCenterAchievementMetadata>> AchievementMetadataLoaded;

    public void Awake()
    {
        gameObject.name = GetType().Name;
        DontDestroyOnLoad(this);
    }

    public void loadPlayerDataDidFail(string message)
    {
        if (PlayerDataLoadFailed != null)
            PlayerDataLoadFailed(message);
    }

    public void loadPlayerDataDidLoad(string message)
    {
        List<GameCenterPlayer> records = GameCenterPlayer.FromJson(message);
        if (PlayerDataLoaded != null)
            PlayerDataLoaded(records);
    }

    public void playerDidLogOut(string message)
    {
        if (PlayerLoggedOut != null)
            PlayerLoggedOut();
    }

    public void playerDidAuthenticate(string message)
    {
        if (PlayerAuthenticated != null)
            PlayerAuthenticated();
    }

    public void playerAuthenticationFailed(string message)
    {
        if (PlayerAuthenticationFailed != null)
            PlayerAuthenticationFailed(message);
    }

    public void loadProfilePhotoDidLoad(string message)
    {
        if (ProfilePhotoLoaded != null)
            ProfilePhotoLoaded(message);
    }

    public void loadProfilePhotoDidFail(string message)
    {
        if (ProfilePhotoLoadFailed != null)
            ProfilePhotoLoadFailed(message);
    }

    public void loadCategoryTitlesDidFail(string message)
    {
        if (LeaderboardTitlesLoadFailed != null)
            LeaderboardTitlesLoadFailed(message);
    }

    public void categoriesDidLoad(string message)
    {
        List<GameCenterLeaderboard> records = GameCenterLeaderboard.FromJson(message);
        if (LeaderboardTitlesLoaded != null)
            LeaderboardTitlesLoaded(records);
    }

    public void reportScoreDidFail(string message)
    {
        if (ReportScoreFailed != null)
            ReportScoreFailed(message);
    }

    public void reportScoreDidFinish(string message)
    {
        if (ReportScoreFinished != null)
            ReportScoreFinished(message);
    }

    public void retrieveScoresDidFail(string message)
    {
        if (RetrieveScoresFailed != null)
            RetrieveScoresFailed(message);
    }

    public void retrieveScoresDidLoad(string message)
    {
        List<GameCenterScore> records = GameCenterScore.FromJson(message);
        if (ScoresLoaded != null)
            ScoresLoaded(records);
    }

    public void retrieveScoresForPlayerIdDidFail(string message)
    {
        if (RetrieveScoresForPlayerIdFailed != null)
            RetrieveScoresForPlayerIdFailed(message);
    }

    public void retrieveScoresForPlayerIdDidLoad(string message)
    {
        List<GameCenterScore> records = GameCenterScore.FromJson(message);
        if (ScoresForPlayerIdLoaded != null)
            ScoresForPlayerIdLoaded(records);
    }

    public void reportAchievementDidFail(string message)
    {
        if (ReportAchievementFailed != null)
            ReportAchievementFailed(message);
    }

    public void reportAchievementDidFinish(string message)
    {
        if (ReportAchievementFinished != null)
            ReportAchievementFinished(message);
    }

    public void loadAchievementsDidFail(string message)
    {
        if (LoadAchievementsFailed != null)
            LoadAchievementsFailed(message);
    }

    public void achievementsDidLoad(string message)
    {
        List<GameCenterAchievement> records = GameCenterAchievement.FromJson(message);
        if (AchievementsLoaded != null)
            AchievementsLoaded(records);
    }

    public void resetAchievementsDidFail(string message)
    {
        if (ResetAchievementsFailed != null)
            ResetAchievementsFailed(message);
    }

    public void resetAchievementsDidFinish(string message)
    {
        if (ResetAchievementsFinished != null)
            ResetAchievementsFinished();
    }

    public void retrieveAchievementsMetaDataDidFail(string message)
    {
        if (AchievementMetadataLoadFailed != null)
            AchievementMetadataLoadFailed(message);
    }

    public void achievementMetadataDidLoad(string message)
    {
        List<GameCenterAchievementMetadata> records = GameCenterAchievementMetadata.FromJson(message);
        if (AchievementMetadataLoaded != null)
            AchievementMetadataLoaded(records);
    }
}
