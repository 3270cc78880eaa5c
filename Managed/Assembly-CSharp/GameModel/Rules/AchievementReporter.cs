using System.Collections.Generic;
using System.Globalization;
using System.Text;
using VezerEngine;

// The player's progress towards the game's Game Center achievements: per achievement an id, a
// count, a target and whether completion was reported. Counts and flags live in the save store
// under two keys shared by every save slot. The reporter of the first scene also makes the game's
// start-up objects once per run and asks Game Center to sign the player in. It sets up in Start,
// once the save store has woken.
public class AchievementReporter : MonoBehaviour
{
    public const string ProgressKey = "achievementProgress";
    public const string ReportedKey = "achievementReported";
    // The start-up prefab of this name makes it; its presence means the start-up objects exist.
    public const string StartupMarkerName = "StartupMarker(Clone)";
    public const char PieceSeparator = '.';
    public const float CompletePercent = 100.0f;

    public List<string> ids = new List<string>();
    public List<int> progress = new List<int>();
    public List<int> targets = new List<int>();
    public List<bool> reported = new List<bool>();
    public List<GameObject> startupPrefabs = new List<GameObject>();

    // The reporter that set up last, and its own lists (the same list objects), which the static
    // operations work on.
    public static AchievementReporter instance;
    public static List<string> currentIds = new List<string>();
    public static List<int> currentProgress = new List<int>();
    public static List<int> currentTargets = new List<int>();
    public static List<bool> currentReported = new List<bool>();
    public static List<GameObject> currentStartupPrefabs = new List<GameObject>();

    private void Start()
    {
        SetUp();
    }

    internal void SetUp()
    {
        instance = this;
        currentIds = ids;
        currentProgress = progress;
        currentTargets = targets;
        currentReported = reported;
        LoadProgress();
        currentStartupPrefabs = startupPrefabs;
        if (GameObject.Find(StartupMarkerName) != null)
            return;
        if (startupPrefabs != null)
            foreach (GameObject prefab in startupPrefabs)
                if (prefab != null)
                    Instantiate(prefab);
        if (GameCenterBinding.IsGameCenterAvailable())
            GameCenterBinding.AuthenticateLocalPlayer();
    }

    public static void AddProgress(string id, int amount)
    {
        if (currentIds == null || !currentIds.Contains(id))
            return;
        Advance(id, amount);
        SaveProgress();
    }

    public static void IncrementProgress(string id)
    {
        AddProgress(id, 1);
    }

    public static void ShowAchievements()
    {
        GameCenterBinding.ShowAchievements();
    }

    // Sends again every achievement that is complete and was reported.
    public static void ReportAll()
    {
        if (currentIds == null || currentProgress == null || currentTargets == null || currentReported == null)
            return;
        foreach (string id in currentIds)
        {
            int i = currentIds.IndexOf(id);
            if (i < currentProgress.Count && i < currentTargets.Count && i < currentReported.Count &&
                currentProgress[i] >= currentTargets[i] && currentReported[i])
                GameCenterBinding.ReportAchievement(id, CompletePercent);
        }
    }

    // Stored pieces replace the scene's values position by position; positions without a piece,
    // and pieces that do not parse, keep the scene's values.
    private static void LoadProgress()
    {
        SaveLocation store = SaveLocation.instance;
        if (store == null || currentProgress == null || currentReported == null)
            return;
        if (!store.HasKey(ProgressKey))
            SaveProgress();
        string[] counts = store.GetString(ProgressKey).Split(PieceSeparator);
        for (int i = 0; i < counts.Length && i < currentProgress.Count; ++i)
        {
            int count;
            if (int.TryParse(counts[i], NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out count))
                currentProgress[i] = count;
        }
        string[] flags = store.GetString(ReportedKey).Split(PieceSeparator);
        for (int i = 0; i < flags.Length && i < currentReported.Count; ++i)
        {
            bool flag;
            if (flags[i].Length == 0)
                currentReported[i] = false;
            else if (bool.TryParse(flags[i], out flag))
                currentReported[i] = flag;
        }
    }

    private static void SaveProgress()
    {
        SaveLocation store = SaveLocation.instance;
        if (store == null)
            return;
        string counts = ProgressText();
        string flags = ReportedText();
        if (!store.HasKey(ProgressKey) || store.GetString(ProgressKey) != counts)
            store.SetString(ProgressKey, counts);
        if (!store.HasKey(ReportedKey) || store.GetString(ReportedKey) != flags)
            store.SetString(ReportedKey, flags);
    }

    // The counts joined by "."; the empty text for no achievements.
    internal static string ProgressText()
    {
        var text = new StringBuilder();
        int count = currentIds == null ? 0 : currentIds.Count;
        for (int i = 0; i < count; ++i)
        {
            if (i > 0)
                text.Append(PieceSeparator);
            text.Append(currentProgress != null && i < currentProgress.Count ? currentProgress[i].ToString(CultureInfo.InvariantCulture) : "0");
        }
        return text.ToString();
    }

    // The flags as True or False joined by "."; the empty text for no achievements.
    internal static string ReportedText()
    {
        var text = new StringBuilder();
        int count = currentIds == null ? 0 : currentIds.Count;
        for (int i = 0; i < count; ++i)
        {
            if (i > 0)
                text.Append(PieceSeparator);
            text.Append(currentReported != null && i < currentReported.Count && currentReported[i] ? "True" : "False");
        }
        return text.ToString();
    }

    // The count moves by the amount within 0 and the target; reaching the target reports the
    // achievement the first time only.
    private static void Advance(string id, int amount)
    {
        if (currentIds == null || currentProgress == null || currentTargets == null || currentReported == null)
            return;
        int i = currentIds.IndexOf(id);
        if (i < 0 || i >= currentProgress.Count || i >= currentTargets.Count || i >= currentReported.Count)
            return;
        long sum = (long)currentProgress[i] + amount;
        int target = currentTargets[i];
        currentProgress[i] = (int)(sum < 0 ? 0 : sum > target ? target : sum);
        if (currentProgress[i] >= target && !currentReported[i])
        {
            currentReported[i] = true;
            GameCenterBinding.ReportAchievement(id, CompletePercent);
        }
    }
}
