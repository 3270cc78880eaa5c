// Runs the game's fights. It places opponents into the hub's opponent slots, rolls the turn order
// over party and opponents, hands each living fighter its turn (the fighters' own turn routine)
// until one side has nobody left, and settles the outcome: experience, money and item drops, quest
// progress, achievements, the results or game-over window, the music and the clean-up; a fight the
// party fled settles nothing. An encounter picks the opponents at the current place and runs a
// fight.
//
// The initiative rolls and the encounter's picks use the game's shared generator. The settlement's
// rolls (elite treasure, quest items, drops) come from the controller's own generator, seeded once
// when it wakes: reseeding the shared one before every roll made all draws within a second repeat.
// Its seed is the shared generator's state then, read without a draw: a run whose shared seed is
// fixed repeats its rewards, and the shared sequence stays as it was.
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

[AddedAtRunTime]
public class FightController : MonoBehaviour
{
    public const int OpponentLimit = 5;
    public const int ExtendedOpponentLimit = 7;
    public const float VictoryWait = 2f;
    public const float DefeatWait = 1f;
    public const float EliteTreasureChance = 0.2f;
    public const float QuestItemChance = 0.7f;
    public const float EquipmentDropChance = 0.1f;
    public const float ConsumableDropChance = 0.2f;
    private static readonly Vector3 s_OpponentScale = new Vector3(3f, 3f, 3f);
    private static readonly Vector3 s_OpponentOffset = new Vector3(0f, -96f, -2f);

    public static FightController instance;

    public List<Character> turnOrder = new List<Character>();
    public List<Item> fightDrops = new List<Item>();
    public int turnIndex = -1;
    // How the last fight's fighting ended, fixed before its settlement: the game-over window's
    // retreat stands the party up while the fight still waits, which must not make a lost fight won.
    public enum Outcome
    {
        None,
        Won,
        Fled,
        Lost,
    }
    public Outcome outcome = Outcome.None;
    // Called before and after each turn with the fighter acting (the demo logs the turns).
    public System.Action<Character> turnStarting;
    public System.Action<Character> turnEnded;

    internal System.Random rolls;

    // A victory's experience and money while its results window is up: given as the window
    // closes, or at once when the application quits or goes to the background first, so that the
    // save written then holds them.
    private bool m_RewardPending;
    private int m_PendingExperience;
    private int m_PendingMoney;
    // The step a fight counts once it ends, pending while its victory or defeat window is up: a
    // quit or a pause then counts it into the save.
    private bool m_StepPending;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    private static PanelController Panel
    {
        get { return PanelController.instance; }
    }

    private static bool FightRunning
    {
        get { return Panel != null && Panel.fightRunning; }
    }

    public void Awake()
    {
        instance = this;
        rolls = new System.Random(Random.seed);
    }

    // --- Opponents ---

    public Character AddOpponentAtFreeSlot(Character template)
    {
        return AddOpponent(template, GameUtil.FirstFreeOpponentSlot());
    }

    // A copy of the template at the slot, beside its slot marker; none for a missing template, a
    // full opponent row (five, or seven while a goodie allows it) or a taken slot.
    public Character AddOpponent(Character template, int slot)
    {
        GameHub hub = Hub;
        if (template == null || hub == null)
            return null;
        int limit = PanelController.HasActiveGoodieB() ? ExtendedOpponentLimit : OpponentLimit;
        if (hub.opponents.Count >= limit)
            return null;
        if (slot < 0 || slot >= GameUtil.OpponentSlots || hub.opponents.ContainsKey(slot))
        {
            Debug.LogError("FightController: opponent slot " + slot + " is taken or outside the row; " + template.name + " was not added");
            return null;
        }
        var copy = (GameObject)Instantiate(template.gameObject);
        copy.name = template.name;
        copy.SetActive(true);
        Character opponent = copy.GetComponent<Character>();
        opponent.slot = slot;
        opponent.dead = false;
        opponent.isPartyMember = false;
        GameHub.RefreshSprite(copy, opponent.spritePrefix + GameConstants.IdleSpriteSuffix);
        hub.opponents[slot] = opponent;
        Component marker = slot < hub.opponentSlotMarkers.Count ? hub.opponentSlotMarkers[slot] : null;
        if (marker != null)
        {
            copy.transform.parent = marker.transform.parent;
            copy.transform.localScale = s_OpponentScale;
            copy.transform.localPosition = marker.transform.localPosition + s_OpponentOffset;
            marker.gameObject.SetActiveRecursively(true);
            EnableMarker(marker, true);
        }
        if (FightRunning)
        {
            turnOrder.Add(opponent);
            GameObject fightInterface = SceneObjectRegistry.Lookup(ServiceTexts.FightInterfaceObject);
            if (fightInterface != null)
                fightInterface.SendMessage(ServiceTexts.OpponentsChangedMessage, SendMessageOptions.DontRequireReceiver);
        }
        return opponent;
    }

    private static void EnableMarker(Component marker, bool enabled)
    {
        Behaviour behaviour = marker as Behaviour;
        if (behaviour != null)
            behaviour.enabled = enabled;
    }

    public void ClearOpponents()
    {
        GameHub hub = Hub;
        if (hub == null)
            return;
        foreach (Character opponent in hub.opponents.Values)
            if (opponent != null)
                Destroy(opponent.gameObject);
        hub.opponents.Clear();
        foreach (Component marker in hub.opponentSlotMarkers)
            if (marker != null)
                EnableMarker(marker, false);
    }

    // --- Turns ---

    // The party, then the opponents, by initiative (speed x 0..99), highest first.
    public void BuildTurnOrder()
    {
        turnOrder = new List<Character>();
        GameHub hub = Hub;
        if (hub == null)
            return;
        foreach (Character member in hub.party.Values)
            if (member != null)
                turnOrder.Add(member);
        foreach (Character opponent in hub.opponents.Values)
            if (opponent != null)
                turnOrder.Add(opponent);
        foreach (Character fighter in turnOrder)
            fighter.initiative = fighter.GetSpeed() * Random.Range(0, 100);
        turnOrder.Sort((a, b) => b.initiative.CompareTo(a.initiative));
    }

    // The next fighter in the order who is not defeated, cyclic; -1 after one full cycle without
    // one.
    public int NextTurn()
    {
        int count = turnOrder.Count;
        for (int tries = 0; tries < count; ++tries)
        {
            turnIndex = (turnIndex + 1) % count;
            if (turnIndex < 0)
                turnIndex = 0;
            Character fighter = turnOrder[turnIndex];
            if (fighter != null && !fighter.dead)
                return turnIndex;
        }
        turnIndex = -1;
        return -1;
    }

    // The last fight left someone standing and was not ended early (the party did not flee): the
    // game model's rule for a won fight. The outcome the fight recorded when its fighting ended
    // decides; without one (no fight settled yet) the party's state now does.
    public static bool WonWithoutFleeing()
    {
        FightController fights = instance;
        if (fights != null && fights.outcome != Outcome.None)
            return fights.outcome == Outcome.Won;
        PanelController panel = Panel;
        return !(panel != null && panel.slotDetailsEnabled) && Hub != null && Hub.CountLivingPartyMembers() > 0;
    }

    public void EndFight()
    {
        if (Panel != null)
            Panel.fightRunning = false;
    }

    public void QueueMessage(int value)
    {
        if (FightRunning)
            new MessageCall(value);
    }

    // --- Encounter and fight ---

    public Coroutine StartEncounter(string questItemName)
    {
        return StartCoroutine(EncounterRoutine(questItemName));
    }

    public Coroutine StartFight()
    {
        return StartCoroutine(FightRoutine());
    }

    private static void SetMenuAvailable(bool available)
    {
        if (Panel != null)
            Panel.SetMenuAvailable(available);
    }

    // A fight against one of the current place's opponents drawn at random: one to three copies,
    // or an elite with one to three of its companions.
    public IEnumerator EncounterRoutine(string questItemName)
    {
        GameHub hub = Hub;
        if (FightRunning || hub == null)
            yield break;
        ClearOpponents();
        SetMenuAvailable(false);
        List<Character> templates = hub.currentPlace != null ? hub.currentPlace.GetEnemies() : new List<Character>();
        if (templates.Count == 0)
        {
            Debug.LogError(ServiceTexts.NoOpponentsError);
            SetMenuAvailable(true);
            yield break;
        }
        Character pick = templates[Random.Range(0, templates.Count)];
        if (pick.isElite)
        {
            AddOpponentAtFreeSlot(pick);
            MonsterCharacter monster = pick as MonsterCharacter;
            string companion = monster != null ? monster.fighterKey : null;
            ContentRegistry registry = ContentRegistry.instance;
            pick = !string.IsNullOrEmpty(companion) && registry != null ? registry.GetCharacter(companion) : null;
        }
        if (pick != null)
            for (int i = 0; i < Random.Range(1, 4); ++i)
                AddOpponentAtFreeSlot(pick);
        yield return StartCoroutine(FightRoutine());
        if (hub.activeQuest != null && !string.IsNullOrEmpty(questItemName))
            hub.activeQuest.TryComplete(questItemName);
        SetMenuAvailable(true);
    }

    private static void ResetFightStates(Character member)
    {
        member.SetStunTurns(0);
        member.SetSleepTurns(0);
        member.SetGuardTurns(0);
        member.SetBerserkTurns(0);
        member.hidden = false;
    }

    private static void SetShown(string objectName, bool shown)
    {
        GameObject shownObject = SceneObjectRegistry.Lookup(objectName);
        if (shownObject != null)
            shownObject.SetActiveRecursively(shown);
    }

    public bool IsBossFight()
    {
        GameHub hub = Hub;
        if (hub == null)
            return false;
        foreach (Character opponent in hub.opponents.Values)
            if (opponent != null && opponent.isBoss)
                return true;
        Quest quest = hub.activeQuest;
        Character target = quest != null ? quest.GetTargetFighter() : null;
        Character first;
        if (target != null && target.isElite && hub.opponents.TryGetValue(0, out first) && first != null &&
            target.GetDisplayName() == first.GetDisplayName())
            return true;
        return AtEventPlace(hub) && ((EventPlace)hub.currentPlace).entries.Count > 0;
    }

    private static bool AtEventPlace(GameHub hub)
    {
        return hub.currentPlace is EventPlace;
    }

    public IEnumerator FightRoutine()
    {
        GameHub hub = Hub;
        PanelController panel = Panel;
        if (hub == null || panel == null)
        {
            Debug.LogError("FightController: a fight needs the hub and the panel controller");
            yield break;
        }
        panel.slotDetailsEnabled = false;
        panel.fightRunning = true;
        outcome = Outcome.None;
        foreach (Character member in hub.party.Values)
            if (member != null)
                ResetFightStates(member);
        bool boss = IsBossFight();
        SoundPlayer.PlayMusicFade(boss ? ServiceTexts.BossFightMusic : ServiceTexts.FightMusic);
        BuildTurnOrder();
        fightDrops = new List<Item>();
        SetShown(ServiceTexts.FightInterfaceObject, true);
        turnIndex = -1;
        do
        {
            if (NoticePopup.openCount > 0 || NextTurn() < 0)
            {
                yield return null;
                continue;
            }
            Character fighter = turnOrder[turnIndex];
            if (turnStarting != null)
                turnStarting(fighter);
            yield return fighter.StartCoroutine(fighter.TakeTurn());
            if (turnEnded != null)
                turnEnded(fighter);
        } while (hub.CountLivingOpponents() > 0 && hub.CountLivingPartyMembers() > 0 && !panel.slotDetailsEnabled);
        SetShown(ServiceTexts.FightInterfaceObject, false);
        foreach (string menu in ServiceTexts.FightMenuObjects)
            SetShown(menu, false);
        // A fight ended early (the party fled) is neither won nor lost: it pays nothing.
        bool fled = panel.slotDetailsEnabled;
        if (fled)
            GameUtil.ShowNotice(LanguageTables.GetText(ServiceTexts.FightEndedTitleKey, ServiceTexts.NoticeTable),
                                LanguageTables.GetText(ServiceTexts.FightEndedTextKey, ServiceTexts.NoticeTable));
        int opponentCount = hub.opponents.Count;
        bool lost = hub.CountLivingPartyMembers() == 0;
        outcome = lost ? Outcome.Lost : fled ? Outcome.Fled : Outcome.Won;
        m_StepPending = true;
        if (lost)
            yield return StartCoroutine(DefeatRoutine(hub));
        else if (!fled)
        {
            yield return new WaitForSeconds(VictoryWait);
            yield return StartCoroutine(VictoryRoutine(hub, boss));
        }
        SoundPlayer.PlayPlaceMusic(true);
        if (m_StepPending)
        {
            m_StepPending = false;
            hub.AddSteps(1);
        }
        foreach (Character member in new List<Character>(hub.party.Values))
        {
            if (member == null)
                continue;
            member.SendMessage(ServiceTexts.FightEndedMessage, SendMessageOptions.DontRequireReceiver);
            ResetFightStates(member);
            foreach (Buff buff in member.buffs.ToArray())
                if (buff != null)
                    buff.Remove();
        }
        int defeated = opponentCount - hub.CountLivingOpponents();
        if (defeated > 0)
            LeaderboardReporter.ReportTotal(ServiceTexts.DefeatedLeaderboard, defeated);
        ClearOpponents();
        if (hub.CountLivingPartyMembers() < hub.party.Count)
            ChatFeed.ShowLine(ServiceTexts.LossChatCategory, ServiceTexts.FightChatChance);
        GameSaver.SaveCharacter();
        // The early-end flag has been read (the outcome keeps what it said): the party slots open
        // the members' details again, whichever way the fight ended.
        panel.slotDetailsEnabled = true;
        panel.fightRunning = false;
    }

    // The reward of one opponent before the fight's totals.
    public struct Reward
    {
        public float experience;
        public float money;
    }

    // The level gap over an opponent at level L for a party at level P: 0.6 per level beyond the
    // first two, rounded, never below 0.
    public static int LevelGap(int opponentLevel, int partyLevel)
    {
        return Mathf.Max(Mathf.RoundToInt((float)((partyLevel - opponentLevel - 2) * (double)0.6f)), 0);
    }

    // Experience and money of an opponent, doubled for an elite, which adds its own treasure (the
    // treasure roll's amount, 0 for none) to its money.
    public static Reward OpponentReward(int opponentLevel, int partyLevel, bool elite, int treasure)
    {
        int gap = LevelGap(opponentLevel, partyLevel);
        var reward = new Reward();
        reward.experience = Mathf.Max((float)(((opponentLevel - 1) * 45 + 30) * (1.0 - (double)0.1f * gap)), 1f);
        reward.money = Mathf.Max(Mathf.Ceil((float)(opponentLevel * (double)0.5f - gap)), 0f);
        if (elite)
        {
            reward.experience = (float)(reward.experience * 2.0);
            reward.money = (float)(reward.money * 2.0);
            reward.money = (float)((double)reward.money + treasure);
        }
        return reward;
    }

    // The share every opponent beyond the first adds to both totals: 10 % each (in double, as the
    // totals are multiplied).
    public static double CountFactor(int opponentCount)
    {
        return 1.0 + (double)0.1f * (opponentCount - 1);
    }

    // The two drops a roll r in [0, 1] wins among c opponents: equipment below (0.1 + bonus) x c
    // (always in a boss fight), a consumable below (0.2 + bonus) x c.
    public static bool DropsEquipment(float roll, int opponentCount, float bonus, bool boss)
    {
        return boss || (double)roll < ((double)EquipmentDropChance + bonus) * opponentCount;
    }

    public static bool DropsConsumable(float roll, int opponentCount, float bonus)
    {
        return (double)roll < ((double)ConsumableDropChance + bonus) * opponentCount;
    }

    private float Roll()
    {
        return (float)rolls.NextDouble();
    }

    private static bool QuestAtCurrentPlace(Quest quest, QuestKind kind, GameHub hub)
    {
        return quest != null && quest.kind == kind && quest.stage == QuestState.Active && quest.destinationName == hub.currentPlaceName;
    }

    private static bool QuestCollectsFrom(Quest quest, Character opponent)
    {
        foreach (Character target in quest.enemies)
            if (target != null && target.name == opponent.name)
                return true;
        return false;
    }

    private IEnumerator VictoryRoutine(GameHub hub, bool boss)
    {
        int count = hub.opponents.Count;
        int partyLevel = hub.GetPartyLevel();
        int levelSum = 0;
        double experienceTotal = 0.0, moneyTotal = 0.0;
        Quest quest = hub.activeQuest;
        foreach (Character opponent in new List<Character>(hub.opponents.Values))
        {
            if (opponent == null)
                continue;
            int level = opponent.GetLevel();
            levelSum += level;
            int treasure = 0;
            if (opponent.isElite && Roll() < EliteTreasureChance)
            {
                treasure = rolls.Next(level / 2, Mathf.Max(2 * level, level / 2));
                AchievementReporter.IncrementProgress(ServiceTexts.EliteTreasureAchievement);
            }
            Reward reward = OpponentReward(level, partyLevel, opponent.isElite, treasure);
            double experience = reward.experience, money = reward.money;
            if (QuestAtCurrentPlace(quest, QuestKind.Hunt, hub))
            {
                Character target = quest.GetTargetFighter();
                if (target != null && target.GetDisplayName() == opponent.GetDisplayName())
                {
                    experience = (float)(experience * (1.0 + quest.GetHuntBonus()));
                    money = (float)(money * (1.0 + quest.GetCollectBonus()));
                    quest.SaveState(quest.count + 1);
                    // The last target counted: the quest goes on to its hand-in.
                    quest.CheckCountComplete();
                }
            }
            if (QuestAtCurrentPlace(quest, QuestKind.Collect, hub) && QuestCollectsFrom(quest, opponent) &&
                (AtEventPlace(hub) || Roll() < QuestItemChance))
            {
                Item item = quest.GetRequiredItem();
                if (item != null)
                {
                    hub.AddItem(item);
                    fightDrops.Add(item);
                }
            }
            experienceTotal = (float)(experienceTotal + experience);
            moneyTotal = (float)(moneyTotal + money);
            if (opponent.name.Contains(ServiceTexts.NamedOpponentFragment))
                AchievementReporter.IncrementProgress(ServiceTexts.NamedOpponentAchievement);
        }
        int averageLevel = count > 0 ? levelSum / count : 0;
        if (boss)
        {
            moneyTotal = (float)(moneyTotal * 2.0);
            experienceTotal = (float)(experienceTotal * 2.0);
        }
        double factor = CountFactor(count);
        moneyTotal = (float)(moneyTotal * factor);
        experienceTotal = (float)(experienceTotal * factor);
        moneyTotal = (float)(moneyTotal + Mathf.RoundToInt(count / 2f));
        double baseMoney = moneyTotal;
        foreach (Character member in hub.party.Values)
            if (member != null)
                moneyTotal = (float)(moneyTotal + baseMoney * member.GetBonusF());
        experienceTotal = (float)(experienceTotal * (1.0 + hub.totals.experienceBonus));
        moneyTotal = (float)(moneyTotal + baseMoney * hub.totals.moneyBonus);
        if (fightDrops.Count == 0)
        {
            float roll = Roll();
            float bonus = hub.totals.treasureItemChanceBonus;
            if (DropsEquipment(roll, count, bonus, boss))
                AddDrop(hub.GrantRandomItemAtLevel(0, averageLevel));
            if (DropsConsumable(roll, count, bonus))
                AddDrop(hub.GrantRandomItemAtLevel(Item.ConsumableKind, averageLevel));
        }
        SoundPlayer.PlayMusic(ServiceTexts.VictoryMusic, false);
        int experienceWon = (int)System.Math.Floor(experienceTotal);
        int moneyWon = (int)System.Math.Floor(moneyTotal);
        bool givenEarly = false;
        GameObject window = SceneObjectRegistry.Lookup(ServiceTexts.ResultsWindowObject);
        ItemPreviewScreen results = window != null ? window.GetComponent<ItemPreviewScreen>() : null;
        if (results == null)
            Debug.LogError(ServiceTexts.NoResultsWindowError);
        else
        {
            window.SetActiveRecursively(true);
            float percent = (float)((count - 1) * 10);
            results.ShowResults(experienceWon.ToString(CultureInfo.InvariantCulture), percent.ToString(ServiceTexts.BonusPercentFormat, CultureInfo.InvariantCulture),
                                moneyWon, 0, fightDrops);
            m_RewardPending = true;
            m_PendingExperience = experienceWon;
            m_PendingMoney = moneyWon;
            while (window != null && window.activeSelf)
                yield return null;
            givenEarly = !m_RewardPending;
            m_RewardPending = false;
        }
        if (!givenEarly)
        {
            hub.ShareExperience(experienceWon);
            hub.AddMoney(moneyWon);
        }
        ChatFeed.ShowLine(ServiceTexts.VictoryChatCategory, ServiceTexts.FightChatChance);
        if (count == GameUtil.OpponentSlots)
            AchievementReporter.IncrementProgress(ServiceTexts.SevenOpponentsAchievement);
    }

    private void OnApplicationQuit()
    {
        GivePendingReward();
    }

    private void OnApplicationPause(bool paused)
    {
        if (paused)
            GivePendingReward();
    }

    // Gives the reward of the results window still up and the fight's step, and writes the save:
    // the store may have had its own quit or pause message first.
    private void GivePendingReward()
    {
        GameHub hub = Hub;
        if (!(m_RewardPending || m_StepPending) || hub == null)
            return;
        if (m_RewardPending)
        {
            m_RewardPending = false;
            hub.ShareExperience(m_PendingExperience);
            hub.AddMoney(m_PendingMoney);
        }
        if (m_StepPending)
        {
            m_StepPending = false;
            hub.AddSteps(1);
        }
        if (SaveLocation.instance != null)
            SaveLocation.instance.SaveIfChanged();
    }

    private void AddDrop(Item item)
    {
        if (item != null)
            fightDrops.Add(item);
    }

    private IEnumerator DefeatRoutine(GameHub hub)
    {
        yield return new WaitForSeconds(DefeatWait);
        SoundPlayer.PlayMusic(ServiceTexts.DefeatMusic, false);
        GameObject window = SceneObjectRegistry.Lookup(ServiceTexts.GameOverWindowObject);
        if (window == null)
            Debug.LogError(ServiceTexts.NoGameOverWindowError);
        else
        {
            window.SetActiveRecursively(true);
            while (window != null && window.activeSelf)
                yield return null;
        }
        if (hub.HasSlotKey())
            AchievementReporter.IncrementProgress(ServiceTexts.CampaignDefeatAchievement);
    }
}
