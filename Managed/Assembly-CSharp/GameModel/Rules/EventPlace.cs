using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// A place made of steps that the party walks one at a time. Entering a step plays it once: a
// fixed fight, the goal scene, or a twenty-sided roll (plus the party's flee bonus) deciding
// between a trap, an ambush, a rest and a treasure.
public class EventPlace : Place
{
    public const string EventTrackKey = "eventPlace";
    public const string EventStartValue = "start";
    public const string EventWinValue = "won";
    public const string EventLossValue = "lost";
    public const string RareFighterValue = "rare";
    public const string SpecialRewardValue = "specialReward";
    public const string GoalSceneObject = "GoalScene";
    public const string DicePanelObject = "DicePanel";
    public const string SpecialRewardObject = "SpecialRewardPanel";
    public const string TreasurePanelObject = "TreasurePanel";
    public const string DiceResultMessage = "ShowDiceResult";
    public const string TrapText = "trap";
    public const string AmbushText = "ambush";
    public const string RestText = "rest";
    public const string TreasureText = "treasure";
    public const string GoalMusic = "goal";
    public static readonly string[] TrapEffects = { "TrapSpikes", "TrapFire", "TrapPoison" };
    public const string RareFighterKey = "RareFighter";
    public const string FightWonTitle = "fightWonTitle";
    public const string FightWonText = "fightWon";
    public const string FightLostTitle = "fightLostTitle";
    public const string FightLostText = "fightLost";
    public const string NameOpen = " (";
    public const string NameClose = ")";
    public const string FightWonCallback = "OnFightWonClosed";
    public const string FightAchievement1 = "eventFights10";
    public const string FightAchievement2 = "eventFights50";
    public const string FightAchievement3 = "eventFights100";

    public Object specialReward;
    public int screenValueC;
    public List<CampaignEntry> entries = new List<CampaignEntry>();
    public int currentIndex;
    public bool sceneShown;

    public void Start()
    {
        StartEvent(0);
        PickGoal();
        EventTracker.TrackEvent(EventTrackKey, EventStartValue);
    }

    // The goal goes to a step drawn at random, or the next one (cyclic) holding neither nothing nor
    // a fighter; each step is looked at once, and no step gets it when none qualifies.
    public void PickGoal()
    {
        int count = entries.Count;
        if (count == 0)
            return;
        int i = Random.Range(0, count);
        for (int looked = 0; looked < count; ++looked)
        {
            CampaignEntry entry = entries[i];
            if (entry != null && !entry.isEmpty && string.IsNullOrEmpty(entry.fighterKey))
            {
                entry.isGoal = true;
                return;
            }
            i = Mathf.RoundToInt(Mathf.Repeat((float)(i + 1), (float)count));
        }
        Debug.Log("EventPlace " + name + ": no step can hold the goal");
    }

    public CampaignEntry GetEntry()
    {
        return currentIndex >= 0 && currentIndex < entries.Count ? entries[currentIndex] : null;
    }

    // Starts the step routine at that step; nothing when the place has no such step.
    public void StartEvent(int index)
    {
        currentIndex = index;
        if (GetEntry() == null)
        {
            if (entries.Count > 0)
                Debug.LogError("EventPlace " + name + ": no step " + index);
            return;
        }
        StartCoroutine(StepRoutine());
    }

    public void Complete()
    {
        if (Hub != null && neighbourNames.Count > 0)
            Hub.EnterPlace(neighbourNames[0]);
        else
            Debug.LogError("EventPlace " + name + ": no neighbour to leave to");
        GameSaver.SaveCurrentPlace();
    }


    private static void SetMenuAvailable(bool available)
    {
        if (PanelController.instance != null)
            PanelController.instance.SetMenuAvailable(available);
    }

    // The fight controller, logged when the scene has none.
    private FightController Fights()
    {
        if (FightController.instance == null)
            Debug.LogError("EventPlace " + name + ": no fight controller");
        return FightController.instance;
    }

    private static string Ui(string key)
    {
        return LanguageTables.GetText(key, Quest.UiTable);
    }

    private static List<Character> Party()
    {
        var members = new List<Character>();
        if (Hub != null)
            foreach (Character member in Hub.party.Values)
                if (member != null)
                    members.Add(member);
        return members;
    }

    private void Lost()
    {
        ChatFeed.ShowLine(ChatCategory.PlaceLost, 1f);
        EventTracker.TrackEvent(EventTrackKey, EventLossValue);
        Complete();
    }

    private static Character Fighter(string key)
    {
        ContentRegistry registry = ContentRegistry.instance;
        return registry != null ? registry.GetCharacter(key) : null;
    }

    public IEnumerator StepRoutine()
    {
        IEnumerator step = PlayStep();
        while (step.MoveNext())
            yield return step.Current;
        SetMenuAvailable(true);
    }

    private IEnumerator PlayStep()
    {
        CampaignEntry entry = GetEntry();
        SetMenuAvailable(false);
        pictureName = entry.pictureName;
        TextureScreen204.currentBackdropName = "";
        yield return new WaitForSeconds(1f);
        if (entry.isEmpty)
            entry.status = 8;
        if (entry.isGoal)
        {
            entry.status = 7;
            if (sceneShown)
                yield break;
            ChatFeed.ShowLine(ChatCategory.GoalReached, 1f);
            yield return new WaitForSeconds(2f);
            GameObject goal = SceneObjectRegistry.Lookup(GoalSceneObject);
            if (goal != null)
                goal.SetActiveRecursively(true);
            sceneShown = true;
            SoundPlayer.PlayMusic(GoalMusic, false);
            while (goal != null && goal.activeSelf)
                yield return null;
            SoundPlayer.PlayPlaceMusic(true);
            yield break;
        }
        if (entry.status == 0 && !string.IsNullOrEmpty(entry.fighterKey))
        {
            entry.status = 6;
            ChatFeed.ShowLine(ChatCategory.Guard, 1f);
            yield return new WaitForSeconds(1.5f);
            FightController fights = Fights();
            if (fights == null)
                yield break;
            fights.ClearOpponents();
            Character fighter = Fighter(entry.fighterKey);
            fights.AddOpponentAtFreeSlot(fighter);
            yield return fights.StartFight();
            if (FightController.WonWithoutFleeing())
            {
                EventTracker.TrackEvent(EventTrackKey, EventWinValue);
                AchievementReporter.IncrementProgress(FightAchievement1);
                AchievementReporter.IncrementProgress(FightAchievement2);
                AchievementReporter.IncrementProgress(FightAchievement3);
                Quest quest = Hub != null ? Hub.activeQuest : null;
                if (quest == null || quest.targetName != entry.fighterKey)
                    GameUtil.ShowConfirmPopup(Ui(FightWonTitle), Ui(FightWonText), gameObject, FightWonCallback, "");
            }
            else
            {
                GameUtil.ShowNotice(Ui(FightLostTitle), Ui(FightLostText) + NameOpen + (fighter != null ? fighter.GetDisplayName() : entry.fighterKey) + NameClose);
                EventTracker.TrackEvent(EventTrackKey, EventLossValue);
                Complete();
            }
            yield break;
        }
        if (entry.status != 0)
        {
            if (entry.status == 5)
            {
                yield return new WaitForSeconds(1f);
                ShowSpecialReward();
            }
            yield break;
        }
        IEnumerator dice = DiceStep(entry);
        while (dice.MoveNext())
            yield return dice.Current;
    }

    private void ShowSpecialReward()
    {
        GameObject panel = SceneObjectRegistry.Lookup(SpecialRewardObject);
        if (panel == null)
        {
            Debug.LogError("EventPlace " + name + ": no " + SpecialRewardObject);
            return;
        }
        panel.SetActiveRecursively(true);
        ItemSoundScreen reward = panel.GetComponent<ItemSoundScreen>();
        if (reward != null)
            reward.ShowReward(0, RewardItem(specialReward));
    }

    // The special reward as an item: an item itself or the item on a game object.
    private static Item RewardItem(Object reward)
    {
        var item = reward as Item;
        if (item != null)
            return item;
        var holder = reward as GameObject;
        return holder != null ? holder.GetComponent<Item>() : null;
    }

    private IEnumerator DiceStep(CampaignEntry entry)
    {
        GameObject dicePanel = SceneObjectRegistry.Lookup(DicePanelObject);
        if (dicePanel != null)
            dicePanel.SetActiveRecursively(true);
        Random.seed = (int)Time.realtimeSinceStartup;
        int roll = Random.Range(1, 21);
        StartCoroutine(GameUtil.ShowTitleBanner(roll, 1, GameUtil.PartyBonusTotal()));
        yield return new WaitForSeconds(2f);
        roll += GameUtil.PartyBonusTotal();
        string outcome = roll <= 4 ? TrapText : roll <= 15 ? AmbushText : roll <= 18 ? RestText : TreasureText;
        if (dicePanel != null)
            dicePanel.SendMessage(DiceResultMessage, outcome, SendMessageOptions.DontRequireReceiver);
        yield return new WaitForSeconds(2f);
        if (dicePanel != null)
            dicePanel.SetActiveRecursively(false);
        if (roll <= 4)
        {
            entry.status = 1;
            string effect;
            int damageType;
            if (roll == 4)
            {
                effect = TrapEffects[1];
                ChatFeed.ShowLine(ChatCategory.TrapGas, 1f);
                damageType = 1;
            }
            else if (roll == 3)
            {
                effect = TrapEffects[2];
                ChatFeed.ShowLine(ChatCategory.TrapPit, 1f);
                damageType = 3;
            }
            else
            {
                effect = TrapEffects[0];
                ChatFeed.ShowLine(ChatCategory.TrapSpikes, 1f);
                damageType = 0;
            }
            yield return new WaitForSeconds(1.5f);
            SoundPlayer.PlaySound(GameConstants.ImpactSound);
            foreach (Character member in Party())
            {
                member.SpawnEffect(effect, false);
                int memberLevel = member.GetLevel();
                member.TakeDamage(Random.Range(memberLevel, memberLevel * 3), damageType);
            }
            yield return new WaitForSeconds(1.5f);
            if (Hub != null && Hub.CountLivingPartyMembers() == 0)
                Lost();
        }
        else if (roll <= 15)
        {
            entry.status = 2;
            FightController fights = Fights();
            if (fights == null)
                yield break;
            fights.ClearOpponents();
            Place current = Hub != null ? Hub.currentPlace : null;
            List<Character> enemies = current != null ? current.GetEnemies() : new List<Character>();
            Character enemy = enemies.Count > 0 ? enemies[Random.Range(0, enemies.Count)] : null;
            float r = Random.Range(0f, 1f);
            if ((double)r > (double)0.99f)
            {
                enemy = Fighter(RareFighterKey);
                ChatFeed.ShowLine(ChatCategory.RareAmbush, 1f);
                EventTracker.TrackEvent(EventTrackKey, RareFighterValue);
            }
            else
                ChatFeed.ShowLine(ChatCategory.Ambush, 1f);
            yield return new WaitForSeconds(1.5f);
            if (enemy == null)
                Debug.LogError("EventPlace " + name + ": no enemy for the ambush");
            else
            {
                if (enemy.isBoss)
                {
                    fights.AddOpponentAtFreeSlot(enemy);
                    var monster = enemy as MonsterCharacter;
                    enemy = monster != null && !string.IsNullOrEmpty(monster.fighterKey) ? Fighter(monster.fighterKey) : null;
                }
                if (enemy != null)
                    for (int i = 0; i < Random.Range(4, 7); ++i)
                        fights.AddOpponentAtFreeSlot(enemy);
                yield return fights.StartFight();
                if (!FightController.WonWithoutFleeing())
                    Lost();
            }
        }
        else if (roll <= 18)
        {
            entry.status = 3;
            ChatFeed.ShowLine(ChatCategory.Shrine, 1f);
            yield return new WaitForSeconds(1.5f);
            foreach (Character member in Party())
                member.RestorePercent(0.2f);
        }
        else
        {
            entry.status = 4;
            float r = Random.Range(0f, 1f);
            if ((double)r >= (double)0.999f)
            {
                ChatFeed.ShowLine(ChatCategory.RareTreasure, 1f);
                yield return new WaitForSeconds(1.5f);
                entry.status = 5;
                ShowSpecialReward();
                EventTracker.TrackEvent(EventTrackKey, SpecialRewardValue);
                yield break;
            }
            ChatFeed.ShowLine(ChatCategory.Treasure, 1f);
            yield return new WaitForSeconds(1.5f);
            float money = 0f;
            Item item = null;
            double itemBonus = Hub != null ? (double)Hub.totals.treasureItemChanceBonus : 0.0;
            int placeLevel = GetLevel();
            if ((double)r < (double)0.25f + itemBonus)
                item = Hub != null ? Hub.GrantRandomItemAtLevel(0, placeLevel) : null;
            else if ((double)r < (double)0.5f + itemBonus)
                item = Hub != null ? Hub.GrantRandomItemAtLevel(1, placeLevel) : null;
            else
            {
                money = (float)((double)Random.Range(placeLevel, placeLevel * 2) * (1.0 + (Hub != null ? (double)Hub.totals.moneyBonus : 0.0)));
                if (Hub != null)
                    Hub.AddMoney(Mathf.CeilToInt(money));
            }
            GameObject panel = SceneObjectRegistry.Lookup(TreasurePanelObject);
            if (panel != null)
            {
                panel.SetActiveRecursively(true);
                ItemSoundScreen shown = panel.GetComponent<ItemSoundScreen>();
                if (shown != null)
                    shown.ShowReward(Mathf.RoundToInt(money), item);
            }
        }
    }
}
