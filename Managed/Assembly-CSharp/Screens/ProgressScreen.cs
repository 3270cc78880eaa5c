using System.Collections;
using System.Globalization;
using VezerEngine;

// The campaign-completion panel: a banner swells, then the step counter and a second line pop in
// one after the other. After a minimum display time the player's confirmation marks the slot's
// round finished, reports it and shows a notice.
public class ProgressScreen : MonoBehaviour
{
    public const float MinimumSeconds = 2.35f;
    public const int AchievementStepLimit = 465;
    private static readonly Vector3 s_BannerScale = new Vector3(270f, 60f, 1f);

    public GameObject banner;
    public UILabel counterLabel;
    public UILabel secondLabel;
    public float shownTime;

    private static int Steps
    {
        get { return GameHub.instance != null ? GameHub.instance.stepCount : 0; }
    }

    public void OnEnable()
    {
        shownTime = 0f;
        StartCoroutine(ProgressRoutine());
        if (counterLabel != null)
        {
            counterLabel.SetText(SaveSlotScreen.StepCountText(Steps));
            counterLabel.gameObject.SetActiveRecursively(false);
        }
        if (secondLabel != null)
            secondLabel.gameObject.SetActiveRecursively(false);
    }

    public void Update()
    {
        shownTime += Time.deltaTime;
    }

    private IEnumerator ProgressRoutine()
    {
        if (banner != null)
        {
            TweenEngine.StopTweens(banner);
            banner.transform.localScale = s_BannerScale;
            Vector3 scale = banner.transform.localScale;
            TweenEngine.LaunchTransformTweenB(banner, TweenEngine.MakeArgs(TweenConstants.Scale, scale * 1.1f, TweenConstants.Duration, 25.0,
                                                                           TweenConstants.LoopType, TweenEngine.Loop.None, TweenConstants.Delay, 0.6,
                                                                           TweenConstants.IsLocal, true));
            ScreenPulse.Kick(banner, 0.2f, 0.5f);
        }
        yield return new WaitForSeconds(1.0f);
        PopIn(counterLabel);
        yield return new WaitForSeconds(1.1f);
        PopIn(secondLabel);
    }

    private static void PopIn(UILabel label)
    {
        if (label == null)
            return;
        label.gameObject.SetActiveRecursively(true);
        ScreenPulse.Kick(label.gameObject, 0.3f, 0.5f);
    }

    public void Confirm()
    {
        if (shownTime <= MinimumSeconds)
            return;
        GameHub hub = GameHub.instance;
        SaveLocation store = SaveLocation.instance;
        if (hub != null && store != null)
            store.SetString(GameSaverKeys.SlotKey(hub.saveSlot, GameSaverKeys.RoundFinishedKey), GameSaverKeys.FlagValue);
        EventTracker.TrackEvent(ScreenTexts.CampaignCompletedEvent, ScreenTexts.CampaignCompletedValue);
        EventTracker.TrackEvent(ScreenTexts.CampaignStepsEvent, Steps.ToString(CultureInfo.InvariantCulture));
        if (Steps <= AchievementStepLimit)
            AchievementReporter.IncrementProgress(ScreenTexts.QuickCampaignAchievement);
        GameUtil.ShowNotice(LanguageTables.GetText(ScreenTexts.CampaignDoneTitleKey, ScreenTexts.ScreenTable),
                            LanguageTables.GetText(ScreenTexts.CampaignDoneTextKey, ScreenTexts.ScreenTable));
        gameObject.SetActiveRecursively(false);
    }

    // The finished game goes to the save file before the ending level replaces the game's: only a
    // return to the main menu writes it otherwise, and the ending never passes one.
    public void SaveAndLoadLevel()
    {
        GameSaver.SaveFlags();
        if (SaveLocation.instance != null)
            SaveLocation.instance.Save();
        LevelLoader.Load(ScreenTexts.CompletionLevel);
    }
}
