using VezerEngine;

// The retreat after a defeat: a pulsing banner, the question, and the retreat itself (the party
// stands up with 1 health and no experience, and goes back to the campaign's return place when no
// campaign runs in the slot); or the follow-up panel instead.
public class TweenScreen209 : MonoBehaviour
{
    private static readonly Vector3 s_BannerScale = new Vector3(270f, 70f, 1f);

    public GameObject banner;

    public void OnEnable()
    {
        if (banner == null)
            return;
        // The last defeat's swell and kick would otherwise run on beside the new ones and grow the banner.
        TweenEngine.StopTweens(banner);
        banner.transform.localScale = s_BannerScale;
        TweenEngine.TweenVectorShort(banner, banner.transform.localScale / 2f, 1.0f);
        // From the banner's own size, not from wherever the kick has it when the swell begins: that
        // depends on the frame timing.
        ScreenPulse.SwellBetween(banner, s_BannerScale, s_BannerScale * 1.2f, 50.0f, 0.5f, gameObject, ScreenTexts.RetreatSwellMethod);
    }

    public void SwellBanner(Vector3 scale)
    {
        if (banner != null)
            banner.transform.localScale = scale;
    }

    public void AskRetreat()
    {
        GameUtil.ShowConfirmPopup(LanguageTables.GetText(ScreenTexts.RetreatTitleKey, ScreenTexts.ScreenTable),
                                  LanguageTables.GetText(ScreenTexts.RetreatTextKey, ScreenTexts.ScreenTable), gameObject,
                                  ScreenTexts.RetreatMethod, "");
    }

    public void Retreat()
    {
        GameHub hub = GameHub.instance;
        if (hub != null)
        {
            foreach (Character member in new System.Collections.Generic.List<Character>(hub.party.Values))
            {
                if (member == null)
                    continue;
                member.experience = 0;
                member.dead = false;
                member.Heal(1);
            }
            GameSaver.SaveCharacter();
            if (!hub.HasSlotKey() && hub.currentCampaign != null)
                hub.EnterPlace(hub.currentCampaign.returnPlaceName);
            GameSaver.SaveCurrentPlace();
        }
        Close();
        AchievementReporter.IncrementProgress(ScreenTexts.RetreatAchievement);
    }

    public void Close()
    {
        gameObject.SetActiveRecursively(false);
    }

    public void OpenFollowUp()
    {
        GameObject followUp = SceneObjectRegistry.Lookup(ScreenTexts.RetreatFollowUpObject);
        if (followUp != null)
            followUp.SetActiveRecursively(true);
        Close();
    }
}
