// Stand-in for the game saver (game services and managers), grown in place by that subsystem: the
// party's save under the character keys of GameSaverKeys, into the save store when one is awake.
// The inventory save is counted only.
using System.Collections.Generic;
using System.Globalization;
using System.Text;

public static class GameSaver
{
    public static int saveSlot;
    public static int characterSaves;
    public static int inventorySaves;

    public const string DeadMarker = "1";
    public const char ModifierSeparator = ',';
    public const char SkillSeparator = ';';
    public const char RankSeparator = ':';

    public static void ResetForTests()
    {
        saveSlot = 0;
        characterSaves = 0;
        inventorySaves = 0;
    }

    public static void SaveInventory()
    {
        ++inventorySaves;
    }

    public static void SaveCharacter()
    {
        ++characterSaves;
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
        store.SetString(GameSaverKeys.CharacterKey(saveSlot, index, ""), member.name);
        store.SetString(GameSaverKeys.CharacterKey(saveSlot, index, GameSaverKeys.ClassSuffix),
                        member.characterClass != null ? member.characterClass.name : "");
        store.SetString(GameSaverKeys.CharacterKey(saveSlot, index, GameSaverKeys.LevelSuffix), Number(member.level));
        store.SetString(GameSaverKeys.CharacterKey(saveSlot, index, GameSaverKeys.HealthSuffix), Number(member.health));
        store.SetString(GameSaverKeys.CharacterKey(saveSlot, index, GameSaverKeys.EnergySuffix), Number(member.energy));
        store.SetString(GameSaverKeys.CharacterKey(saveSlot, index, GameSaverKeys.ExperienceSuffix), Number(member.displayedExperience));
        store.SetString(GameSaverKeys.CharacterKey(saveSlot, index, GameSaverKeys.ListIndexBSuffix), Number(member.classItemIndexB));
        store.SetString(GameSaverKeys.CharacterKey(saveSlot, index, GameSaverKeys.ListIndexASuffix), Number(member.classItemIndexA));
        store.SetString(GameSaverKeys.CharacterKey(saveSlot, index, GameSaverKeys.PointsSuffix), Number(member.unspentPoints));
        for (int position = 0; position < GameSaverKeys.EquipmentPositions; ++position)
        {
            string key = GameSaverKeys.EquipmentKey(saveSlot, index, position);
            Item item = member.equipment != null && position < member.equipment.Length ? member.equipment[position] : null;
            if (item == null)
            {
                store.DeleteKey(key);
                continue;
            }
            var text = new StringBuilder(item.name);
            if (item.prefix != null)
                text.Append(ModifierSeparator).Append(item.prefix.name);
            if (item.suffix != null)
                text.Append(ModifierSeparator).Append(item.suffix.name);
            store.SetString(key, text.ToString());
        }
        var skills = new StringBuilder();
        foreach (Skill skill in member.skills)
        {
            if (skill == null)
                continue;
            if (skills.Length > 0)
                skills.Append(SkillSeparator);
            skills.Append(skill.name).Append(RankSeparator).Append(Number(skill.level));
        }
        store.SetString(GameSaverKeys.CharacterKey(saveSlot, index, GameSaverKeys.SkillsSuffix), skills.ToString());
        string deadKey = GameSaverKeys.CharacterKey(saveSlot, index, GameSaverKeys.DefeatedSuffix);
        if (member.dead)
            store.SetString(deadKey, DeadMarker);
        else
            store.DeleteKey(deadKey);
    }
}
