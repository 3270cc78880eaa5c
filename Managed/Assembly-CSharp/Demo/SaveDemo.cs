using System.Collections;
using VezerEngine;

// The demo's use of the save store and the achievements: the first run stores values, advances an
// achievement to its target and writes the file; a later run reads the values back.
public class SaveDemo : MonoBehaviour
{
    public const string GoldKey = "demoGold";
    public const string HeroKey = "demoHero";
    public const string VolumeKey = "demoVolume";
    public const string TutorialKey = "demoTutorialDone";
    public const string AchievementId = "vezer.demo.firstsave";
    public const int AchievementTarget = 3;

    private void OnEnable()
    {
        GameCenterManager.ReportAchievementFinished += OnReported;
    }

    private void OnDisable()
    {
        GameCenterManager.ReportAchievementFinished -= OnReported;
    }

    // The Game Center's answer to the reporter's report.
    private void OnReported(string identifier)
    {
        Debug.Log("SaveDemo: Game Center took the report of " + identifier);
    }

    // One frame after start, so the store and the reporter have set up.
    private IEnumerator Start()
    {
        yield return null;
        SaveLocation store = SaveLocation.instance;
        if (store == null)
        {
            Debug.LogError("SaveDemo: no save store in the scene");
            yield break;
        }
        if (!store.HasKey(GoldKey))
        {
            store.SetString(GoldKey, "1500");
            store.SetString(HeroKey, "Ada Lovelace");
            store.SetString(VolumeKey, "0.75");
            store.SetString(TutorialKey, "true");
            Debug.Log("SaveDemo: stored gold 1500, hero Ada Lovelace, volume 0.75, tutorial done");
            for (int i = 0; i < AchievementTarget; ++i)
                AchievementReporter.IncrementProgress(AchievementId);
            Debug.Log("SaveDemo: achievement " + Achievement());
            if (store.Save())
                Debug.Log("SaveDemo: wrote " + store.fileName + " with " + store.values.Count + " pairs");
            else
                Debug.LogError("SaveDemo: " + store.fileName + " was not written");
            yield break;
        }
        Debug.Log("SaveDemo: read back gold " + store.GetInt(GoldKey) + ", hero " + store.GetString(HeroKey) + ", volume " +
                  store.GetFloat(VolumeKey).ToString("0.00", System.Globalization.CultureInfo.InvariantCulture) + ", tutorial done " +
                  store.GetBool(TutorialKey) + ", " + store.loadedEntries.Count + " pairs from the file");
        AchievementReporter.IncrementProgress(AchievementId);
        Debug.Log("SaveDemo: achievement " + Achievement() + " after one more advance");
    }

    private static string Achievement()
    {
        int i = AchievementReporter.currentIds.IndexOf(AchievementId);
        if (i < 0)
            return AchievementId + " is not listed";
        return AchievementId + " at " + AchievementReporter.currentProgress[i] + " of " + AchievementReporter.currentTargets[i] +
               ", reported " + AchievementReporter.currentReported[i];
    }
}
