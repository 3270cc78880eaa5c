using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// The game's services in one scene (Tools/DataBuilder/services/ServicesDemo.json): the hub, the
// saver, the content registry, the sound player, the chat feed, the fight controller and the
// interface root, with two heroes. The first run starts a game in slot 0, recruits the heroes, earns
// and spends money, moves the party, has the first hero say a chat line, meets the place's
// opponents in an encounter (the heroes tap the first ready opponent on their turns), then saves;
// each step logs what changed. A later run loads slot 0 and logs the same
// state, and the keys the store decoded from the save file.
public class GameServicesDemo : MonoBehaviour
{
    public const int Slot = 0;
    public int earned = 25;
    public int spent = 10;
    public string destination = "Forest";
    public int seed = 1;

    private static void Log(string line)
    {
        Debug.Log("GameServicesDemo: " + line);
    }

    private static string Whole(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static string SlotValue(string text)
    {
        return SaveLocation.instance.GetString(GameSaverKeys.SlotKey(Slot, text));
    }

    private IEnumerator Start()
    {
        // One frame, so that the store, the hub and the language tables have started; the clock
        // then steps 1/30 s a frame.
        yield return null;
        Time.captureFramerate = 30;
        GameHub hub = GameHub.instance;
        SaveLocation store = SaveLocation.instance;
        ContentRegistry registry = ContentRegistry.instance;
        if (hub == null || store == null || registry == null || registry.heroPrefabs.Count < 2 || registry.classes.Count < 2)
        {
            Debug.LogError("GameServicesDemo: needs the hub, the save store and a registry with two heroes and two classes");
            yield break;
        }
        hub.saveSlot = Slot;
        if (store.HasKey(GameSaverKeys.CharacterKey(Slot, 0, "")))
        {
            GameSaver.LoadGame();
            Log("loaded slot " + Whole(Slot) + ": " + State());
            LogFileKeys(store);
            yield break;
        }

        IEnumerator newGame = hub.NewGameRoutine();
        while (newGame.MoveNext())
            yield return newGame.Current;
        for (int i = 0; i < 2; ++i)
        {
            Character hero = hub.RecruitCharacter(registry.heroPrefabs[i], registry.classes[i], i);
            hero.transform.position = new Vector3(-60f + 120f * i, -100f, 0f);
            hero.health = hero.GetMaxHealth();
            hero.energy = hero.GetMaxEnergy();
        }
        Equip(hub.party[0], registry.GetItem("Sword"), 0);
        Equip(hub.party[1], registry.GetItem("Robe"), 1);
        Log("a new game in slot " + Whole(Slot) + ": " + State());

        hub.AddMoney(earned);
        hub.SpendMoney(spent);
        Log("earned " + Whole(earned) + " and spent " + Whole(spent) + ": the money key holds " + store.GetString(GameSaverKeys.MoneyKey));

        hub.EnterPlace(destination);
        GameSaver.SaveCurrentPlace();
        Log("moved to " + hub.currentPlaceName + ": visited " + SlotValue(GameSaverKeys.VisitedPlacesKey) + ", the place key holds " +
            SlotValue(GameSaverKeys.PlaceKey));

        ChatFeed.ShowRandomLine(ChatCategory.Idle, 1f, 0);
        yield return StartCoroutine(FollowBubble());

        yield return StartCoroutine(Encounter(hub));

        GameSaver.SaveFlags();
        GameSaver.SaveMoney();
        GameSaver.SaveInventory();
        GameSaver.SaveCounter();
        GameSaver.SaveCharacter();
        GameSaver.SaveCompletedQuests();
        GameSaver.SaveActiveQuest();
        store.Save();
        Log("saved slot " + Whole(Slot) + ": " + State());
    }

    private string m_Results = "";
    private int m_Opponents;
    private string m_OpponentText = "";

    private IEnumerator Encounter(GameHub hub)
    {
        FightController fights = FightController.instance;
        if (fights == null)
        {
            Debug.LogError("GameServicesDemo: no fight controller in the scene");
            yield break;
        }
        DemoFightPanels.SetUp();
        // The panel controller whose flags the fight sets; its own frame callbacks do not run (the
        // demo has no menu).
        var holder = new GameObject("Panel Controller");
        holder.SetActive(false);
        PanelController panel = holder.AddComponent<PanelController>();
        PanelController.instance = panel;
        panel.menuAvailable = true;
        panel.slotDetailsEnabled = true;

        int money = hub.money, partyLevel = hub.GetPartyLevel();
        var experience = new List<string>();
        foreach (Character member in hub.party.Values)
            experience.Add(member.name + " " + Whole(member.experience));
        // The draws of the encounter and the turns, and the settlement's own rolls, from fixed seeds:
        // every run of the demo meets the same fight.
        Random.seed = seed;
        fights.rolls = new System.Random(seed);
        fights.turnStarting = TurnStarting;
        StartCoroutine(CloseResults());
        yield return fights.StartEncounter("");
        fights.turnStarting = null;
        var after = new List<string>();
        foreach (Character member in hub.party.Values)
            after.Add(member.name + " " + Whole(member.experience));
        Log("the encounter at " + hub.currentPlaceName + ": " + Whole(m_Opponents) + " opponents (" + m_OpponentText + ") against party level " +
            Whole(partyLevel) + "; " + (FightController.WonWithoutFleeing() ? "won" : "lost") + "; results " + m_Results + "; money " + Whole(money) +
            " -> " + Whole(hub.money) + "; experience " + string.Join(", ", experience.ToArray()) + " -> " + string.Join(", ", after.ToArray()));
    }

    private void TurnStarting(Character fighter)
    {
        GameHub hub = GameHub.instance;
        if (m_Opponents == 0)
        {
            m_Opponents = hub.opponents.Count;
            var levels = new List<string>();
            foreach (Character opponent in hub.opponents.Values)
                levels.Add(opponent.name.Replace(GameConstants.CloneSuffix, "") + " level " + Whole(opponent.level) + (opponent.isElite ? " elite" : ""));
            m_OpponentText = string.Join(", ", levels.ToArray());
        }
        var hero = fighter as HeroCharacter;
        Log("turn of " + fighter.name.Replace(GameConstants.CloneSuffix, "") + (hero != null ? ", tapping an opponent" : ""));
        if (hero != null)
            StartCoroutine(TapOpponent(hero));
    }

    // The hero's choice: when its action menu is up, a tap on the first ready opponent.
    private static IEnumerator TapOpponent(HeroCharacter hero)
    {
        GameObject actions = SceneObjectRegistry.Lookup(GameConstants.ActionPanelObject);
        CombatScreen menu = actions.GetComponent<CombatScreen>();
        for (int wait = 0; !(actions.activeSelf && menu.memberIndex == hero.slot); ++wait)
        {
            if (wait > 90)
                yield break;
            yield return null;
        }
        new MessageOpponentSlot(GameUtil.NextReadyOpponentSlot(-1, true));
    }

    // The player reads the results panel's lines, then taps it closed once it takes taps.
    private IEnumerator CloseResults()
    {
        GameObject window = SceneObjectRegistry.Lookup(ServiceTexts.ResultsWindowObject);
        while (!window.activeSelf)
            yield return null;
        ItemPreviewScreen results = window.GetComponent<ItemPreviewScreen>();
        yield return null;
        m_Results = DemoFightPanels.ResultsLine(results);
        while (window.activeSelf)
        {
            results.OnPointerClick();
            yield return null;
        }
    }

    // The chat line's bubble under the interface root, which places itself at its anchor over the
    // speaker, until the feed takes it away.
    private IEnumerator FollowBubble()
    {
        ScreenLayout199 bubble = null;
        for (int frame = 0; frame < 30 && bubble == null; ++frame)
        {
            bubble = SceneObjectRegistry.instance.GetComponentInChildren<ScreenLayout199>();
            if (bubble == null)
                yield return null;
        }
        if (bubble == null)
        {
            Debug.LogError("GameServicesDemo: no chat bubble came up");
            yield break;
        }
        Character speaker = bubble.slot >= 0 && GameHub.instance.party.ContainsKey(bubble.slot) ? GameHub.instance.party[bubble.slot] : null;
        int from = Time.frameCount;
        Log("a chat line over " + (speaker != null ? speaker.name : "nobody") + " at " + bubble.bubblePosition.ToString("0.#") + " from frame " + Whole(from));
        while (bubble != null)
            yield return null;
        Log("the bubble went in frame " + Whole(Time.frameCount) + ", " + Whole(Time.frameCount - from) + " frames later");
    }

    // A piece of equipment from the registry, worn in a slot (through the inventory, as a found
    // item would be).
    private static void Equip(Character hero, Item template, int position)
    {
        if (hero == null || template == null)
            return;
        GameHub.instance.AddPiece(template);
        hero.EquipItem(template, position);
    }

    private static string ItemText(Item item)
    {
        return item.name + " " + Whole(item.level);
    }

    // Money, the party (levels, health, equipment, skills), the inventory's counts, the place and
    // the quest, in one line.
    public static string State()
    {
        GameHub hub = GameHub.instance;
        var party = new List<string>();
        var slots = new List<int>(hub.party.Keys);
        slots.Sort();
        foreach (int slot in slots)
        {
            Character member = hub.party[slot];
            var worn = new List<string>();
            for (int i = 0; i < member.equipment.Length; ++i)
                if (member.equipment[i] != null)
                    worn.Add(Whole(i) + ":" + ItemText(member.equipment[i]));
            var skills = new List<string>();
            foreach (Skill skill in member.skills)
                if (skill != null)
                    skills.Add(skill.name + " " + Whole(skill.level));
            party.Add(Whole(slot) + " " + member.name + " the " + (member.characterClass != null ? member.characterClass.name : "?") + " level " +
                      Whole(member.level) + " health " + Whole(member.health) + " [" + string.Join(", ", worn.ToArray()) + "] {" +
                      string.Join(", ", skills.ToArray()) + "}");
        }
        var items = new List<string>();
        foreach (KeyValuePair<Item, int> entry in hub.inventory)
            items.Add(ItemText(entry.Key) + " x" + Whole(entry.Value));
        items.Sort(System.StringComparer.Ordinal);
        string quest = hub.activeQuest != null ? hub.activeQuest.name + " " + hub.activeQuest.stage : "none";
        return "money " + Whole(hub.money) + "; party " + string.Join("; ", party.ToArray()) + "; inventory " + string.Join(", ", items.ToArray()) +
               "; place " + hub.currentPlaceName + " (visited " + string.Join("|", hub.visitedPlaces.ToArray()) + "); quest " + quest;
    }

    // The keys of the pairs the store read from the save file, decoded, in ordinal order.
    private static void LogFileKeys(SaveLocation store)
    {
        var keys = new List<string>();
        foreach (string entry in store.loadedEntries)
        {
            int at = entry.IndexOf(SaveLocation.EntrySeparatorText, System.StringComparison.Ordinal);
            keys.Add(at >= 0 ? entry.Substring(0, at) : entry);
        }
        keys.Sort(System.StringComparer.Ordinal);
        Log("the save file holds " + Whole(keys.Count) + " keys: " + string.Join(" ", keys.ToArray()));
    }
}
