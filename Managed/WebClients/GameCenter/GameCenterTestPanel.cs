// A sample test screen of the Game Center layer: immediate-mode buttons in two columns of eight
// that call the binding, sized for the screen. The game's own screens do not use it.
using System.Collections.Generic;
using VezerEngine;

public class GameCenterTestPanel : MonoBehaviour
{
    public List<GameCenterLeaderboard> leaderboards;
    public List<GameCenterAchievementMetadata> achievementMetadata;

    public const int ButtonsPerColumn = 8;
    public const string LevelName = "Second";
    private const string Prefix = "GameCenterTestPanel: ";
    private const string LoadLeaderboardsFirst = Prefix + "load the leaderboard titles first";
    private static readonly string[] ChallengedPlayers = { "G:1000000001", "G:1000000002" };

    // Left column, then right column.
    public static readonly string[] Labels =
    {
        "Authenticate", "Get Achievement Metadata", "Get Achievements", "Report Achievement",
        "Challenge With Achievement", "Show Achievements", "Reset Achievements", "Load Level",
        "Player Alias", "Load Leaderboard Titles", "Report Score", "Challenge With Score",
        "Show Leaderboard", "Get Scores", "Get Player's Scores", "Get Friends",
    };

    // Where the button of that index (0 to 15) is drawn on a screen of that size.
    public static Rect ButtonRect(int index, int screenWidth, int screenHeight)
    {
        bool large = RestGuiScaler.IsRetinaSize(screenWidth, screenHeight);
        float width = large ? 320f : 160f, height = large ? 80f : 40f;
        float x = index < ButtonsPerColumn ? 5f : screenWidth - width - 5f;
        return new Rect(x, 5f + (index % ButtonsPerColumn) * (height + 5f), width, height);
    }

    private void Start()
    {
        GameCenterManager.LeaderboardTitlesLoaded += records => leaderboards = records;
        GameCenterManager.AchievementMetadataLoaded += records => achievementMetadata = records;
        GameCenterManager.PlayerAuthenticated += GameCenterBinding.LoadProfilePhotoForLocalPlayer;
    }

    private void OnGUI()
    {
        for (int index = 0; index < Labels.Length; ++index)
            if (GUI.Button(ButtonRect(index, Screen.width, Screen.height), Labels[index]))
                Press(index);
    }

    private bool HasLeaderboard
    {
        get { return leaderboards != null && leaderboards.Count > 0; }
    }

    private bool HasAchievement
    {
        get { return achievementMetadata != null && achievementMetadata.Count > 0; }
    }

    // What the button of that index does when it is clicked.
    public void Press(int index)
    {
        switch (index)
        {
            case 0: GameCenterBinding.AuthenticateLocalPlayer(); break;
            case 1: GameCenterBinding.RetrieveAchievementMetadata(); break;
            case 2: GameCenterBinding.GetAchievements(); break;
            case 3:
                if (HasAchievement)
                {
                    int percent = Random.Range(2, 60);
                    Debug.Log(Prefix + "reporting " + percent + " percent");
                    GameCenterBinding.ReportAchievement(achievementMetadata[0].identifier, percent);
                }
                break;
            case 4:
                if (HasAchievement)
                    GameCenterBinding.IssueAchievementChallenge(achievementMetadata[0].identifier, ChallengedPlayers, "Can you do this too?");
                break;
            case 5: GameCenterBinding.ShowAchievements(); break;
            case 6: GameCenterBinding.ResetAchievements(); break;
            case 7: Application.LoadLevel(LevelName); break;
            case 8: Debug.Log(Prefix + "player alias: " + GameCenterBinding.PlayerAlias()); break;
            case 9: GameCenterBinding.LoadLeaderboardTitles(); break;
            case 10:
                if (HasLeaderboard)
                {
                    Debug.Log(Prefix + "reporting a score to " + leaderboards[0].leaderboardId);
                    GameCenterBinding.ReportScore(Random.Range(1, 99999), leaderboards[0].leaderboardId);
                }
                break;
            case 11:
                if (HasLeaderboard)
                    GameCenterBinding.IssueScoreChallenge(Random.Range(1, 9999), 0, leaderboards[0].leaderboardId, ChallengedPlayers, "Beat this score!");
                break;
            case 12: GameCenterBinding.ShowLeaderboardWithTimeScope(LeaderboardTimeRange.AllTime); break;
            case 13:
                if (HasLeaderboard)
                    GameCenterBinding.RetrieveScores(false, LeaderboardTimeRange.AllTime, 1, 25, leaderboards[0].leaderboardId);
                else
                    Debug.Log(LoadLeaderboardsFirst);
                break;
            case 14:
                if (HasLeaderboard)
                    GameCenterBinding.RetrieveScoresForPlayerId(GameCenterBinding.PlayerIdentifier(), leaderboards[0].leaderboardId);
                else
                    Debug.Log(LoadLeaderboardsFirst);
                break;
            case 15: GameCenterBinding.RetrieveFriends(true); break;
        }
    }
}
