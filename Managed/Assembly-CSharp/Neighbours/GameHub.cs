// Stand-in for the game's hub (game services and managers): the party and enemy tables, the
// inventory counts, the progress count and profile, and the party-wide bonus fields, which tests
// set. Money, items and the flags work by the hub's rules; what the hub shows is not drawn yet.
using System.Collections.Generic;

public class GameHub
{
    public static GameHub instance = new GameHub();

    public readonly Dictionary<int, Character> partyTable = new Dictionary<int, Character>();
    public readonly Dictionary<int, Character> enemyTable = new Dictionary<int, Character>();
    // The battle slot widget shown for each slot; entries may be missing.
    public readonly Dictionary<int, VezerEngine.GameObject> slotWidgets = new Dictionary<int, VezerEngine.GameObject>();
    // Active goodies; each runs its per-turn operation on a party member at turn start.
    public readonly List<Item> goodies = new List<Item>();
    public readonly Dictionary<Item, int> inventory = new Dictionary<Item, int>();
    public int money;
    // Names of the steps and places done; the place entered last.
    public readonly List<string> doneList = new List<string>();
    public string currentPlaceName;
    public int progressCount;
    public ProfileData profile = new ProfileData();
    public float chanceBonus;
    // Set while a goodie makes every berserk counter one turn longer.
    public bool berserkExtension;

    // Party-wide modifiers added to the party members' bonus sums, one per kind the hub carries.
    public int attackModifier;
    public int maxHealthModifier;
    public float maxHealthPercentModifier;
    public int maxEnergyModifier;
    public float maxEnergyPercentModifier;
    public int threatModifier;
    public int speedModifier;
    public float critChanceModifier;
    public float lifeStealModifier;
    public float energyStealModifier;
    public readonly float[] resistanceModifiers = new float[4];
    public int skillEffectModifier;
    public int allSkillsLevelModifier;
    public float damageSpreadModifier;
    // Party totals of the active goodies that other rules read.
    public int goodieMinutesTotal;
    public float questMoneyBonus;
    public float rewardBonus;
    public float moneyBonus;
    public float treasureItemChanceBonus;
    public int partyViewBuilds;

    public Place currentPlace;
    public Campaign currentCampaign;
    public Quest currentQuest;
    public int stepCounter;
    // One line per step message sent to the listeners: the step count.
    public readonly List<int> stepMessages = new List<int>();

    public const string MoneyEarnedAchievement = "moneyEarned";
    public const string MoneySpentAchievement = "moneySpent";
    public const string MoneySound = "coins";
    public const string MoneyEvent = "money";

    public void BuildPartyView()
    {
        ++partyViewBuilds;
    }

    public void AddItem(Item item)
    {
        if (item == null)
            return;
        int count;
        inventory.TryGetValue(item, out count);
        inventory[item] = count + 1;
        GameSaver.SaveInventory();
        if (currentQuest != null)
            currentQuest.CheckItems();
    }

    public void RemoveItem(Item item)
    {
        int count;
        if (item == null || !inventory.TryGetValue(item, out count))
            return;
        if (count <= 1)
            inventory.Remove(item);
        else
            inventory[item] = count - 1;
        GameSaver.SaveInventory();
    }

    public bool IsPlaceVisited(string name)
    {
        return doneList.Contains(name);
    }

    // Makes the registered place of that name the current place (the name alone when the registry
    // has none of it).
    public void EnterPlace(string name)
    {
        currentPlaceName = name;
        ContentRegistry registry = ContentRegistry.Find();
        Place place = registry != null ? registry.FindByName(name) as Place : null;
        if (place != null)
            currentPlace = place;
    }

    public void AdvanceStepCounter(int n)
    {
        stepCounter += n;
        stepMessages.Add(n);
        GameSaver.SaveCurrentPlace();
    }

    public void AddMoney(int amount)
    {
        money += amount;
        GameUtil.ShowFloatingTextAt(GameConstants.GainPrefix + amount.ToString(System.Globalization.CultureInfo.InvariantCulture), VezerEngine.Vector3.zero, 1f);
        SoundPlayer.PlaySound(MoneySound);
        EventTracker.TrackEvent(MoneyEvent, amount.ToString(System.Globalization.CultureInfo.InvariantCulture));
        GameSaver.SaveMoney();
        AchievementReporter.AddProgress(MoneyEarnedAchievement, amount);
    }

    // False, changing nothing, when the money does not reach the amount.
    public bool SpendMoney(int amount)
    {
        if (money < amount)
            return false;
        money -= amount;
        GameSaver.SaveMoney();
        AchievementReporter.AddProgress(MoneySpentAchievement, amount);
        return true;
    }

    // A random registered item template of the kind whose level doubled is below the level, added
    // to the inventory; null when none qualifies.
    public Item AwardRandomItem(int kind, int level)
    {
        ContentRegistry registry = ContentRegistry.Find();
        var candidates = new List<Item>();
        if (registry != null)
            foreach (Item template in registry.itemTemplates)
                if (template != null && template.kind == kind && template.level * 2 < level)
                    candidates.Add(template);
        if (candidates.Count == 0)
            return null;
        Item item = candidates[VezerEngine.Random.Range(0, candidates.Count)];
        AddItem(item);
        return item;
    }

    // True when every member, dead ones included, is hidden; true for an empty party.
    public bool AllHeroesHidden()
    {
        foreach (Character member in partyTable.Values)
            if (member != null && !member.hidden)
                return false;
        return true;
    }

    public int GetItemCount(Item item)
    {
        int count;
        return item != null && inventory.TryGetValue(item, out count) ? count : 0;
    }

    // The members' mean level, truncated; 1 for an empty party.
    public int GetPartyLevel()
    {
        if (partyTable.Count == 0)
            return 1;
        int sum = 0;
        foreach (Character member in partyTable.Values)
            if (member != null)
                sum += member.level;
        return sum / partyTable.Count;
    }

    public int CountLivingHeroes()
    {
        int count = 0;
        foreach (Character member in partyTable.Values)
            if (member != null && !member.dead)
                ++count;
        return count;
    }

    public int CountLivingEnemies()
    {
        int count = 0;
        foreach (Character enemy in enemyTable.Values)
            if (enemy != null && !enemy.dead && !enemy.hidden)
                ++count;
        return count;
    }
}
