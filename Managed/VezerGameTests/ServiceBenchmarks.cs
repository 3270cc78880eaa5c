using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The managed halves of the saver's benchmark: a full save (flags, money, inventory, counter,
    // every hero, quests, goodies) of four heroes with four items and four skills each and 100
    // inventory keys, against the same pairs written with SaveLocation.SetString. The floor between
    // them: the same pairs, each list and entry text built from its plain parts (the names, numbers
    // and labels between its separators, given ready-made) with one StringBuilder, then written
    // with SetString; it is what a save costs that reads no model and checks no name.
    public static class ServiceBenchmarks
    {
        private static SaveLocation s_Store;
        private static readonly List<string> s_Keys = new List<string>();
        private static readonly List<string> s_Values = new List<string>();
        // For each pair, the parts of its value between separators, and the separators; null for a
        // value of one part.
        private static readonly List<string[]> s_Parts = new List<string[]>();
        private static readonly List<char[]> s_Separators = new List<char[]>();
        private static readonly System.Text.StringBuilder s_Text = new System.Text.StringBuilder(256);

        public static string PrepareSave()
        {
            s_Keys.Clear();
            s_Values.Clear();
            s_Parts.Clear();
            s_Separators.Clear();
            s_Store = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder());
            GameHub hub = NeighbourFakes.NewHub();
            CharacterClass fighter = CharacterSupport.NewClass(0);
            for (int slot = 0; slot < 4; ++slot)
            {
                Character hero = CharacterSupport.New<Character>("Hero" + slot);
                hero.characterClass = fighter;
                hero.slot = slot;
                hero.level = 10 + slot;
                for (int i = 0; i < 4; ++i)
                {
                    Item item = CharacterSupport.New<Item>("Blade" + i);
                    item.level = 5 + i;
                    item.suffix = CharacterSupport.New<ItemModifier>("OfFire");
                    hero.equipment[i] = item;
                    Skill skill = CharacterSupport.New<Skill>("Skill" + i);
                    skill.level = i;
                    hero.skills.Add(skill);
                }
                hub.party[slot] = hero;
            }
            // Past the twenty-key rule: the dictionary is filled directly.
            for (int i = 0; i < 100; ++i)
                hub.inventory[CharacterSupport.New<Item>("Thing" + i)] = 1 + i % 3;
            hub.completedQuests.AddRange(new[] { "Q1", "Q2", "Q3" });
            FullSave();
            foreach (KeyValuePair<string, string> pair in s_Store.values)
            {
                s_Keys.Add(s_Store.Unscramble(pair.Key));
                s_Values.Add(s_Store.Unscramble(pair.Value));
                SplitParts(s_Values[s_Values.Count - 1]);
            }
            return s_Keys.Count > 60 ? "" : "the save wrote only " + s_Keys.Count + " pairs";
        }

        public static int FullSave()
        {
            GameSaver.SaveFlags();
            GameSaver.SaveMoney();
            GameSaver.SaveInventory();
            GameSaver.SaveCounter();
            GameSaver.SaveCharacter();
            GameSaver.SaveCompletedQuests();
            GameSaver.SaveActiveQuest();
            GameSaver.SaveGoodies();
            return s_Store.values.Count;
        }

        private static void SplitParts(string value)
        {
            var parts = new List<string>();
            var separators = new List<char>();
            int start = 0;
            for (int i = 0; i < value.Length; ++i)
                if (value[i] == GameSaverKeys.ListSeparator || value[i] == GameSaverKeys.RecordSeparator || value[i] == GameSaverKeys.GoodieSeparator)
                {
                    parts.Add(value.Substring(start, i - start));
                    separators.Add(value[i]);
                    start = i + 1;
                }
            parts.Add(value.Substring(start));
            s_Parts.Add(separators.Count > 0 ? parts.ToArray() : null);
            s_Separators.Add(separators.Count > 0 ? separators.ToArray() : null);
        }

        public static int PlainTextsAndPairs()
        {
            for (int i = 0; i < s_Keys.Count; ++i)
            {
                string[] parts = s_Parts[i];
                if (parts == null)
                {
                    s_Store.SetString(s_Keys[i], s_Values[i]);
                    continue;
                }
                char[] separators = s_Separators[i];
                s_Text.Length = 0;
                for (int part = 0; part < separators.Length; ++part)
                    s_Text.Append(parts[part]).Append(separators[part]);
                s_Text.Append(parts[separators.Length]);
                s_Store.SetString(s_Keys[i], s_Text.ToString());
            }
            return s_Keys.Count;
        }

        public static int PlainPairs()
        {
            for (int i = 0; i < s_Keys.Count; ++i)
                s_Store.SetString(s_Keys[i], s_Values[i]);
            return s_Keys.Count;
        }
    }
}
