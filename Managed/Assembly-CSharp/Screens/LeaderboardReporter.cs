using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// Forwards scores to the Game Center leaderboards the scene lists, and keeps running totals of a
// score in the save store (under the board's identifier) to report those. Reports for any other
// board, and every report before a reporter woke, are ignored. It never signs the player in.
// Scores go out as 64-bit values.
public class LeaderboardReporter : MonoBehaviour
{
    public const int ListCapacity = 6;

    public List<string> leaderboardIds = new List<string>(ListCapacity);

    private static LeaderboardReporter s_Instance;
    // The boards the static operations accept: the last woken reporter's list itself.
    public static List<string> knownLeaderboards = new List<string>(ListCapacity);

    public static LeaderboardReporter Instance
    {
        get { return s_Instance; }
    }

    public void Awake()
    {
        s_Instance = this;
        knownLeaderboards = leaderboardIds;
    }

    private static bool IsKnown(string id)
    {
        return knownLeaderboards != null && knownLeaderboards.Contains(id);
    }

    public static void ReportScore(string id, int score)
    {
        if (IsKnown(id))
            GameCenterBinding.ReportScore((long)score, id);
    }

    // Adds the amount to the board's saved total and reports the total as the store reads it back,
    // in 64 bits: a total past the largest int is reported whole.
    public static void ReportTotal(string id, int amount)
    {
        SaveLocation store = SaveLocation.instance;
        if (!IsKnown(id) || store == null)
            return;
        long total = store.GetLongOrInit(id, ScreenTexts.NumberFormat) + amount;
        store.SetString(id, total.ToString(CultureInfo.InvariantCulture));
        GameCenterBinding.ReportScore(store.GetLong(id), id);
    }

    public static void ShowLeaderboard(string id)
    {
        GameCenterBinding.ShowLeaderboard(LeaderboardTimeRange.Today, id);
    }
}
