// Writes the game in play into the save store, under the keys of GameSaverKeys, right after each
// change, and reads a save slot back. The save operations read the hub's fields at the time of the
// call and write the store's in-memory table only; the hub writes the store to its file. The
// behaviour itself runs the play clock, which renews the slot's play time every 10 seconds.
//
// The store's file is outside input: the entry readers below skip, with a log line naming the key
// and the text, any entry that does not have the form the saver writes (wrong field count, a number
// or a date that does not read, an unknown state name), and load the rest.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using VezerEngine;

[AddedAtRunTime]
public class GameSaver : MonoBehaviour
{
    public static GameSaver instance;

    private static Predicate<Campaign> s_IsSavedCampaign;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    private static SaveLocation Store
    {
        get { return SaveLocation.instance; }
    }

    private static string Number(int value)
    {
        return GameSaverKeys.Number(value);
    }

    private static string SlotKey(string text)
    {
        return GameSaverKeys.SlotKey(Hub.saveSlot, text);
    }

    // The store's scrambled slot key table of the hub's slot (GameSaverKeys.SlotKeyTable): the
    // saver's keys are scrambled once per store, not at every write.
    private static string[] ScrambledSlotKeys(SaveLocation store)
    {
        return store.ScrambledKeys(GameSaverKeys.SlotKeyTable(Hub.saveSlot));
    }

    // The one builder of the entry lists and entries (main thread only): emptied before each text.
    private static readonly StringBuilder s_Text = new StringBuilder(256);

    private static StringBuilder EmptyText()
    {
        s_Text.Length = 0;
        return s_Text;
    }

    private static string TrueOrFalse(bool value)
    {
        return value ? GameSaverKeys.TrueText : GameSaverKeys.FalseText;
    }

    private static string FlagOrClear(bool value)
    {
        return value ? GameSaverKeys.FlagValue : GameSaverKeys.ClearValue;
    }

    public static string DateText(DateTime time)
    {
        return time.ToString(GameSaverKeys.DateFormat, CultureInfo.InvariantCulture);
    }

    // Both a store and a hub are needed to save anything.
    private static bool Ready()
    {
        return Store != null && Hub != null;
    }

    public void Awake()
    {
        instance = this;
    }

    public void Start()
    {
        StartCoroutine(PlayClock());
    }

    // --- Saving ---

    public static void SaveFlags()
    {
        if (!Ready())
            return;
        Store.SetString(GameSaverKeys.SavedGameKey, GameSaverKeys.TrueText);
        Store.SetStringUnderScrambled(ScrambledSlotKeys(Store)[GameSaverKeys.SlotUsedSlotKey], GameSaverKeys.FlagValue);
        Store.SetString(GameSaverKeys.LastSlotKey, Number(Hub.saveSlot));
        SaveCurrentPlace();
    }

    public static void SaveMoney()
    {
        if (Ready())
            Store.SetString(GameSaverKeys.MoneyKey, Number(Hub.money));
    }

    // The place a load enters: an event place's first neighbour, else the current place's name.
    private static string PlaceToEnter(GameHub hub)
    {
        EventPlace eventPlace = hub.currentPlace as EventPlace;
        if (eventPlace != null && eventPlace.neighbourNames.Count > 0)
            return eventPlace.neighbourNames[0];
        return hub.currentPlaceName ?? "";
    }

    public static void SaveCurrentPlace()
    {
        if (!Ready())
            return;
        GameHub hub = Hub;
        SaveLocation store = Store;
        string[] keys = ScrambledSlotKeys(store);
        store.SetStringUnderScrambled(keys[GameSaverKeys.CampaignSlotKey], hub.currentCampaign != null ? hub.currentCampaign.name : "");
        store.SetStringUnderScrambled(keys[GameSaverKeys.StepsSlotKey], Number(hub.stepCount));
        store.SetStringUnderScrambled(keys[GameSaverKeys.TierSlotKey], Number(hub.progressTier));
        store.SetStringUnderScrambled(keys[GameSaverKeys.PlaceSlotKey], PlaceToEnter(hub));
    }

    public static void SaveActiveQuest()
    {
        if (!Ready())
            return;
        Quest quest = Hub.activeQuest;
        SaveLocation store = Store;
        string[] keys = ScrambledSlotKeys(store);
        if (quest == null)
        {
            store.DeleteScrambledKey(keys[GameSaverKeys.QuestSlotKey]);
            return;
        }
        store.SetStringUnderScrambled(keys[GameSaverKeys.QuestSlotKey], quest.name);
        store.SetStringUnderScrambled(keys[GameSaverKeys.QuestStateSlotKey], quest.stage.ToString());
        store.SetStringUnderScrambled(keys[GameSaverKeys.QuestChatSlotKey], TrueOrFalse(quest.hasNews));
        store.SetStringUnderScrambled(keys[GameSaverKeys.QuestSecondFlagSlotKey], TrueOrFalse(quest.chatPlayed));
        if ((int)quest.kind == 0)
        {
            Character target = quest.GetTargetFighter();
            store.SetStringUnderScrambled(keys[GameSaverKeys.QuestTargetSlotKey], target != null ? target.name : quest.targetName);
        }
        if (quest.IsCountingKind())
            store.SetStringUnderScrambled(keys[GameSaverKeys.QuestProgressSlotKey], Number(quest.count));
    }

    public static void SaveCompletedQuests()
    {
        if (!Ready())
            return;
        StringBuilder text = EmptyText();
        foreach (string name in Hub.completedQuests)
            text.Append(GameSaverKeys.ListSeparator).Append(name);
        Store.SetStringUnderScrambled(ScrambledSlotKeys(Store)[GameSaverKeys.CompletedQuestsSlotKey], text);
    }

    // A name that holds one of the separators cannot be read back: it is logged and its entry is
    // not written.
    private static bool Writable(string name, string what)
    {
        if (name != null && !HoldsSeparator(name))
            return true;
        Debug.LogError("GameSaver: the " + what + " name '" + name + "' holds a separator; it is not saved");
        return false;
    }

    // Every name of a save is checked, and names are short: one plain pass over the units costs
    // less than the runtime's IndexOfAny, which goes through three calls before it reads a unit.
    private static bool HoldsSeparator(string name)
    {
        for (int i = 0; i < name.Length; ++i)
        {
            char unit = name[i];
            if (unit == GameSaverKeys.ListSeparator || unit == GameSaverKeys.RecordSeparator || unit == GameSaverKeys.GoodieSeparator)
                return true;
        }
        return false;
    }

    private static string ModifierName(ItemModifier modifier)
    {
        return modifier != null ? modifier.name : "";
    }

    // An item's name and its modifiers' names, read once for its check and its entry: each read of
    // a name is a call into the engine that makes a new string.
    private struct ItemNames
    {
        public string name;
        public string prefix;
        public string suffix;

        public ItemNames(Item item)
        {
            name = item.name;
            prefix = ModifierName(item.prefix);
            suffix = ModifierName(item.suffix);
        }

        public bool Writable()
        {
            return GameSaver.Writable(name, "item") && GameSaver.Writable(prefix, "modifier") && GameSaver.Writable(suffix, "modifier");
        }
    }

    // The fixed runs of an item entry around its labels, each appended whole.
    private static readonly string s_FirstLabelField = GameSaverKeys.RecordSeparator + GameSaverKeys.FirstLabel + GameSaverKeys.RecordSeparator;
    private static readonly string s_SecondLabelField = GameSaverKeys.RecordSeparator + GameSaverKeys.SecondLabel + GameSaverKeys.RecordSeparator;

    // name[:count]:level:first label:first modifier:second label:second modifier
    private static StringBuilder AppendItemEntry(StringBuilder text, ItemNames names, bool counted, int count, int level)
    {
        text.Append(names.name).Append(GameSaverKeys.RecordSeparator);
        if (counted)
            text.Append(Number(count)).Append(GameSaverKeys.RecordSeparator);
        return text.Append(Number(level)).Append(s_FirstLabelField).Append(names.prefix).Append(s_SecondLabelField).Append(names.suffix);
    }

    // name:level:first label:first modifier:second label:second modifier
    public static string EquipmentEntry(Item item)
    {
        return AppendItemEntry(new StringBuilder(), new ItemNames(item), false, 0, item.level).ToString();
    }

    // name:count:level:first label:first modifier:second label:second modifier
    public static string InventoryEntry(Item item, int count)
    {
        return AppendItemEntry(new StringBuilder(), new ItemNames(item), true, count, item.level).ToString();
    }

    public static void SaveInventory()
    {
        if (!Ready())
            return;
        // The entries between separators (an entry is never empty, nor ends with one).
        StringBuilder text = EmptyText();
        foreach (KeyValuePair<Item, int> entry in Hub.inventory)
        {
            if (entry.Key == null)
                continue;
            var names = new ItemNames(entry.Key);
            if (!names.Writable())
                continue;
            if (text.Length > 0)
                text.Append(GameSaverKeys.ListSeparator);
            AppendItemEntry(text, names, true, entry.Value, entry.Key.level);
        }
        Store.SetStringUnderScrambled(ScrambledSlotKeys(Store)[GameSaverKeys.InventorySlotKey], text);
    }

    public static void SaveCounter()
    {
        if (!Ready())
            return;
        SaveLocation store = Store;
        string[] keys = ScrambledSlotKeys(store);
        store.SetStringUnderScrambled(keys[GameSaverKeys.ProgressLevelSlotKey], Number(Hub.progress.level));
        store.SetStringUnderScrambled(keys[GameSaverKeys.ProgressPointsSlotKey], Number(Hub.progress.points));
    }

    private static StringBuilder SkillList(Character hero)
    {
        // The entries between separators (an entry is never empty, nor ends with one).
        StringBuilder text = EmptyText();
        foreach (Skill skill in hero.skills)
        {
            if (skill == null)
                continue;
            string identifier = skill.GetIdentifier();
            if (!Writable(identifier, "skill"))
                continue;
            if (text.Length > 0)
                text.Append(GameSaverKeys.ListSeparator);
            text.Append(identifier).Append(GameSaverKeys.RecordSeparator).Append(Number(skill.level));
        }
        return text;
    }

    private static void SaveHero(int slot, Character hero)
    {
        SaveLocation store = Store;
        string[] keys = store.ScrambledKeys(GameSaverKeys.CharacterKeyTable(slot, hero.slot));
        // The fields are read before the first write, in the order of the character suffixes.
        string className = hero.characterClass != null ? hero.characterClass.name : "";
        int level = hero.level, health = hero.health, energy = hero.energy, experience = hero.experience;
        int indexB = hero.classItemIndexB, indexA = hero.classItemIndexA, points = hero.unspentPoints;
        store.SetStringUnderScrambled(keys[0], hero.name);
        store.SetStringUnderScrambled(keys[GameSaverKeys.FirstFieldKey], className);
        store.SetStringUnderScrambled(keys[GameSaverKeys.FirstFieldKey + 1], Number(level));
        store.SetStringUnderScrambled(keys[GameSaverKeys.FirstFieldKey + 2], Number(health));
        store.SetStringUnderScrambled(keys[GameSaverKeys.FirstFieldKey + 3], Number(energy));
        store.SetStringUnderScrambled(keys[GameSaverKeys.FirstFieldKey + 4], Number(experience));
        store.SetStringUnderScrambled(keys[GameSaverKeys.FirstFieldKey + 5], Number(indexB));
        store.SetStringUnderScrambled(keys[GameSaverKeys.FirstFieldKey + 6], Number(indexA));
        store.SetStringUnderScrambled(keys[GameSaverKeys.FirstFieldKey + 7], Number(points));
        for (int position = 0; position < GameSaverKeys.EquipmentPositions; ++position)
        {
            string key = keys[GameSaverKeys.FirstEquipmentKey + position];
            Item item = hero.equipment != null && position < hero.equipment.Length ? hero.equipment[position] : null;
            var names = item != null ? new ItemNames(item) : new ItemNames();
            if (item != null && names.Writable())
                store.SetStringUnderScrambled(key, AppendItemEntry(EmptyText(), names, false, 0, item.level));
            else
                store.DeleteScrambledKey(key);
        }
        store.SetStringUnderScrambled(keys[GameSaverKeys.SkillsKey], SkillList(hero));
        string defeatedKey = keys[GameSaverKeys.DefeatedKey];
        if (hero.dead)
            store.SetStringUnderScrambled(defeatedKey, GameSaverKeys.FlagValue);
        else
            store.DeleteScrambledKey(defeatedKey);
    }

    // Every hero of the party, then of the roster; the keys of slot indices 0 to 19 that no hero
    // holds any more are removed.
    public static void SaveCharacter()
    {
        if (!Ready())
            return;
        int slot = Hub.saveSlot;
        var saved = new List<int>();
        foreach (Character hero in Hub.GetPartyCopy())
        {
            if (hero == null || !Writable(hero.name, "hero") || (hero.characterClass != null && !Writable(hero.characterClass.name, "class")))
                continue;
            SaveHero(slot, hero);
            saved.Add(hero.slot);
        }
        SaveLocation store = Store;
        for (int i = 0; i < GameSaverKeys.CharacterSlots; ++i)
            if (!saved.Contains(i))
            {
                string[] keys = store.ScrambledKeys(GameSaverKeys.CharacterKeyTable(slot, i));
                if (store.HasScrambledKey(keys[0]))
                    foreach (string key in keys)
                        store.DeleteScrambledKey(key);
            }
    }

    public static void SaveGoodies()
    {
        if (!Ready() || Hub.goodies == null)
            return;
        StringBuilder text = EmptyText();
        foreach (Goodie goodie in Hub.goodies)
            if (goodie != null && Writable(goodie.name, "goodie"))
                text.Append(goodie.name).Append(GameSaverKeys.GoodieSeparator).Append(FlagOrClear(goodie.active))
                    .Append(GameSaverKeys.GoodieSeparator).Append(DateText(goodie.expiresAt))
                    .Append(GameSaverKeys.GoodieSeparator).Append(FlagOrClear(goodie.noticed)).Append(GameSaverKeys.ListSeparator);
        while (text.Length > 0 && text[text.Length - 1] == GameSaverKeys.ListSeparator)
            --text.Length;
        Store.SetString(GameSaverKeys.GoodiesKey, text.ToString());
    }

    // Every 10 seconds of game time while a game runs: a chat line about the time since the last
    // tick, and the new play time.
    public IEnumerator PlayClock()
    {
        yield return new WaitForSeconds(ServiceTexts.PlayClockSeconds);
        GameHub hub = Hub;
        if (hub != null && !hub.atMainMenu)
        {
            DateTime now = DateTime.Now;
            int days = (int)(now - hub.lastPlayTime).TotalDays;
            ChatFeed.ShowLine(days > ServiceTexts.LongAbsenceDays ? ServiceTexts.LongAbsenceChat : ServiceTexts.ShortAbsenceChat, 1f);
            hub.lastPlayTime = now;
            if (Store != null)
                Store.SetString(SlotKey(GameSaverKeys.PlayTimeKey), DateText(now));
        }
        StartCoroutine(PlayClock());
    }

    // --- Reading entries ---

    private static void Malformed(string key, string text, string why)
    {
        Debug.LogError("GameSaver: the entry '" + text + "' under " + key + " is skipped: " + why);
    }

    // The non-empty entries of a list text.
    public static List<string> Entries(string text)
    {
        var entries = new List<string>();
        foreach (string entry in (text ?? "").Split(GameSaverKeys.ListSeparator))
            if (entry.Length > 0)
                entries.Add(entry);
        return entries;
    }

    // The entries of a name list, each once, in order.
    public static List<string> ReadNameList(string text)
    {
        var names = new List<string>();
        foreach (string entry in Entries(text))
            if (!names.Contains(entry))
                names.Add(entry);
        return names;
    }

    public static bool ReadNumber(string text, out int value)
    {
        return int.TryParse(text, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out value);
    }

    public static bool ReadDate(string text, out DateTime value)
    {
        return DateTime.TryParseExact(text, GameSaverKeys.DateFormat, CultureInfo.InvariantCulture, DateTimeStyles.None, out value);
    }

    // One inventory entry: a name and a count, or the seven fields with level and modifiers.
    public struct InventoryEntryFields
    {
        public string name;
        public int count;
        public bool variant;
        public int level;
        public string firstModifier;
        public string secondModifier;
    }

    public static bool ReadInventoryEntry(string key, string entry, out InventoryEntryFields fields)
    {
        return ReadItemEntry(key, entry, true, out fields);
    }

    // One equipment entry: a name alone, or the six fields with level and modifiers.
    public static bool ReadEquipmentEntry(string key, string entry, out InventoryEntryFields fields)
    {
        return ReadItemEntry(key, entry, false, out fields);
    }

    // The fields of an item entry; an inventory entry has its count after the name.
    private static bool ReadItemEntry(string key, string entry, bool counted, out InventoryEntryFields fields)
    {
        fields = new InventoryEntryFields();
        string[] parts = entry.Split(GameSaverKeys.RecordSeparator);
        int c = counted ? 1 : 0;
        if (parts.Length != 1 + c && parts.Length != 6 + c)
        {
            Malformed(key, entry, "it has " + parts.Length + " fields, not " + (1 + c) + " or " + (6 + c));
            return false;
        }
        fields.name = parts[0];
        fields.count = 1;
        if (counted && (!ReadNumber(parts[1], out fields.count) || fields.count < 1))
        {
            Malformed(key, entry, "the count is not a number of at least 1");
            return false;
        }
        if (parts.Length == 6 + c)
        {
            fields.variant = true;
            fields.firstModifier = parts[3 + c];
            fields.secondModifier = parts[5 + c];
            if (!ReadNumber(parts[1 + c], out fields.level))
            {
                Malformed(key, entry, "the level is not a number");
                return false;
            }
        }
        return true;
    }

    // One skill entry: identifier and level.
    public static bool ReadSkillEntry(string key, string entry, out string identifier, out int level)
    {
        identifier = null;
        level = 0;
        string[] parts = entry.Split(GameSaverKeys.RecordSeparator);
        if (parts.Length != 2 || !ReadNumber(parts[1], out level))
        {
            Malformed(key, entry, "a skill entry is an identifier and a level");
            return false;
        }
        identifier = parts[0];
        return true;
    }

    // One goodie entry: name, active flag, time, second flag. A missing or short time means now.
    public static bool ReadGoodieEntry(string key, string entry, DateTime now, out string name, out bool active, out DateTime time, out bool noticed)
    {
        name = null;
        active = noticed = false;
        time = now;
        string[] parts = entry.Split(GameSaverKeys.GoodieSeparator);
        if (parts.Length != 4)
        {
            Malformed(key, entry, "it has " + parts.Length + " fields, not 4");
            return false;
        }
        if (parts[2].Length > 5 && !ReadDate(parts[2], out time))
        {
            Malformed(key, entry, "the time does not read as " + GameSaverKeys.DateFormat);
            return false;
        }
        name = parts[0];
        active = parts[1] == GameSaverKeys.FlagValue;
        noticed = parts[3] == GameSaverKeys.FlagValue;
        return true;
    }

    // An integer key; a text that is not a number reads as 0 with a log line.
    private static int ReadInt(string key)
    {
        string text = Store.GetString(key);
        int value;
        if (text.Length == 0)
            return 0;
        if (ReadNumber(text, out value))
            return value;
        Malformed(key, text, "it is not a number");
        return 0;
    }

    private static Item MakeItem(ContentRegistry registry, InventoryEntryFields fields)
    {
        Item template = registry.GetItem(fields.name);
        if (template == null || !fields.variant)
            return template;
        return template.CreateRandom(fields.level, fields.firstModifier, fields.secondModifier);
    }

    // --- Loading ---

    public static bool IsSavedCampaign(Campaign campaign)
    {
        return campaign != null && Store != null && Hub != null &&
               string.Equals(campaign.name, Store.GetString(SlotKey(GameSaverKeys.CampaignKey)), StringComparison.Ordinal);
    }

    // Rebuilds the game of the hub's save slot.
    public static void LoadGame()
    {
        GameHub hub = Hub;
        SaveLocation store = Store;
        ContentRegistry registry = ContentRegistry.instance;
        if (hub == null || store == null || registry == null)
        {
            Debug.LogError("GameSaver: a game loads only with a hub, a save store and a content registry");
            return;
        }
        if (PanelController.instance != null)
            PanelController.instance.SetMenuAvailable(true);
        hub.atMainMenu = false;
        GameObject menu = SceneObjectRegistry.Lookup(ServiceTexts.MainMenuObject);
        if (menu != null)
            menu.SendMessage(ServiceTexts.NewGameMessage, SendMessageOptions.DontRequireReceiver);
        store.SetString(GameSaverKeys.LastSlotKey, Number(hub.saveSlot));
        if (s_IsSavedCampaign == null)
            s_IsSavedCampaign = IsSavedCampaign;
        hub.currentCampaign = registry.campaigns.Find(s_IsSavedCampaign);
        if (hub.currentCampaign == null && registry.campaigns.Count > 0)
            hub.currentCampaign = registry.campaigns[0];
        hub.stepCount = ReadInt(SlotKey(GameSaverKeys.StepsKey));
        store.GetStringOrInit(SlotKey(GameSaverKeys.TierKey), GameSaverKeys.ClearValue);
        hub.progressTier = ReadInt(SlotKey(GameSaverKeys.TierKey));
        hub.visitedPlaces = ReadNameList(store.GetString(SlotKey(GameSaverKeys.VisitedPlacesKey)));
        hub.EnterPlace(store.GetString(SlotKey(GameSaverKeys.PlaceKey)));
        LoadPlayTime(hub, store);
        LoadInventory(hub, store, registry);
        store.GetStringOrInit(SlotKey(GameSaverKeys.ProgressLevelKey), GameSaverKeys.FlagValue);
        store.GetStringOrInit(SlotKey(GameSaverKeys.ProgressPointsKey), GameSaverKeys.ClearValue);
        hub.progress = new ProfileData
        {
            level = ReadInt(SlotKey(GameSaverKeys.ProgressLevelKey)),
            shownPoints = 0,
            points = ReadInt(SlotKey(GameSaverKeys.ProgressPointsKey)),
        };
        hub.completedQuests = ReadNameList(store.GetString(SlotKey(GameSaverKeys.CompletedQuestsKey)));
        LoadActiveQuest(hub, store, registry);
        for (int i = 0; i < GameSaverKeys.CharacterSlots; ++i)
            if (store.HasKey(GameSaverKeys.CharacterKey(hub.saveSlot, i, "")))
                LoadHero(hub, store, registry, i);
        SoundPlayer.PlayPlaceMusic(true);
    }

    private static void LoadPlayTime(GameHub hub, SaveLocation store)
    {
        string key = SlotKey(GameSaverKeys.PlayTimeKey);
        DateTime now = DateTime.Now;
        string text = store.GetStringOrInit(key, DateText(now));
        DateTime time;
        if (ReadDate(text, out time))
            hub.lastPlayTime = time;
        else
        {
            Malformed(key, text, "the time does not read as " + GameSaverKeys.DateFormat);
            hub.lastPlayTime = now;
        }
    }

    private static void LoadInventory(GameHub hub, SaveLocation store, ContentRegistry registry)
    {
        string key = SlotKey(GameSaverKeys.InventoryKey);
        hub.inventory = new Dictionary<Item, int>();
        var plainTemplates = new List<string>();
        foreach (string entry in Entries(store.GetString(key)))
        {
            InventoryEntryFields fields;
            if (!ReadInventoryEntry(key, entry, out fields))
                continue;
            if (!registry.itemTable.ContainsKey(fields.name))
                continue;
            if (!fields.variant)
            {
                // The template itself is the key; a second entry of it is one too many.
                if (plainTemplates.Contains(fields.name))
                {
                    Malformed(key, entry, "the item is listed twice");
                    continue;
                }
                plainTemplates.Add(fields.name);
            }
            Item item = MakeItem(registry, fields);
            if (item != null)
                hub.inventory[item] = fields.count;
        }
    }

    private static void LoadActiveQuest(GameHub hub, SaveLocation store, ContentRegistry registry)
    {
        hub.activeQuest = null;
        string questKey = SlotKey(GameSaverKeys.QuestKey);
        // The quest under way comes back whatever the campaign's state: a running campaign (its key
        // present from the new game on) would otherwise lose every quest over a save.
        if (!store.HasKey(questKey))
            return;
        string questName = store.GetString(questKey);
        Quest template = registry.FindCampaignQuest(questName);
        if (template == null)
        {
            Debug.LogError("GameSaver: the saved quest " + questName + " is not in the campaign; it is dropped");
            SaveActiveQuest();
            return;
        }
        string stateKey = SlotKey(GameSaverKeys.QuestStateKey);
        string stateText = store.GetString(stateKey);
        QuestState state;
        if (!TryReadState(stateText, out state))
        {
            Malformed(stateKey, stateText, "no quest state has that name; the quest is dropped");
            SaveActiveQuest();
            return;
        }
        var copy = (GameObject)Instantiate(template.gameObject);
        copy.name = template.name;
        Quest quest = copy.GetComponent<Quest>();
        hub.activeQuest = quest;
        quest.Refresh();
        quest.stage = state;
        quest.StartChat(store.GetString(SlotKey(GameSaverKeys.QuestChatKey)) == GameSaverKeys.TrueText);
        quest.chatPlayed = store.GetString(SlotKey(GameSaverKeys.QuestSecondFlagKey)) == GameSaverKeys.TrueText;
        if ((int)quest.kind == 0)
            quest.SetTargetFighter(registry.GetCharacter(store.GetString(SlotKey(GameSaverKeys.QuestTargetKey))));
        if (quest.IsCountingKind())
            quest.SaveState(ReadInt(SlotKey(GameSaverKeys.QuestProgressKey)));
    }

    // A state name as the enumeration prints it; numbers and unknown names do not read.
    public static bool TryReadState(string text, out QuestState state)
    {
        state = QuestState.NotTaken;
        foreach (QuestState candidate in (QuestState[])Enum.GetValues(typeof(QuestState)))
            if (string.Equals(candidate.ToString(), text, StringComparison.Ordinal))
            {
                state = candidate;
                return true;
            }
        return false;
    }

    private static void LoadHero(GameHub hub, SaveLocation store, ContentRegistry registry, int i)
    {
        int slot = hub.saveSlot;
        Character prefab = registry.FindHeroPrefab(store.GetString(GameSaverKeys.CharacterKey(slot, i, "")));
        if (prefab == null)
            return;
        var copy = (GameObject)Instantiate(prefab.gameObject);
        copy.name = prefab.name;
        Character hero = copy.GetComponent<Character>();
        hero.characterClass = registry.FindClass(store.GetString(GameSaverKeys.CharacterKey(slot, i, GameSaverKeys.ClassSuffix)));
        hero.level = ReadInt(GameSaverKeys.CharacterKey(slot, i, GameSaverKeys.LevelSuffix));
        hero.health = hero.displayedHealth = ReadInt(GameSaverKeys.CharacterKey(slot, i, GameSaverKeys.HealthSuffix));
        hero.energy = hero.displayedEnergy = ReadInt(GameSaverKeys.CharacterKey(slot, i, GameSaverKeys.EnergySuffix));
        hero.experience = ReadInt(GameSaverKeys.CharacterKey(slot, i, GameSaverKeys.ExperienceSuffix));
        hero.dead = store.HasKey(GameSaverKeys.CharacterKey(slot, i, GameSaverKeys.DefeatedSuffix));
        hero.classItemIndexB = ReadInt(GameSaverKeys.CharacterKey(slot, i, GameSaverKeys.ListIndexASuffix));
        hero.classItemIndexA = ReadInt(GameSaverKeys.CharacterKey(slot, i, GameSaverKeys.ListIndexBSuffix));
        hero.unspentPoints = ReadInt(GameSaverKeys.CharacterKey(slot, i, GameSaverKeys.PointsSuffix));
        hero.slot = i;
        hero.isPartyMember = true;
        hero.usePartyLevel = false;
        hero.equipment = new Item[Character.EquipmentSlots];
        for (int position = 0; position < GameSaverKeys.EquipmentPositions; ++position)
        {
            string key = GameSaverKeys.EquipmentKey(slot, i, position);
            InventoryEntryFields fields;
            if (store.HasKey(key) && ReadEquipmentEntry(key, store.GetString(key), out fields))
                hero.equipment[position] = MakeItem(registry, fields);
        }
        hero.skills = new List<Skill>();
        if (hero.characterClass != null)
            GameHub.AddClassSkills(hero);
        LoadSkillLevels(hero, store, GameSaverKeys.CharacterKey(slot, i, GameSaverKeys.SkillsSuffix));
        hub.PlaceAtAnchor(hero, Math.Min(i, GameSaverKeys.PartySlots - 1));
        if (i < GameSaverKeys.PartySlots)
        {
            if (!hub.party.ContainsKey(i))
                hub.party[i] = hero;
        }
        else
        {
            hub.roster.Add(hero);
            hero.transform.Translate(1000f, 0f, 0f);
        }
    }

    private static void LoadSkillLevels(Character hero, SaveLocation store, string key)
    {
        int expected = hero.level - 1;
        foreach (string entry in Entries(store.GetString(key)))
        {
            string identifier;
            int level;
            if (!ReadSkillEntry(key, entry, out identifier, out level))
                continue;
            Skill skill = hero.skills.Find(s => s != null && string.Equals(s.GetIdentifier(), identifier, StringComparison.Ordinal));
            if (skill == null)
                continue;
            // Points buy the levels above the one a skill starts at (a class's first skill is
            // known from level 1): counting the starting level too would take a point earned but
            // unspent away at every load.
            expected -= level - skill.level;
            skill.level = level;
        }
        if (hero.unspentPoints != expected)
        {
            Debug.LogError("GameSaver: " + hero.name + "'s unspent points " + hero.unspentPoints + " do not match its level and skills; " + expected + " are used");
            hero.unspentPoints = expected;
        }
    }

    public static void LoadEverCompletedQuests()
    {
        if (Hub == null || Store == null)
            return;
        Hub.everCompletedQuests = Entries(Store.GetString(GameSaverKeys.EverCompletedKey));
    }

    // The goodies of the registry, their states from the goodies key (or the five default goodies
    // active when there is none), expired ones switched off, one default of each default type.
    public static void LoadGoodies()
    {
        GameHub hub = Hub;
        ContentRegistry registry = ContentRegistry.instance;
        if (hub == null || registry == null || Store == null)
            return;
        hub.goodies = new List<Goodie>();
        foreach (Goodie template in registry.goodieTemplates)
        {
            if (template == null)
                continue;
            var copy = (GameObject)Instantiate(template.gameObject);
            copy.transform.parent = hub.transform;
            copy.name = template.name;
            hub.goodies.Add(copy.GetComponent<Goodie>());
        }
        string text = Store.GetString(GameSaverKeys.GoodiesKey);
        DateTime now = DateTime.Now;
        if (text.Length == 0)
            foreach (Goodie goodie in hub.goodies)
                goodie.active = goodie.noticed = Array.IndexOf(ServiceTexts.DefaultGoodieNames, goodie.name) >= 0;
        foreach (string entry in Entries(text))
        {
            string name;
            bool active, noticed;
            DateTime time;
            if (!ReadGoodieEntry(GameSaverKeys.GoodiesKey, entry, now, out name, out active, out time, out noticed))
                continue;
            Goodie goodie = hub.goodies.Find(g => string.Equals(g.name, name, StringComparison.Ordinal));
            if (goodie == null)
                continue;
            goodie.active = active;
            goodie.expiresAt = time;
            goodie.noticed = noticed;
            if (now > goodie.expiresAt && goodie.GetAmount() > 0 && goodie.active)
                goodie.active = false;
        }
        for (int i = 0; i < ServiceTexts.DefaultGoodieTypes.Length; ++i)
        {
            int type = ServiceTexts.DefaultGoodieTypes[i];
            if (hub.goodies.Exists(g => g.active && (int)g.goodieType == type))
                continue;
            string name = ServiceTexts.DefaultGoodieNames[i];
            Goodie fallback = hub.goodies.Find(g => g.name == name);
            if (fallback != null)
                fallback.active = fallback.noticed = true;
        }
        SaveGoodies();
    }
}
