// Sits in the game level and writes one log line, "Milestone: ...", for each change it sees on the
// hub and the panels: the level it woke in, the main menu left or shown, the save slot, the place,
// a panel opened or closed, a hero joining or leaving the party, the party's level, a quest taken
// and its stages, a fight started, its turns and how it ended, a member falling and standing up
// again, a member's level and skill points, a skill's level, the game-over window, an item or a
// skill used, a quest's reward paid, money, items coming and going, an item equipped, taken off or
// moved to another of the hero's slots, a game loaded, the quest's state as the save store holds
// it, the campaign finished, the ending skipped, the settings (music and sound volumes, the
// language: where they start and each change), a rest begun and ended with each member's health
// and energy before and after.
// It only reads: nothing of the game depends on it, and it may be left out of a level.
//
// It compares a snapshot taken after every frame's updates with the one before; a change and its
// reversal within one frame are not seen. Names are the objects' names, not their shown texts, so
// the lines do not change with the language.
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public class MilestoneObserver : MonoBehaviour
{
    public const string Prefix = "Milestone: ";

    // The panels watched for opening and closing. Left empty, the observer watches the windows of
    // the interface's object registry and every object right below the interface root.
    public List<GameObject> panels = new List<GameObject>();

    private bool m_Started;
    // Two snapshots, taken in turn, so that watching makes little garbage a frame.
    private Snapshot m_Last;
    private Snapshot m_Spare = new Snapshot();
    // Each member's health and energy when the rest began.
    private readonly Dictionary<string, int[]> m_BeforeRest = new Dictionary<string, int[]>(System.StringComparer.Ordinal);

    private class Snapshot
    {
        public bool atMainMenu;
        public int slot;
        public string place;
        public int partyLevel;
        public int money;
        public string quest;
        public QuestState questStage;
        public bool fightRunning;
        // The fighter whose turn runs, while a fight runs.
        public string turn;
        public bool gameOverShown;
        // The volumes in whole percent, the language's code.
        public int music;
        public int sound;
        public string language;
        // The slot's saved quest ("<name> <state>", "none"); null at the main menu.
        public string savedQuest;
        public bool campaignDone;
        public readonly Dictionary<GameObject, bool> panelsOpen = new Dictionary<GameObject, bool>();
        public readonly SortedDictionary<int, string> party = new SortedDictionary<int, string>();
        // A member's name to its down flag and its health.
        public readonly SortedDictionary<string, bool> down = new SortedDictionary<string, bool>(System.StringComparer.Ordinal);
        public readonly Dictionary<string, int> health = new Dictionary<string, int>(System.StringComparer.Ordinal);
        // A member's name to its level and its unspent skill points; "hero/skill" to the skill's level.
        public readonly SortedDictionary<string, int> level = new SortedDictionary<string, int>(System.StringComparer.Ordinal);
        public readonly Dictionary<string, int> points = new Dictionary<string, int>(System.StringComparer.Ordinal);
        public readonly SortedDictionary<string, int> skillLevel = new SortedDictionary<string, int>(System.StringComparer.Ordinal);
        public readonly SortedDictionary<string, int> items = new SortedDictionary<string, int>(System.StringComparer.Ordinal);
        // "hero/slot" to the worn item's name.
        public readonly SortedDictionary<string, string> worn = new SortedDictionary<string, string>(System.StringComparer.Ordinal);
    }

    public void Start()
    {
        Note("level " + Application.loadedLevelName + " loaded");
        Item.usedOn += OnItemUsed;
        HeroCharacter.skillUsed += OnSkillUsed;
        MusicScreen202.skipped += OnEndingSkipped;
        RestScreen.started += OnRestStarted;
        RestScreen.ended += OnRestEnded;
    }

    public void OnDestroy()
    {
        Item.usedOn -= OnItemUsed;
        HeroCharacter.skillUsed -= OnSkillUsed;
        MusicScreen202.skipped -= OnEndingSkipped;
        RestScreen.started -= OnRestStarted;
        RestScreen.ended -= OnRestEnded;
    }

    private void OnRestStarted(RestScreen rest)
    {
        GameHub hub = GameHub.instance;
        m_BeforeRest.Clear();
        if (hub == null)
            return;
        foreach (Character member in hub.party.Values)
            if (member != null)
                m_BeforeRest[member.name] = new[] { member.health, member.energy };
        Note("rest started at " + (hub.currentPlaceName ?? "") + (RestScreen.AtSafePlace() ? " in safety" : " in the wild"));
    }

    // "rest ended: Ada health 1 -> 7, energy 0 -> 2; Brom ...", the members in their slots' order.
    private void OnRestEnded(RestScreen rest)
    {
        GameHub hub = GameHub.instance;
        if (hub == null)
            return;
        var members = new List<string>();
        foreach (KeyValuePair<int, Character> entry in new SortedDictionary<int, Character>(hub.party))
        {
            Character member = entry.Value;
            if (member == null)
                continue;
            int[] before;
            if (!m_BeforeRest.TryGetValue(member.name, out before))
                before = new[] { member.health, member.energy };
            members.Add(member.name + " health " + Number(before[0]) + " -> " + Number(member.health) + ", energy " + Number(before[1]) + " -> " +
                        Number(member.energy));
        }
        Note("rest ended: " + string.Join("; ", members.ToArray()));
    }

    private void OnEndingSkipped()
    {
        Note("ending skipped");
    }

    private void OnItemUsed(Item item, Character member, int healthBefore)
    {
        if (item != null && member != null)
            Note(member.name + " used " + item.name + ": health " + Number(healthBefore) + " -> " + Number(member.health));
    }

    private void OnSkillUsed(HeroCharacter hero, Skill skill, Character target, int targetHealthBefore, int energyBefore)
    {
        if (hero == null || skill == null || target == null)
            return;
        Note(hero.name + " used " + skill.name + " on " + target.name + ": energy " + Number(energyBefore) + " -> " + Number(hero.energy) + ", " +
             target.name + " health " + Number(targetHealthBefore) + " -> " + Number(target.health));
    }

    public void LateUpdate()
    {
        GameHub hub = GameHub.instance;
        if (hub == null)
            return;
        if (!m_Started)
        {
            m_Started = true;
            if (panels == null || panels.Count == 0)
                panels = DefaultPanels();
        }
        Snapshot now = Take(hub, m_Spare);
        Compare(m_Last, now, hub);
        m_Spare = m_Last ?? new Snapshot();
        m_Last = now;
    }

    private static List<GameObject> DefaultPanels()
    {
        var found = new List<GameObject>();
        SceneObjectRegistry registry = SceneObjectRegistry.instance;
        if (registry == null)
            return found;
        foreach (Window window in registry.windows)
            if (window != null && !found.Contains(window.gameObject))
                found.Add(window.gameObject);
        foreach (Transform child in registry.transform)
            if (!found.Contains(child.gameObject))
                found.Add(child.gameObject);
        return found;
    }

    private Snapshot Take(GameHub hub, Snapshot s)
    {
        s.atMainMenu = hub.atMainMenu;
        s.slot = hub.saveSlot;
        s.place = hub.currentPlaceName ?? "";
        s.partyLevel = hub.progress != null ? hub.progress.level : 0;
        s.money = hub.money;
        s.quest = hub.activeQuest != null ? hub.activeQuest.name : null;
        s.questStage = hub.activeQuest != null ? hub.activeQuest.stage : QuestState.NotTaken;
        s.fightRunning = PanelController.instance != null && PanelController.instance.fightRunning;
        FightController fights = FightController.instance;
        Character acting = s.fightRunning && fights != null && fights.turnIndex >= 0 && fights.turnIndex < fights.turnOrder.Count
            ? fights.turnOrder[fights.turnIndex] : null;
        s.turn = acting != null ? acting.name : null;
        GameObject gameOver = SceneObjectRegistry.Lookup(ServiceTexts.GameOverWindowObject);
        s.gameOverShown = gameOver != null && gameOver.activeSelf;
        SoundPlayer player = SoundPlayer.instance;
        // The music as the player set it, not a rest's dip.
        s.music = player != null ? Mathf.RoundToInt(PlayerPrefs.GetFloat(SoundPlayer.MusicVolumeKey, 1f) * 100f) : 100;
        s.sound = player != null ? Mathf.RoundToInt(player.soundVolume * 100f) : 100;
        s.language = LanguageTables.GetCurrentLanguage().ToString();
        s.savedQuest = hub.atMainMenu ? null : SavedQuest(hub.saveSlot);
        Campaign campaign = hub.currentCampaign;
        s.campaignDone = !hub.atMainMenu && campaign != null && campaign.finalQuest != null && hub.IsQuestCompleted(campaign.finalQuest.name);
        s.panelsOpen.Clear();
        s.party.Clear();
        s.down.Clear();
        s.health.Clear();
        s.level.Clear();
        s.points.Clear();
        s.skillLevel.Clear();
        s.items.Clear();
        s.worn.Clear();
        foreach (GameObject panel in panels)
            if (panel != null && !s.panelsOpen.ContainsKey(panel))
                s.panelsOpen.Add(panel, panel.activeSelf);
        foreach (KeyValuePair<int, Character> member in hub.party)
        {
            if (member.Value == null)
                continue;
            s.party[member.Key] = member.Value.name;
            s.down[member.Value.name] = member.Value.dead;
            s.health[member.Value.name] = member.Value.health;
            s.level[member.Value.name] = member.Value.level;
            s.points[member.Value.name] = member.Value.unspentPoints;
            if (member.Value.skills != null)
                foreach (Skill skill in member.Value.skills)
                    if (skill != null)
                        s.skillLevel[member.Value.name + "/" + skill.name] = skill.level;
            Item[] equipment = member.Value.equipment;
            if (equipment == null)
                continue;
            for (int i = 0; i < equipment.Length; ++i)
                if (equipment[i] != null)
                    s.worn[member.Value.name + "/" + Number(i)] = equipment[i].name;
        }
        if (hub.inventory != null)
            foreach (KeyValuePair<Item, int> entry in hub.inventory)
                if (entry.Key != null)
                {
                    int count;
                    s.items.TryGetValue(entry.Key.name, out count);
                    s.items[entry.Key.name] = count + entry.Value;
                }
        return s;
    }

    private void Compare(Snapshot was, Snapshot now, GameHub hub)
    {
        bool first = was == null;
        if (first || was.atMainMenu != now.atMainMenu)
        {
            if (now.atMainMenu)
                Note("main menu");
            else if (now.party.Count > 0)
                Note("game loaded from slot " + Number(now.slot) + ": " + Summary(now));
            else
                Note("new game in slot " + Number(now.slot));
        }
        if (!first && was.slot != now.slot)
            Note("slot " + Number(now.slot));
        if (first || was.place != now.place)
            Note("place " + now.place);
        if (!first && was.partyLevel != now.partyLevel)
            Note("party level " + Number(now.partyLevel));
        if (first)
            Note("settings: music " + Number(now.music) + "%, sound " + Number(now.sound) + "%, language " + now.language);
        else
        {
            if (was.music != now.music)
                Note("setting music " + Number(now.music) + "%");
            if (was.sound != now.sound)
                Note("setting sound " + Number(now.sound) + "%");
            if (was.language != now.language)
                Note("setting language " + now.language);
        }

        // What is open when the observer starts is where it starts from, not a change.
        if (!first)
            foreach (KeyValuePair<GameObject, bool> panel in now.panelsOpen)
            {
                bool before;
                if (was.panelsOpen.TryGetValue(panel.Key, out before) ? before != panel.Value : panel.Value)
                    Note("panel " + panel.Key.name + (panel.Value ? " opened" : " closed"));
            }

        foreach (KeyValuePair<int, string> member in now.party)
        {
            string before;
            if (first || !was.party.TryGetValue(member.Key, out before) || before != member.Value)
                Note("party slot " + Number(member.Key) + ": " + member.Value + " joined");
        }
        if (!first)
            foreach (KeyValuePair<int, string> member in was.party)
                if (!now.party.ContainsKey(member.Key))
                    Note("party slot " + Number(member.Key) + ": " + member.Value + " left");

        if (!first && was.fightRunning != now.fightRunning)
        {
            if (now.fightRunning)
                Note("fight started against " + Opponents(hub));
            else
                Note("fight " + Outcome());
        }
        if (now.turn != null && (first || was.turn != now.turn))
            Note("turn of " + now.turn);
        // A member who was in the party the frame before, falling or standing up again.
        if (!first)
            foreach (KeyValuePair<string, bool> member in now.down)
            {
                bool before;
                if (was.down.TryGetValue(member.Key, out before) && before != member.Value)
                    Note(member.Key + (member.Value ? " defeated" : " revived: health " + Number(now.health[member.Key])));
            }
        // A member's level-up with the points it brings, the points spent, a skill's level raised.
        if (!first)
        {
            foreach (KeyValuePair<string, int> member in now.level)
            {
                int before;
                if (was.level.TryGetValue(member.Key, out before) && before != member.Value)
                    Note(member.Key + " reached level " + Number(member.Value) + ": skill points " + Number(now.points[member.Key]));
                else if (was.points.TryGetValue(member.Key, out before) && before != now.points[member.Key])
                    Note(member.Key + "'s skill points " + Number(before) + " -> " + Number(now.points[member.Key]));
            }
            foreach (KeyValuePair<string, int> skill in now.skillLevel)
            {
                int before;
                if (was.skillLevel.TryGetValue(skill.Key, out before) && before != skill.Value)
                    Note(Hero(skill.Key) + "'s " + skill.Key.Substring(skill.Key.IndexOf('/') + 1) + " level " + Number(before) + " -> " + Number(skill.Value));
            }
        }
        if (!first && now.gameOverShown && !was.gameOverShown)
            Note("game over");

        if (now.quest != null && (first || was.quest != now.quest))
            Note("quest taken " + now.quest + " (" + now.questStage + ")");
        else if (now.quest != null && was.questStage != now.questStage)
            Note("quest " + now.quest + " " + now.questStage);
        if (!first && was.quest != null && was.quest != now.quest)
        {
            if (was.questStage == QuestState.Completed)
                Note("reward paid for " + was.quest + ": money " + Number(was.money) + " -> " + Number(now.money));
            else
                Note("quest " + was.quest + " dropped");
        }
        // The quest keys as the saver wrote them, while one game runs (a load reads them back: its
        // summary shows the quest).
        if (!first && now.savedQuest != null && was.savedQuest != null && was.slot == now.slot && was.savedQuest != now.savedQuest)
            Note("quest saved: " + now.savedQuest);
        if (!first && now.campaignDone && !was.campaignDone && !was.atMainMenu)
            Note("campaign " + hub.currentCampaign.name + " finished");
        if (!first && was.money != now.money)
            Note("money " + Number(now.money));

        if (!first)
        {
            foreach (KeyValuePair<string, int> item in now.items)
            {
                int before;
                was.items.TryGetValue(item.Key, out before);
                if (item.Value > before)
                    Note("item " + item.Key + " added (" + Number(item.Value) + ")");
            }
            foreach (KeyValuePair<string, int> item in was.items)
            {
                int after;
                now.items.TryGetValue(item.Key, out after);
                if (after < item.Value)
                    Note("item " + item.Key + " removed (" + Number(after) + ")");
            }
        }
        // An item that changed slots on the same hero (a swap of worn slots) was moved: it was
        // neither put on nor taken off.
        foreach (KeyValuePair<string, string> worn in now.worn)
        {
            string before;
            if (first || !was.worn.TryGetValue(worn.Key, out before) || before != worn.Value)
            {
                string hero = Hero(worn.Key);
                if (!first && WornCount(was, hero, worn.Value) >= WornCount(now, hero, worn.Value))
                    Note(hero + " moved " + worn.Value + " to slot " + worn.Key.Substring(hero.Length + 1));
                else
                    Note(hero + " equipped " + worn.Value);
            }
        }
        if (!first)
            foreach (KeyValuePair<string, string> worn in was.worn)
            {
                string after;
                string hero = Hero(worn.Key);
                // A hero who left the party took nothing off.
                if ((!now.worn.TryGetValue(worn.Key, out after) || after != worn.Value) && now.party.ContainsValue(hero) &&
                    WornCount(now, hero, worn.Value) < WornCount(was, hero, worn.Value))
                    Note(hero + " took off " + worn.Value);
            }
    }

    // How many of the hero's slots hold an item of that name.
    private static int WornCount(Snapshot s, string hero, string item)
    {
        int count = 0;
        foreach (KeyValuePair<string, string> worn in s.worn)
            if (worn.Value == item && Hero(worn.Key) == hero)
                ++count;
        return count;
    }

    private static string Outcome()
    {
        if (FightController.WonWithoutFleeing())
            return "won";
        FightController fights = FightController.instance;
        FightController.Outcome outcome = fights != null ? fights.outcome : FightController.Outcome.None;
        return outcome == FightController.Outcome.Fled ? "fled" : outcome == FightController.Outcome.Lost ? "lost" : "ended without a win";
    }

    private static string SavedQuest(int slot)
    {
        SaveLocation store = SaveLocation.instance;
        string key = GameSaverKeys.SlotKey(slot, GameSaverKeys.QuestKey);
        if (store == null || !store.HasKey(key))
            return "none";
        return store.GetString(key) + " " + store.GetString(GameSaverKeys.SlotKey(slot, GameSaverKeys.QuestStateKey));
    }

    private static string Summary(Snapshot s)
    {
        var heroes = new List<string>();
        foreach (string name in s.party.Values)
            heroes.Add(name);
        return "party " + string.Join(", ", heroes.ToArray()) + "; level " + Number(s.partyLevel) + "; money " + Number(s.money) + "; place " +
               s.place + "; quest " + (s.quest != null ? s.quest + " (" + s.questStage + ")" : "none");
    }

    private static string Opponents(GameHub hub)
    {
        var names = new List<string>();
        foreach (Character opponent in hub.opponents.Values)
            if (opponent != null)
                names.Add(opponent.name);
        return names.Count > 0 ? string.Join(", ", names.ToArray()) : "nobody";
    }

    private static string Hero(string wornKey)
    {
        int cut = wornKey.LastIndexOf('/');
        return cut >= 0 ? wornKey.Substring(0, cut) : wornKey;
    }

    private static string Number(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static void Note(string text)
    {
        Debug.Log(Prefix + text);
    }
}
