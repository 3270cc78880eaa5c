// The panel of the active quest. Opened, it moves the quest on by itself (start, hand-in,
// completion with its rewards shown on the reward screen) or shows where the quest stands with
// the buttons that fit.
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public class QuestLogScreen : MonoBehaviour
{
    public GameObject preview;
    public UILabel statusLabel;
    public UILabel titleLabel;
    public GameObject buttonA;
    public GameObject buttonB;
    public GameObject travelButton;
    public GameObject placeButton;
    public GameObject buttonE;
    public GameObject buttonF;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    public void OnEnable()
    {
        GameHub hub = Hub;
        Quest q = hub != null ? hub.activeQuest : null;
        if (q == null)
        {
            Close();
            return;
        }
        if (q.autoStart && q.stage != QuestState.Abandoned)
        {
            Close();
            q.ShowStage();
            return;
        }
        if (q.stage == QuestState.TurnIn && SamePlace(q.turnInPlace, hub.currentPlace))
        {
            Close();
            q.Finish();
            q.ShowStage();
            return;
        }
        SetText(titleLabel, q.title);
        foreach (GameObject button in new[] { buttonA, buttonB, travelButton, placeButton, buttonE, buttonF })
            Show(button, false);
        Place current = hub.currentPlace;
        switch (q.stage)
        {
            case QuestState.Completed:
                Complete(hub, q);
                return;
            case QuestState.Failed:
                SetText(statusLabel, Text(ScreenTexts.LogOwnStateKey));
                Show(buttonB, true);
                if (buttonB != null)
                    SetText(buttonB.GetComponentInChildren<UILabel>(), Text(ScreenTexts.LogButtonBKey));
                break;
            case QuestState.TurnIn:
                SetText(statusLabel, Text(ScreenTexts.LogHandInKey).Replace(ScreenTexts.LogPlacePlaceholder, Highlight(DisplayName(q.turnInPlace))));
                ShowTravel();
                break;
            case QuestState.Active:
                if (!SamePlace(q.destination, current))
                {
                    SetText(statusLabel, Text(ScreenTexts.LogTravelKey).Replace(ScreenTexts.LogPlacePlaceholder, Highlight(DisplayName(q.destination))));
                    ShowTravel();
                }
                else if (q.kind == QuestKind.Hunt || q.kind == QuestKind.Collect)
                {
                    string count = (q.requiredCount - q.count).ToString(CultureInfo.InvariantCulture);
                    string target = q.kind == QuestKind.Hunt ? HuntTargetName(q) : CollectTargetName(q);
                    SetText(statusLabel, Text(q.kind == QuestKind.Hunt ? ScreenTexts.LogHuntKey : ScreenTexts.LogCollectKey)
                                             .Replace(Quest.CountPlaceholder, Highlight(count)).Replace(Quest.TargetPlaceholder, Highlight(target)));
                    Show(buttonA, true);
                    Show(buttonE, true);
                    Show(placeButton, current != null && current.GetFlag(ScreenTexts.LogPlaceButtonFlag));
                }
                else
                {
                    CompleteOrClose(q, current);
                    return;
                }
                break;
            case QuestState.Abandoned:
                SetText(statusLabel, Text(ScreenTexts.LogAbandonedKey));
                Show(buttonA, true);
                Show(buttonE, true);
                Show(buttonF, true);
                break;
            default:
                CompleteOrClose(q, current);
                return;
        }
        Campaign campaign = hub.currentCampaign;
        if ((campaign != null && campaign.finalQuest != null && campaign.finalQuest.name == q.GetKey()) ||
            (current != null && current.GetFlag(ScreenTexts.LogHideButtonEFlag)))
            Show(buttonE, false);
        if (PanelController.instance != null)
            PanelController.instance.UpdateIndicator(true);
    }

    public void OnDisable()
    {
        if (PanelController.instance != null)
            PanelController.instance.UpdateIndicator(false);
        if (preview != null)
            Destroy(preview);
        preview = null;
    }

    public void Close()
    {
        gameObject.SetActiveRecursively(false);
    }

    public void Abandon()
    {
        GameHub hub = Hub;
        Quest q = hub != null ? hub.activeQuest : null;
        if (q != null && q.stage != QuestState.Completed)
        {
            if (!q.abandonKeeps)
            {
                hub.activeQuest = null;
                Destroy(q.gameObject);
            }
            else
                q.Advance(QuestState.Abandoned);
            SaveQuests();
        }
        Close();
    }

    // The way to the place the quest needs next (its hand-in place once the task is done): the
    // travel map opens with that place chosen and its route lit, and the party goes there by the
    // map's journey, which pays its steps and meets what the way holds.
    public void GoToQuestPlace()
    {
        GameHub hub = Hub;
        Quest q = hub != null ? hub.activeQuest : null;
        string target = q == null ? "" : q.stage == QuestState.TurnIn ? q.turnInName : q.destinationName;
        Close();
        GameObject map = SceneObjectRegistry.Lookup(ServiceTexts.TravelMapObject);
        if (map == null)
            return;
        map.SetActiveRecursively(true);
        TravelMapScreen screen = map.GetComponent<TravelMapScreen>();
        // (At home with a quest under way the map takes the party to the quest at once and closes.)
        if (screen != null && map.activeSelf && !string.IsNullOrEmpty(target) && target != hub.currentPlaceName)
            screen.SelectPlace(target);
    }

    public void OpenSecondPanel()
    {
        GameObject panel = SceneObjectRegistry.Lookup(ScreenTexts.LogSecondPanelObject);
        if (panel != null)
            panel.SetActiveRecursively(true);
        Close();
    }

    public void Restart()
    {
        if (Hub != null && Hub.activeQuest != null)
            Hub.activeQuest.Setup();
        Close();
    }

    // The experience and money of a quest and of the quests its chain links back to.
    private void Complete(GameHub hub, Quest q)
    {
        hub.RecordQuestCompleted(q.GetKey());
        if (q.followUpQuest != null)
        {
            hub.activeQuest = null;
            GameObject copy = Instantiate(q.followUpQuest.gameObject) as GameObject;
            Quest next = copy != null ? copy.GetComponent<Quest>() : null;
            if (next != null)
            {
                copy.name = q.followUpQuest.name;
                hub.activeQuest = next;
            }
            Destroy(q.gameObject);
            Close();
            if (next != null)
                next.Setup();
            SaveQuests();
            return;
        }
        var items = new List<Item>();
        if (q.fixedRewardItem != null)
        {
            hub.AddItem(q.fixedRewardItem);
            items.Add(q.fixedRewardItem);
        }
        else
        {
            Random.seed = (int)Time.timeSinceLevelLoad;
            float r = Random.Range(0f, 1f);
            if (r < q.IsRewardB())
                AddReward(items, hub.GrantRandomItem(0));
            if (r < q.IsRewardA())
                AddReward(items, hub.GrantRandomItem(1));
        }
        GameObject rewardPanel = SceneObjectRegistry.Lookup(ScreenTexts.LogRewardScreenObject);
        RewardScreen rewards = rewardPanel != null ? rewardPanel.GetComponent<RewardScreen>() : null;
        if (rewards != null)
            rewards.ShowRewards(RewardScreen.ChainExperience(q).ToString(CultureInfo.InvariantCulture), q.rewardText,
                                RewardScreen.ChainMoney(q).ToString(CultureInfo.InvariantCulture), items);
        if (!string.IsNullOrEmpty(q.nextPlaceName) && q.nextPlaceName != hub.currentPlaceName)
            hub.EnterPlace(q.nextPlaceName);
        Close();
        SaveQuests();
    }

    private static void AddReward(List<Item> items, Item item)
    {
        if (item != null)
            items.Add(item);
    }

    // The quest tries its place; when that moves it on, the log opens again on the new stage (a
    // hand-in here then follows at once, instead of on the next opening).
    private void CompleteOrClose(Quest q, Place current)
    {
        QuestState before = q.stage;
        q.TryComplete(current != null ? current.name : "");
        Close();
        if (q.stage != before && Hub != null && Hub.activeQuest == q)
            gameObject.SetActiveRecursively(true);
    }

    private void ShowTravel()
    {
        Show(buttonA, true);
        Show(buttonE, true);
        Show(travelButton, true);
    }

    private static string HuntTargetName(Quest q)
    {
        Character target = q.GetTargetFighter();
        return target != null ? target.GetDisplayName() : q.GetTargetDisplayName();
    }

    private static string CollectTargetName(Quest q)
    {
        Item item = q.GetRequiredItem();
        return item != null ? item.GetDisplayName() : q.GetTargetDisplayName();
    }

    private static bool SamePlace(Place a, Place b)
    {
        return a != null && b != null && a.GetDisplayName() == b.GetDisplayName();
    }

    private static string DisplayName(Place place)
    {
        return place != null ? place.GetDisplayName() : "";
    }

    private static string Highlight(string text)
    {
        return ScreenTexts.LogHighlightPrefix + text + ScreenTexts.LogHighlightSuffix;
    }

    private static string Text(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.InterfaceTable);
    }

    private static void SaveQuests()
    {
        GameSaver.SaveActiveQuest();
        GameSaver.SaveCompletedQuests();
    }

    private static void Show(GameObject target, bool shown)
    {
        if (target != null)
            target.SetActiveRecursively(shown);
    }

    private static void SetText(UILabel label, string text)
    {
        if (label != null)
            label.SetText(text ?? "");
    }
}
