using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The managed halves of the saver's benchmark: a full save (flags, money, inventory, counter,
    // every hero, quests, goodies) of four heroes with four items and four skills each and 100
    // inventory keys, against the same pairs written with SaveLocation.SetString.
    public static class ServiceBenchmarks
    {
        private static SaveLocation s_Store;
        private static readonly List<string> s_Keys = new List<string>();
        private static readonly List<string> s_Values = new List<string>();

        public static string PrepareSave()
        {
            s_Keys.Clear();
            s_Values.Clear();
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

        public static int PlainPairs()
        {
            for (int i = 0; i < s_Keys.Count; ++i)
                s_Store.SetString(s_Keys[i], s_Values[i]);
            return s_Keys.Count;
        }
    }
}
