// Stand-in for the game saver's key table (game services and managers): the saver builds every key
// it writes from it. The save store's conversion of the previous storage format reads the same
// table, so both name the same keys.
using System.Collections.Generic;
using System.Globalization;

public static class GameSaverKeys
{
    public const int SlotCount = 3;
    public const int PartyPositions = 5;
    public const int EquipmentPositions = 4;
    public const int PlaceStepCount = 4;

    // Global keys: the fixed text alone.
    public const string SavedGameKey = "savedGame";
    public const string LastSlotKey = "lastSlot";
    public const string MoneyKey = "money";
    public const string GoodiesKey = "goodies";
    public const string EverCompletedKey = "everCompleted";
    public const string UnlockedPlacesKey = "unlockedPlaces";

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
    public const string QuestSecondFlagKey = "questSecondFlag";
    public const string QuestTargetKey = "questTarget";
    public const string QuestProgressKey = "questProgress";
    public const string CampaignRunningKey = "campaignRunning";
    public const string SlotUnlockedPlacesKey = "slotUnlockedPlaces";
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

    // Per-place keys: slot, PlacePrefix, the place's display name, PlaceStepSuffix, step number.
    public const string PlacePrefix = "placeOf";
    public const string PlaceStepSuffix = "step";

    private static readonly string[] s_SlotTexts =
    {
        CampaignKey, StepsKey, TierKey, PlaceKey, VisitedPlacesKey, PlayTimeKey, InventoryKey,
        ProgressLevelKey, ProgressPointsKey, CompletedQuestsKey, QuestKey, QuestStateKey, QuestChatKey,
        QuestSecondFlagKey, QuestTargetKey, QuestProgressKey, CampaignRunningKey, SlotUnlockedPlacesKey,
    };

    private static readonly string[] s_CharacterSuffixes =
    {
        ClassSuffix, LevelSuffix, HealthSuffix, EnergySuffix, ExperienceSuffix, ListIndexASuffix,
        ListIndexBSuffix, PointsSuffix, SkillsSuffix, DefeatedSuffix,
    };

    // Keys the hub writes when heroes and classes join the party (the recruitment achievements test
    // their presence), and the game-wide counters.
    private static readonly string[] s_OtherGlobalKeys =
    {
        "recruitedKnight", "recruitedArcher", "recruitedMage", "recruitedPriest", "recruitedThief",
        "recruitedMonk", "recruitedBard", "recruitedDruid", "recruitedRanger", "recruitedPaladin",
        "recruitedWarlock", "recruitedSage",
        "classFighter", "classScout", "classCaster", "classHealer", "classRogue", "classMystic",
        "firstLaunch", "tutorialDone", "lastPlayTime", "goodieTime", "bestScore", "totalSteps",
        "totalBattles", "totalWins", "totalFlees", "totalDeaths", "itemsFound", "questsDone",
        "ratingAsked",
    };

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

    public static string PlaceStepKey(int slot, string placeDisplayName, int step)
    {
        return Number(slot) + PlacePrefix + placeDisplayName + PlaceStepSuffix + Number(step);
    }

    // The fixed global keys, achievement progress included.
    public static List<string> GlobalKeys()
    {
        var keys = new List<string>
        {
            SavedGameKey, LastSlotKey, MoneyKey, GoodiesKey, EverCompletedKey, UnlockedPlacesKey,
            AchievementReporter.ProgressKey, AchievementReporter.ReportedKey,
        };
        keys.AddRange(s_OtherGlobalKeys);
        return keys;
    }

    // The keys of one save slot without the per-place ones: the slot keys, the slot-used key, and
    // for each party position the name key followed by its field keys.
    public static List<string> SlotKeys(int slot)
    {
        var keys = new List<string>();
        foreach (string text in s_SlotTexts)
            keys.Add(SlotKey(slot, text));
        keys.Add(SlotUsed(slot));
        for (int position = 0; position < PartyPositions; ++position)
        {
            keys.Add(CharacterKey(slot, position, ""));
            foreach (string suffix in s_CharacterSuffixes)
                keys.Add(CharacterKey(slot, position, suffix));
            for (int equipment = 0; equipment < EquipmentPositions; ++equipment)
                keys.Add(EquipmentKey(slot, position, equipment));
        }
        return keys;
    }

    private static string Number(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }
}
