// The save layout's one key table: every key the saver, the slot loader, the hub and the slot
// screens touch is built here, and the save store's conversion of the previous storage format reads
// the same table. Key forms: a global key is the text alone; a slot key is the slot number followed
// by the text; the slot-used key is the text followed by the slot number; a character key is the
// slot, the character text, the character's slot index and a field suffix (none for the name); an
// equipment key is a character key with the equipment suffix and the position 0 to 3.
using System.Collections.Generic;
using System.Globalization;

public static class GameSaverKeys
{
    // Slots a slot screen offers; the conversion of the previous format looks at these.
    public const int SlotCount = 3;
    // Character slot indices that are cleaned and loaded.
    public const int CharacterSlots = 20;
    public const int PartySlots = 5;
    public const int EquipmentPositions = 4;

    // Global keys.
    public const string LaunchKey = "launched";
    public const string LanguageKey = "language";
    public const string SavedGameKey = "savedGame";
    public const string LastSlotKey = "lastSlot";
    public const string MoneyKey = "money";
    public const string GoodiesKey = "goodies";
    public const string EverCompletedKey = "everCompleted";

    // Slot keys: the slot number, then the text.
    public const string CampaignKey = "campaign";
    public const string StepsKey = "steps";
    public const string TierKey = "tier";
    public const string PlaceKey = "place";
    public const string VisitedPlacesKey = "visitedPlaces";
    public const string PlayTimeKey = "playTime";
    public const string InventoryKey = "inventory";
    public const string ProgressLevelKey = "profileLevel";
    public const string ProgressPointsKey = "profilePoints";
    public const string CompletedQuestsKey = "completedQuests";
    public const string QuestKey = "quest";
    public const string QuestStateKey = "questState";
    public const string QuestChatKey = "questChat";
    public const string QuestSecondFlagKey = "questChatPlayed";
    public const string QuestTargetKey = "questTarget";
    public const string QuestProgressKey = "questProgress";
    public const string CampaignRunningKey = "campaignRunning";
    // Present while the slot's round is finished (the completion panel writes it, a next round
    // deletes it).
    public const string RoundFinishedKey = "roundFinished";
    // The one slot key with the number last.
    public const string SlotUsedKey = "slotUsed";

    // Character keys: slot, CharacterText, the character's slot index, then a field suffix.
    public const string CharacterText = "hero";
    public const string ClassSuffix = "class";
    public const string LevelSuffix = "level";
    public const string HealthSuffix = "health";
    public const string EnergySuffix = "energy";
    public const string ExperienceSuffix = "experience";
    public const string ListIndexASuffix = "listA";
    public const string ListIndexBSuffix = "listB";
    public const string PointsSuffix = "points";
    public const string EquipmentSuffix = "equip";
    public const string SkillsSuffix = "skills";
    public const string DefeatedSuffix = "defeated";

    // Value forms. The true text is the hub's launch value; the flag value reads as 1, the clear
    // value as 0.
    public const string TrueText = "true";
    public const string FalseText = "false";
    public const string FlagValue = "1";
    public const string ClearValue = "0";
    public const char ListSeparator = '|';
    public const char RecordSeparator = ':';
    public const char GoodieSeparator = '#';
    // The labels of item and equipment entries, which readers skip.
    public const string FirstLabel = "pre";
    public const string SecondLabel = "suf";
    // Dates: 16 characters, invariant culture, parsed exactly.
    public const string DateFormat = "yyyy-MM-dd HH:mm";

    private static readonly string[] s_SlotTexts =
    {
        CampaignKey, StepsKey, TierKey, PlaceKey, VisitedPlacesKey, PlayTimeKey, InventoryKey,
        ProgressLevelKey, ProgressPointsKey, CompletedQuestsKey, QuestKey, QuestStateKey, QuestChatKey,
        QuestSecondFlagKey, QuestTargetKey, QuestProgressKey, CampaignRunningKey,
    };

    // The field suffixes of a character after its name key, in the order they are written.
    public static readonly string[] CharacterSuffixes =
    {
        ClassSuffix, LevelSuffix, HealthSuffix, EnergySuffix, ExperienceSuffix, ListIndexASuffix,
        ListIndexBSuffix, PointsSuffix,
    };

    // The texts of the small numbers, made once: a save writes many levels, counts and indices.
    private static readonly string[] s_SmallNumbers = SmallNumbers(256);

    private static string[] SmallNumbers(int count)
    {
        var texts = new string[count];
        for (int i = 0; i < count; ++i)
            texts[i] = i.ToString(CultureInfo.InvariantCulture);
        return texts;
    }

    public static string Number(int value)
    {
        return value >= 0 && value < s_SmallNumbers.Length ? s_SmallNumbers[value] : value.ToString(CultureInfo.InvariantCulture);
    }

    public static string SlotKey(int slot, string text)
    {
        return Number(slot) + text;
    }

    public static string SlotUsed(int slot)
    {
        return SlotUsedKey + Number(slot);
    }

    public static string CharacterKey(int slot, int index, string suffix)
    {
        return Number(slot) + CharacterText + Number(index) + suffix;
    }

    public static string EquipmentKey(int slot, int index, int position)
    {
        return CharacterKey(slot, index, EquipmentSuffix) + Number(position);
    }

    // Every key of one character slot index: name, fields, equipment, skills, defeated.
    public static List<string> CharacterKeys(int slot, int index)
    {
        return new List<string>(CharacterKeyTable(slot, index));
    }

    // The positions in a character key table: the name key, then the field keys in the order of
    // CharacterSuffixes, the equipment keys by position, the skills and the defeated key.
    public const int FirstFieldKey = 1;
    // CharacterSuffixes.Length.
    public const int CharacterFields = 8;
    public const int FirstEquipmentKey = FirstFieldKey + CharacterFields;
    public const int SkillsKey = FirstEquipmentKey + EquipmentPositions;
    public const int DefeatedKey = SkillsKey + 1;
    public const int CharacterKeyCount = DefeatedKey + 1;

    // The tables of the slots a slot screen offers and of the indices that are cleaned, each made
    // at its first use and kept (a save writes them all, every time); [slot * CharacterSlots + index].
    private static readonly string[][] s_CharacterKeyTables = new string[SlotCount * CharacterSlots][];

    // The keys of one character slot index, in the order of CharacterKeys; shared, not to be
    // changed.
    internal static string[] CharacterKeyTable(int slot, int index)
    {
        bool kept = slot >= 0 && slot < SlotCount && index >= 0 && index < CharacterSlots;
        string[] table = kept ? s_CharacterKeyTables[slot * CharacterSlots + index] : null;
        if (table != null)
            return table;
        table = new string[CharacterKeyCount];
        table[0] = CharacterKey(slot, index, "");
        for (int field = 0; field < CharacterSuffixes.Length; ++field)
            table[FirstFieldKey + field] = CharacterKey(slot, index, CharacterSuffixes[field]);
        for (int position = 0; position < EquipmentPositions; ++position)
            table[FirstEquipmentKey + position] = EquipmentKey(slot, index, position);
        table[SkillsKey] = CharacterKey(slot, index, SkillsSuffix);
        table[DefeatedKey] = CharacterKey(slot, index, DefeatedSuffix);
        if (kept)
            s_CharacterKeyTables[slot * CharacterSlots + index] = table;
        return table;
    }

    // The positions in a slot key table: the slot keys in the order of the slot texts above, then
    // the slot-used key.
    public const int CampaignSlotKey = 0;
    public const int StepsSlotKey = 1;
    public const int TierSlotKey = 2;
    public const int PlaceSlotKey = 3;
    public const int InventorySlotKey = 6;
    public const int ProgressLevelSlotKey = 7;
    public const int ProgressPointsSlotKey = 8;
    public const int CompletedQuestsSlotKey = 9;
    public const int QuestSlotKey = 10;
    public const int QuestStateSlotKey = 11;
    public const int QuestChatSlotKey = 12;
    public const int QuestSecondFlagSlotKey = 13;
    public const int QuestTargetSlotKey = 14;
    public const int QuestProgressSlotKey = 15;
    public const int SlotUsedSlotKey = 17;
    public const int SlotKeyCount = SlotUsedSlotKey + 1;

    private static readonly string[][] s_SlotKeyTables = new string[SlotCount][];

    // The slot keys and the slot-used key of one slot, by the positions above, made at the first use
    // of a slot a slot screen offers and kept; shared, not to be changed.
    internal static string[] SlotKeyTable(int slot)
    {
        bool kept = slot >= 0 && slot < SlotCount;
        string[] table = kept ? s_SlotKeyTables[slot] : null;
        if (table != null)
            return table;
        table = new string[SlotKeyCount];
        for (int i = 0; i < s_SlotTexts.Length; ++i)
            table[i] = SlotKey(slot, s_SlotTexts[i]);
        table[SlotUsedSlotKey] = SlotUsed(slot);
        if (kept)
            s_SlotKeyTables[slot] = table;
        return table;
    }

    // The fixed global keys: the hub's, the saver's and the achievement reporter's.
    public static List<string> GlobalKeys()
    {
        return new List<string>
        {
            LaunchKey, LanguageKey, SavedGameKey, LastSlotKey, MoneyKey, GoodiesKey, EverCompletedKey,
            AchievementReporter.ProgressKey, AchievementReporter.ReportedKey,
        };
    }

    // The keys of one save slot: the slot keys, the slot-used key and every character key.
    public static List<string> SlotKeys(int slot)
    {
        var keys = new List<string>();
        foreach (string text in s_SlotTexts)
            keys.Add(SlotKey(slot, text));
        keys.Add(SlotUsed(slot));
        for (int index = 0; index < CharacterSlots; ++index)
            keys.AddRange(CharacterKeys(slot, index));
        return keys;
    }
}
