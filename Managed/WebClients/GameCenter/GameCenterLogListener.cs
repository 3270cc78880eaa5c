// A sample listener of the Game Center receiver: while enabled it logs every event, a list event
// as one line and then one line per record.
using System;
using System.Collections.Generic;
using VezerEngine;

public class GameCenterLogListener : MonoBehaviour
{
    private const string Prefix = "GameCenter: ";
    private void OnPlayerDataLoadFailed(string text) { Debug.Log(Prefix + "PlayerDataLoadFailed " + text); }
    private void OnPlayerDataLoaded(List<GameCenterPlayer> records) { LogList("PlayerDataLoaded", records); }
    private void OnPlayerLoggedOut() { Debug.Log(Prefix + "PlayerLoggedOut"); }
    private void OnPlayerAuthenticated() { Debug.Log(Prefix + "PlayerAuthenticated"); }
    private void OnPlayerAuthenticationFailed(string text) { Debug.Log(Prefix + "PlayerAuthenticationFailed " + text); }
    private void OnProfilePhotoLoaded(string text) { Debug.Log(Prefix + "ProfilePhotoLoaded " + text); }
    private void OnProfilePhotoLoadFailed(string text) { Debug.Log(Prefix + "ProfilePhotoLoadFailed " + text); }
    private void OnLeaderboardTitlesLoadFailed(string text) { Debug.Log(Prefix + "LeaderboardTitlesLoadFailed " + text); }
    private void OnLeaderboardTitlesLoaded(List<GameCenterLeaderboard> records) { LogList("LeaderboardTitlesLoaded", records); }
    private void OnReportScoreFailed(string text) { Debug.Log(Prefix + "ReportScoreFailed " + text); }
    private void OnReportScoreFinished(string text) { Debug.Log(Prefix + "ReportScoreFinished " + text); }
    private void OnRetrieveScoresFailed(string text) { Debug.Log(Prefix + "RetrieveScoresFailed " + text); }
    private void OnScoresLoaded(List<GameCenterScore> records) { LogList("ScoresLoaded", records); }
    private void OnRetrieveScoresForPlayerIdFailed(string text) { Debug.Log(Prefix + "RetrieveScoresForPlayerIdFailed " + text); }
    private void OnScoresForPlayerIdLoaded(List<GameCenterScore> records) { LogList("ScoresForPlayerIdLoaded", records); }
    private void OnReportAchievementFailed(string text) { Debug.Log(Prefix + "ReportAchievementFailed " + text); }
    private void OnReportAchievementFinished(string text) { Debug.Log(Prefix + "ReportAchievementFinished " + text); }
    private void OnLoadAchievementsFailed(string text) { Debug.Log(Prefix + "LoadAchievementsFailed " + text); }
    private void OnAchievementsLoaded(List<GameCenterAchievement> records) { LogList("AchievementsLoaded", records); }
    private void OnResetAchievementsFailed(string text) { Debug.Log(Prefix + "ResetAchievementsFailed " + text); }
    private void OnResetAchievementsFinished() { Debug.Log(Prefix + "ResetAchievementsFinished"); }
    private void OnAchievementMetadataLoadFailed(string text) { Debug.Log(Prefix + "AchievementMetadataLoadFailed " + text); }
    private void OnAchievementMetadataLoaded(List<GameCenterAchievementMetadata> records) { LogList("AchievementMetadataLoaded", records); }

    private static void LogList<T>(string name, List<T> records)
    {
        Debug.Log(Prefix + name + " (" + records.Count + ")");
        foreach (T record in records)
            Debug.Log(Prefix + record);
    }

    public void OnEnable()
    {
        GameCenterManager.PlayerDataLoadFailed += OnPlayerDataLoadFailed;
        GameCenterManager.PlayerDataLoaded += OnPlayerDataLoaded;
        GameCenterManager.PlayerLoggedOut += OnPlayerLoggedOut;
        GameCenterManager.PlayerAuthenticated += OnPlayerAuthenticated;
        GameCenterManager.PlayerAuthenticationFailed += OnPlayerAuthenticationFailed;
        GameCenterManager.ProfilePhotoLoaded += OnProfilePhotoLoaded;
        GameCenterManager.ProfilePhotoLoadFailed += OnProfilePhotoLoadFailed;
        GameCenterManager.LeaderboardTitlesLoadFailed += OnLeaderboardTitlesLoadFailed;
        GameCenterManager.LeaderboardTitlesLoaded += OnLeaderboardTitlesLoaded;
        GameCenterManager.ReportScoreFailed += OnReportScoreFailed;
        GameCenterManager.ReportScoreFinished += OnReportScoreFinished;
        GameCenterManager.RetrieveScoresFailed += OnRetrieveScoresFailed;
        GameCenterManager.ScoresLoaded += OnScoresLoaded;
        GameCenterManager.RetrieveScoresForPlayerIdFailed += OnRetrieveScoresForPlayerIdFailed;
        GameCenterManager.ScoresForPlayerIdLoaded += OnScoresForPlayerIdLoaded;
        GameCenterManager.ReportAchievementFailed += OnReportAchievementFailed;
        GameCenterManager.ReportAchievementFinished += OnReportAchievementFinished;
        GameCenterManager.LoadAchievementsFailed += OnLoadAchievementsFailed;
        GameCenterManager.AchievementsLoaded += OnAchievementsLoaded;
        GameCenterManager.ResetAchievementsFailed += OnResetAchievementsFailed;
        GameCenterManager.ResetAchievementsFinished += OnResetAchievementsFinished;
        GameCenterManager.AchievementMetadataLoadFailed += OnAchievementMetadataLoadFailed;
        GameCenterManager.AchievementMetadataLoaded += OnAchievementMetadataLoaded;
    }

    public void OnDisable()
    {
        GameCenterManager.PlayerDataLoadFailed -= OnPlayerDataLoadFailed;
        GameCenterManager.PlayerDataLoaded -= OnPlayerDataLoaded;
        GameCenterManager.PlayerLoggedOut -= OnPlayerLoggedOut;
        GameCenterManager.PlayerAuthenticated -= OnPlayerAuthenticated;
        GameCenterManager.PlayerAuthenticationFailed -= OnPlayerAuthenticationFailed;
        GameCenterManager.ProfilePhotoLoaded -= OnProfilePhotoLoaded;
        GameCenterManager.ProfilePhotoLoadFailed -= OnProfilePhotoLoadFailed;
        GameCenterManager.LeaderboardTitlesLoadFailed -= OnLeaderboardTitlesLoadFailed;
        GameCenterManager.LeaderboardTitlesLoaded -= OnLeaderboardTitlesLoaded;
        GameCenterManager.ReportScoreFailed -= OnReportScoreFailed;
        GameCenterManager.ReportScoreFinished -= OnReportScoreFinished;
        GameCenterManager.RetrieveScoresFailed -= OnRetrieveScoresFailed;
        GameCenterManager.ScoresLoaded -= OnScoresLoaded;
        GameCenterManager.RetrieveScoresForPlayerIdFailed -= OnRetrieveScoresForPlayerIdFailed;
        GameCenterManager.ScoresForPlayerIdLoaded -= OnScoresForPlayerIdLoaded;
        GameCenterManager.ReportAchievementFailed -= OnReportAchievementFailed;
        GameCenterManager.ReportAchievementFinished -= OnReportAchievementFinished;
        GameCenterManager.LoadAchievementsFailed -= OnLoadAchievementsFailed;
        GameCenterManager.AchievementsLoaded -= OnAchievementsLoaded;
        GameCenterManager.ResetAchievementsFailed -= OnResetAchievementsFailed;
        GameCenterManager.ResetAchievementsFinished -= OnResetAchievementsFinished;
        GameCenterManager.AchievementMetadataLoadFailed -= OnAchievementMetadataLoadFailed;
        GameCenterManager.AchievementMetadataLoaded -= OnAchievementMetadataLoaded;
    }
}
