using System.Collections;
using VezerEngine;

// The object a notice's button brings up (registered as the notices' follow-up). At the campaign's
// end it carries the player on: when the notice that the campaign is finished goes, the completion
// panel follows, once the quest's reward has been dismissed and paid; when the completion panel has
// been confirmed, its own notice leads to the ending level. After any other notice it does
// nothing, nor in a slot whose round is already finished (a game continued after its ending): the
// panel and the ending come once. It puts itself away when done.
public class CampaignEndFollowUp : MonoBehaviour
{
    public ProgressScreen completionPanel;
    public GameObject rewardPanel;

    public void OnEnable()
    {
        StartCoroutine(FollowUp());
    }

    private IEnumerator FollowUp()
    {
        while (rewardPanel != null && rewardPanel.activeSelf)
            yield return null;
        GameHub hub = GameHub.instance;
        if (completionPanel != null && hub != null && !hub.atMainMenu && CampaignDone(hub))
        {
            if (Confirmed())
                completionPanel.SaveAndLoadLevel();
            else if (!RoundFinished(hub) && !completionPanel.gameObject.activeSelf)
                completionPanel.gameObject.SetActiveRecursively(true);
        }
        gameObject.SetActiveRecursively(false);
    }

    // The campaign's final quest is completed in this slot.
    private static bool CampaignDone(GameHub hub)
    {
        Campaign campaign = hub.currentCampaign;
        return campaign != null && campaign.finalQuest != null && hub.IsQuestCompleted(campaign.finalQuest.name);
    }

    // The completion panel was confirmed in this game: it closed after its minimum time, and the
    // slot is marked finished. (A panel never shown has no time; a loaded slot starts without.)
    private bool Confirmed()
    {
        return !completionPanel.gameObject.activeSelf && completionPanel.shownTime > ProgressScreen.MinimumSeconds && RoundFinished(GameHub.instance);
    }

    // The completion panel was confirmed for this slot, in this game or before it was saved.
    private static bool RoundFinished(GameHub hub)
    {
        SaveLocation store = SaveLocation.instance;
        return store != null && store.HasKey(GameSaverKeys.SlotKey(hub.saveSlot, GameSaverKeys.RoundFinishedKey));
    }
}
