// The achievements window of the main menu: the game's achievements (the achievement reporter's
// list) one a row, each with its title, its count against its target and a mark once it is
// reached. Opening asks Game Center for the local player's achievements; one that Game Center
// holds complete is marked too, whatever the count kept here says. Without Game Center (another
// platform, or nobody signed in) the status line says so and the game's own counts stand.
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public class AchievementsScreen : MonoBehaviour
{
    public UILabel statusLabel;
    // One entry per row, top first; rows beyond the achievements are hidden.
    public List<UILabel> titleLabels = new List<UILabel>();
    public List<UILabel> progressLabels = new List<UILabel>();
    public List<GameObject> doneMarks = new List<GameObject>();

    // Game Center's percentage by achievement identifier, as last loaded.
    private readonly Dictionary<string, float> m_Reported = new Dictionary<string, float>();

    private static string Text(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.ScreenTable);
    }

    // The achievement's title from the language table; its identifier where the table has none.
    public static string Title(string id)
    {
        string title = Text(ScreenTexts.AchievementTitlePrefix + id);
        return string.IsNullOrEmpty(title) || title.Contains(LanguageTables.MissingKeyPrefix) ? id : title;
    }

    private void OnEnable()
    {
        m_Reported.Clear();
        GameCenterManager.AchievementsLoaded += OnAchievementsLoaded;
        bool signedIn = GameCenterBinding.IsPlayerAuthenticated();
        if (statusLabel != null)
            statusLabel.SetText(signedIn ? Text(ScreenTexts.AchievementsSignedInKey).Replace(ScreenTexts.AchievementsPlayerToken, GameCenterBinding.PlayerAlias())
                                         : Text(ScreenTexts.AchievementsOfflineKey));
        if (signedIn)
            GameCenterBinding.GetAchievements();
        Show();
    }

    private void OnDisable()
    {
        GameCenterManager.AchievementsLoaded -= OnAchievementsLoaded;
    }

    private void OnAchievementsLoaded(List<GameCenterAchievement> achievements)
    {
        foreach (GameCenterAchievement achievement in achievements)
            if (achievement != null && !string.IsNullOrEmpty(achievement.identifier))
                m_Reported[achievement.identifier] = achievement.percentComplete;
        Show();
    }

    public void Show()
    {
        List<string> ids = AchievementReporter.currentIds ?? new List<string>();
        for (int row = 0; row < titleLabels.Count; ++row)
        {
            bool shown = row < ids.Count;
            SetRowActive(row, shown);
            if (!shown)
                continue;
            string id = ids[row];
            int target = Entry(AchievementReporter.currentTargets, row);
            int count = Mathf.Min(Entry(AchievementReporter.currentProgress, row), target);
            float percent;
            bool done = count >= target || (m_Reported.TryGetValue(id, out percent) && percent >= AchievementReporter.CompletePercent);
            if (done)
                count = target;
            titleLabels[row].SetText(Title(id));
            if (row < progressLabels.Count && progressLabels[row] != null)
                progressLabels[row].SetText(count.ToString(CultureInfo.InvariantCulture) + ScreenTexts.AchievementCountSeparator +
                                            target.ToString(CultureInfo.InvariantCulture));
            if (row < doneMarks.Count && doneMarks[row] != null)
                doneMarks[row].SetActive(done);
        }
    }

    private static int Entry(List<int> values, int index)
    {
        return values != null && index < values.Count ? values[index] : 0;
    }

    private void SetRowActive(int row, bool active)
    {
        UILabel title = titleLabels[row];
        if (title != null && title.gameObject.activeSelf != active)
            title.gameObject.SetActive(active);
        UILabel progress = row < progressLabels.Count ? progressLabels[row] : null;
        if (progress != null && progress.gameObject.activeSelf != active)
            progress.gameObject.SetActive(active);
        GameObject mark = row < doneMarks.Count ? doneMarks[row] : null;
        if (mark != null && !active)
            mark.SetActive(false);
    }
}
