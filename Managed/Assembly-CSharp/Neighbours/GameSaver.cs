// Stand-in for the game saver (game services and managers): the party's save and a member's load
// under the character keys of GameSaverKeys, in the saver's record layout, into the save store when
// one is awake. Each save also goes to the output by kind ("inventory", "money", "quests",
// "place", "character"); the inventory save does nothing else yet.
using System.Collections.Generic;
using System.Globalization;
using System.Text;

public static class GameSaver
{
    public static int saveSlot;
    public static IStandInOutput output;

    // Flag value of the defeated key; the labels of an equipment entry, which readers skip.
    public const string DeadMarker = "1";
    public const char ListSeparator = '|';
    public const char RecordSeparator = ':';
    public const string FirstLabel = "pre";
    public const string SecondLabel = "suf";

    private static void Write(string kind)
    {
        if (output != null)
            output.Write(kind);
    }

    public static void SaveInventory()
    {
        Write("inventory");
    }

    public static void SaveMoney()
    {
        Write("money");
        SaveLocation store = SaveLocation.instance;
        if (store != null && GameHub.instance != null)
            store.SetString(GameSaverKeys.MoneyKey, Number(GameHub.instance.money));
    }

    // Each quest of the current campaign: its stage, and its count for the counting kinds.
    public static void SaveQuests()
    {
        Write("quests");
        SaveLocation store = SaveLocation.instance;
        Campaign campaign = GameHub.instance != null ? GameHub.instance.currentCampaign : null;
        if (store == null || campaign == null)
            return;
        foreach (Quest quest in campaign.quests)
        {
            if (quest == null)
                continue;
            store.SetString(GameSaverKeys.SlotKey(saveSlot, GameSaverKeys.QuestStateKey + quest.GetKey()), Number((int)quest.GetStage()));
            if (quest.IsCountingKind())
                store.SetString(GameSaverKeys.SlotKey(saveSlot, GameSaverKeys.QuestProgressKey + quest.GetKey()), Number(quest.GetCount()));
        }
    }

    // The current place and campaign names, the step counter and the progress count.
    public static void SaveCurrentPlace()
    {
        Write("place");
        SaveLocation store = SaveLocation.instance;
        GameHub hub = GameHub.instance;
        if (store == null || hub == null)
            return;
        store.SetString(GameSaverKeys.SlotKey(saveSlot, GameSaverKeys.PlaceKey), hub.currentPlace != null ? hub.currentPlace.name : (hub.currentPlaceName ?? ""));
        store.SetString(GameSaverKeys.SlotKey(saveSlot, GameSaverKeys.CampaignKey), hub.currentCampaign != null ? hub.currentCampaign.name : "");
        store.SetString(GameSaverKeys.SlotKey(saveSlot, GameSaverKeys.StepsKey), Number(hub.stepCounter));
        store.SetString(GameSaverKeys.SlotKey(saveSlot, GameSaverKeys.TierKey), Number(hub.progressCount));
    }

    public static void SaveCharacter()
    {
        Write("character");
        SaveLocation store = SaveLocation.instance;
        if (store == null || GameHub.instance == null)
            return;
        foreach (Character member in GameHub.instance.partyTable.Values)
            if (member != null)
                SaveMember(store, member);
    }

    private static string Number(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static void SaveMember(SaveLocation store, Character member)
    {
        int index = member.slot;
        store.SetString(Key(index, ""), member.name);
        store.SetString(Key(index, GameSaverKeys.ClassSuffix), member.characterClass != null ? member.characterClass.name : "");
        store.SetString(Key(index, GameSaverKeys.LevelSuffix), Number(member.level));
        store.SetString(Key(index, GameSaverKeys.HealthSuffix), Number(member.health));
        store.SetString(Key(index, GameSaverKeys.EnergySuffix), Number(member.energy));
        store.SetString(Key(index, GameSaverKeys.ExperienceSuffix), Number(member.displayedExperience));
        // List index A holds the index into the class's second list, list index B the first's.
        store.SetString(Key(index, GameSaverKeys.ListIndexASuffix), Number(member.classItemIndexB));
        store.SetString(Key(index, GameSaverKeys.ListIndexBSuffix), Number(member.classItemIndexA));
        store.SetString(Key(index, GameSaverKeys.PointsSuffix), Number(member.unspentPoints));
        for (int position = 0; position < GameSaverKeys.EquipmentPositions; ++position)
        {
            string key = GameSaverKeys.EquipmentKey(saveSlot, index, position);
            Item item = member.equipment != null && position < member.equipment.Length ? member.equipment[position] : null;
            if (item == null)
                store.DeleteKey(key);
            else
                store.SetString(key, EquipmentEntry(item));
        }
        var skills = new StringBuilder();
        foreach (Skill skill in member.skills)
            if (skill != null)
                skills.Append(skill.name).Append(RecordSeparator).Append(Number(skill.level)).Append(ListSeparator);
        store.SetString(Key(index, GameSaverKeys.SkillsSuffix), skills.ToString().TrimEnd(ListSeparator));
        string deadKey = Key(index, GameSaverKeys.DefeatedSuffix);
        if (member.dead)
            store.SetString(deadKey, DeadMarker);
        else
            store.DeleteKey(deadKey);
    }

    private static string Key(int index, string suffix)
    {
        return GameSaverKeys.CharacterKey(saveSlot, index, suffix);
    }

    // name:level:first label:first modifier:second label:second modifier
    public static string EquipmentEntry(Item item)
    {
        return item.name + RecordSeparator + Number(item.level) + RecordSeparator + FirstLabel + RecordSeparator +
               (item.prefix != null ? item.prefix.name : "") + RecordSeparator + SecondLabel + RecordSeparator +
               (item.suffix != null ? item.suffix.name : "");
    }

    private static string ModifierName(ItemModifier modifier)
    {
        return modifier != null ? modifier.name : "";
    }

    private static int ParseInt(string text, string key)
    {
        int value;
        if (int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out value))
            return value;
        VezerEngine.Debug.Log("GameSaver: " + key + " holds no number: " + text);
        return 0;
    }

    // Restores the saved member at the index into the given character: class by name, the
    // numbers, the dead flag from its key's presence, a new equipment array from the item
    // templates by name (a variant with the saved level and modifiers) and the skill ranks. False
    // when nothing is saved there; unknown names are logged and left out.
    public static bool LoadCharacter(Character member, int index, IList<CharacterClass> classes, IList<Item> templates)
    {
        SaveLocation store = SaveLocation.instance;
        if (store == null || member == null || !store.HasKey(Key(index, "")))
            return false;
        string className = store.GetString(Key(index, GameSaverKeys.ClassSuffix));
        member.characterClass = null;
        foreach (CharacterClass candidate in classes)
            if (candidate != null && candidate.name == className)
                member.characterClass = candidate;
        if (member.characterClass == null)
            VezerEngine.Debug.Log("GameSaver: no class " + className);
        member.slot = index;
        member.level = ParseInt(store.GetString(Key(index, GameSaverKeys.LevelSuffix)), "level");
        member.health = ParseInt(store.GetString(Key(index, GameSaverKeys.HealthSuffix)), "health");
        member.energy = ParseInt(store.GetString(Key(index, GameSaverKeys.EnergySuffix)), "energy");
        member.experience = ParseInt(store.GetString(Key(index, GameSaverKeys.ExperienceSuffix)), "experience");
        member.dead = store.HasKey(Key(index, GameSaverKeys.DefeatedSuffix));
        member.classItemIndexB = ParseInt(store.GetString(Key(index, GameSaverKeys.ListIndexASuffix)), "list index A");
        member.classItemIndexA = ParseInt(store.GetString(Key(index, GameSaverKeys.ListIndexBSuffix)), "list index B");
        member.unspentPoints = ParseInt(store.GetString(Key(index, GameSaverKeys.PointsSuffix)), "points");
        member.equipment = new Item[GameSaverKeys.EquipmentPositions];
        for (int position = 0; position < GameSaverKeys.EquipmentPositions; ++position)
        {
            string key = GameSaverKeys.EquipmentKey(saveSlot, index, position);
            if (!store.HasKey(key))
                continue;
            string[] fields = store.GetString(key).Split(RecordSeparator);
            Item template = null;
            foreach (Item candidate in templates)
                if (candidate != null && candidate.name == fields[0])
                    template = candidate;
            if (template == null || fields.Length < 6)
            {
                VezerEngine.Debug.Log("GameSaver: no item for " + key + ": " + fields[0]);
                continue;
            }
            int level = ParseInt(fields[1], key);
            Item item = fields[3].Length > 0 || fields[5].Length > 0 ? template.CreateRandom(level, fields[3], fields[5]) : null;
            if (item == null || ReferenceEquals(item, template) || ModifierName(item.prefix) != fields[3] || ModifierName(item.suffix) != fields[5])
            {
                if (item != null && !ReferenceEquals(item, template))
                {
                    VezerEngine.Debug.Log("GameSaver: " + key + " names modifiers " + fields[0] + " does not offer");
                    VezerEngine.Object.DestroyImmediate(item.gameObject);
                }
                // The saved item without the modifiers it cannot have: a plain copy at its level.
                var copy = (VezerEngine.GameObject)VezerEngine.Object.Instantiate(template.gameObject);
                copy.name = template.name;
                item = copy.GetComponent<Item>();
                item.prefix = null;
                item.suffix = null;
                item.level = level;
            }
            member.equipment[position] = item;
        }
        string skillText = store.GetString(Key(index, GameSaverKeys.SkillsSuffix)) ?? "";
        foreach (string entry in skillText.Split(new[] { ListSeparator }, System.StringSplitOptions.RemoveEmptyEntries))
        {
            string[] fields = entry.Split(RecordSeparator);
            Skill skill = member.skills.Find(s => s != null && s.name == fields[0]);
            if (skill == null || fields.Length < 2)
            {
                VezerEngine.Debug.Log("GameSaver: no skill " + fields[0] + " on " + member.name);
                continue;
            }
            skill.level = ParseInt(fields[1], "skill " + fields[0]);
        }
        return true;
    }
}
