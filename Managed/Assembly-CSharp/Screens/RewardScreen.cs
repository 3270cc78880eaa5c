// The rewards of a completed quest, revealed in a timed sequence (the title pops in, then the
// reward text, then experience and money, then the first reward item); a tap after a short while
// closes it, and closing pays the completed active quest: experience over the party, money, and
// the campaign-end reports for the campaign's final quest.
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public class RewardScreen : MonoBehaviour
{
    public GameObject title;
    public UILabel experienceLine;
    public UILabel rewardTextLine;
    public UILabel moneyLine;
    public UISprite itemIcon;
    public UILabel itemNameLine;
    public UILabel itemDescriptionLine;
    public List<Item> rewardItems = new List<Item>();
    public float shownTime;

    public void ShowRewards(string experienceText, string rewardText, string moneyText, List<Item> items)
    {
        SoundPlayer.PlayMusic(ScreenTexts.RewardMusic, false);
        gameObject.SetActiveRecursively(true);
        shownTime = 0f;
        rewardItems = items != null ? new List<Item>(items) : new List<Item>();
        SetText(experienceLine, experienceText != GameSaverKeys.ClearValue
                                    ? experienceText + ScreenTexts.RewardUnitSeparator + LanguageTables.GetText(ScreenTexts.RewardExperienceUnitKey, ScreenTexts.InterfaceTable)
                                    : "");
        SetText(moneyLine, moneyText != GameSaverKeys.ClearValue ? ScreenTexts.RewardMoneyPrefix + moneyText : "");
        SetText(rewardTextLine, rewardText ?? "");
        Item first = rewardItems.Count > 0 ? rewardItems[0] : null;
        if (first != null)
        {
            if (itemIcon != null)
            {
                itemIcon.gameObject.SetActiveRecursively(true);
                itemIcon.SetSpriteName(first.iconSpriteName);
                itemIcon.MakePixelPerfect();
            }
            SetText(itemNameLine, ScreenTexts.RewardCountPrefix + rewardItems.Count.ToString(CultureInfo.InvariantCulture) + ScreenTexts.RewardCountSeparator + first.GetDisplayName());
            SetText(itemDescriptionLine, first.GetDescription());
        }
        else
        {
            if (itemIcon != null)
                itemIcon.gameObject.SetActiveRecursively(false);
            SetText(itemNameLine, "");
            SetText(itemDescriptionLine, "");
        }
        StartCoroutine(Present(first != null));
    }

    public void Update()
    {
        shownTime += Time.deltaTime;
    }

    public void Dismiss()
    {
        if (shownTime > ScreenTexts.RewardDismissSeconds)
            gameObject.SetActiveRecursively(false);
    }

    public void OnDisable()
    {
        CollectRewards();
    }

    public void CollectRewards()
    {
        GameHub hub = GameHub.instance;
        Quest quest = hub != null ? hub.activeQuest : null;
        if (quest == null || quest.stage != QuestState.Completed)
            return;
        hub.activeQuest = null;
        hub.ShareExperience(ChainExperience(quest));
        hub.AddMoney(ChainMoney(quest));
        string questName = quest.name;
        Destroy(quest.gameObject);
        SoundPlayer.PlayPlaceMusic(true);
        GameSaver.SaveActiveQuest();
        GameSaver.SaveCompletedQuests();
        Campaign campaign = hub.currentCampaign;
        if (campaign != null && campaign.finalQuest != null && campaign.finalQuest.name == questName)
            ReportCampaignEnd(campaign);
    }

    // The experience of the quest (the quest's own figure: the party level times 1.5), and of
    // every quest its chain links back to when its chain flag is set.
    public static int ChainExperience(Quest quest)
    {
        return Chain(quest).Count * Quest.ComputeRewardExperience();
    }

    // The money of the quest (the party level squared, times 15, plus 60, with the party's
    // quest-money bonus), summed over its chain the same way.
    public static int ChainMoney(Quest quest)
    {
        return Chain(quest).Count * Quest.ComputeRewardMoney();
    }

    // The quest, then, with its chain flag set, each quest reached through the previous-quest link
    // (a link back to a quest already met ends the chain).
    private static List<Quest> Chain(Quest quest)
    {
        var chain = new List<Quest>();
        if (quest == null)
            return chain;
        chain.Add(quest);
        if (!quest.chainFlag)
            return chain;
        for (Quest link = quest.linkedQuest; link != null && !chain.Contains(link); link = link.linkedQuest)
            chain.Add(link);
        return chain;
    }

    private static void ReportCampaignEnd(Campaign campaign)
    {
        ContentRegistry registry = ContentRegistry.instance;
        int index = 0;
        if (registry != null)
            while (index < registry.campaigns.Count && registry.campaigns[index] != campaign)
                ++index;
        string suffix = index.ToString(CultureInfo.InvariantCulture);
        AchievementReporter.IncrementProgress(ScreenTexts.RewardAchievementPrefix + suffix);
        SaveLocation store = SaveLocation.instance;
        bool all = store != null;
        foreach (string key in ScreenTexts.RewardCampaignCompletedKeys)
            all = all && store.HasKey(key);
        if (all)
            AchievementReporter.IncrementProgress(ScreenTexts.RewardAllCampaignsAchievement);
        GameObject end = SceneObjectRegistry.Lookup(ScreenTexts.RewardCampaignEndObject);
        if (end != null)
            end.SetActiveRecursively(true);
    }

    private IEnumerator Present(bool withItems)
    {
        GameObject[] elements = Elements();
        foreach (GameObject element in elements)
            if (element != null)
                element.SetActiveRecursively(false);
        if (title != null)
        {
            TweenEngine.StopTweens(title);
            title.transform.localScale = ScreenTexts.RewardTitleScale;
            TweenEngine.LaunchTransformTween(title, TweenEngine.MakeArgs(TweenConstants.Scale, ScreenTexts.RewardTitleScale * ScreenTexts.RewardTitleGrowth,
                                                                          TweenConstants.Duration, ScreenTexts.RewardTitleGrowSeconds));
            TweenEngine.TweenVectorShort(title, title.transform.localScale * 0.5f, ScreenTexts.RewardTitlePulseSeconds);
        }
        // Each delay counts from the step before; the steps are timed on the shown time so that
        // frame lengths do not add up.
        float at = ScreenTexts.RewardTextDelay;
        while (shownTime < at)
            yield return null;
        Reveal(rewardTextLine);
        at += withItems ? ScreenTexts.RewardAmountsDelayWithItems : ScreenTexts.RewardAmountsDelay;
        while (shownTime < at)
            yield return null;
        Reveal(moneyLine);
        Reveal(experienceLine);
        if (!withItems)
            yield break;
        at += ScreenTexts.RewardItemDelay;
        while (shownTime < at)
            yield return null;
        Reveal(itemIcon);
        Reveal(itemNameLine);
        Reveal(itemDescriptionLine);
    }

    private GameObject[] Elements()
    {
        return new[] { ObjectOf(experienceLine), ObjectOf(rewardTextLine), ObjectOf(moneyLine), ObjectOf(itemIcon), ObjectOf(itemNameLine), ObjectOf(itemDescriptionLine) };
    }

    private static GameObject ObjectOf(Component widget)
    {
        return widget != null ? widget.gameObject : null;
    }

    private static void Reveal(Component widget)
    {
        if (widget == null)
            return;
        widget.gameObject.SetActiveRecursively(true);
        TweenEngine.TweenVectorShort(widget.gameObject, widget.transform.localScale * ScreenTexts.RewardRevealPulse, ScreenTexts.RewardRevealSeconds);
    }

    private static void SetText(UILabel label, string text)
    {
        if (label != null)
            label.SetText(text);
    }
}
