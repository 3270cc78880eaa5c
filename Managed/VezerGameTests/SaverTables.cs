using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // A party member saved under the character keys and loaded back into a fresh character.
    public static class SaverTables
    {
        public static string MemberRoundTrip()
        {
            var m = new Mismatches();
            SaveLocation store = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder());
            GameSaver.saveSlot = 1;
            CharacterClass characterClass = CharacterSupport.NewClass(2);
            Character hero = CharacterSupport.NewCharacter("Knight", characterClass, 4, true);
            hero.slot = 3;
            characterClass.defaultItemsB.Add(CharacterSupport.New<Item>("SpareB"));
            hero.classItemIndexB = 1;
            hero.health = 17;
            hero.energy = 5;
            hero.displayedExperience = 42;
            hero.unspentPoints = 2;
            hero.dead = true;
            Item sword = CharacterSupport.New<Item>("Sword");
            ItemModifier sharp = CharacterSupport.New<ItemModifier>("Sharp");
            ItemModifier ofFire = CharacterSupport.New<ItemModifier>("OfFire");
            sword.prefixChoices.Add(sharp);
            sword.suffixChoices.Add(ofFire);
            Item worn = sword.CreateRandom(5, null, "OfFire");
            hero.equipment[2] = worn;
            Item plain = sword.CreateRandom(3, "Sharp", null);
            plain.prefix = null;
            hero.equipment[0] = plain;
            Skill slash = CharacterSupport.New<Skill>("Slash");
            slash.level = 6;
            hero.skills.Add(slash);
            hero.skills.Add(CharacterSupport.New<Skill>("Parry"));
            GameHub.instance.partyTable[3] = hero;
            GameSaver.SaveCharacter();

            m.Expect("equipment entry", "Sword:5:pre::suf:OfFire", store.GetString(GameSaverKeys.EquipmentKey(1, 3, 2)));
            m.Expect("empty positions have no key", false, store.HasKey(GameSaverKeys.EquipmentKey(1, 3, 1)));
            m.Expect("skill list", "Slash:6|Parry:0", store.GetString(GameSaverKeys.CharacterKey(1, 3, GameSaverKeys.SkillsSuffix)));
            m.Expect("list index A holds the second list's index", "1 0",
                     store.GetString(GameSaverKeys.CharacterKey(1, 3, GameSaverKeys.ListIndexASuffix)) + " " + store.GetString(GameSaverKeys.CharacterKey(1, 3, GameSaverKeys.ListIndexBSuffix)));

            Character loaded = CharacterSupport.NewCharacter("Knight", characterClass, 1, true);
            Skill loadedSlash = CharacterSupport.New<Skill>("Slash");
            loaded.skills.Add(loadedSlash);
            var classes = new List<CharacterClass> { CharacterSupport.NewClass(0), characterClass };
            m.Expect("loaded", true, GameSaver.LoadCharacter(loaded, 3, classes, new List<Item> { sword }));
            m.Expect("fields", "Class2 4 17 5 42 True 0 1 2 3",
                     loaded.characterClass.name + " " + loaded.level + " " + loaded.health + " " + loaded.energy + " " + loaded.experience + " " + loaded.dead + " " +
                     loaded.classItemIndexA + " " + loaded.classItemIndexB + " " + loaded.unspentPoints + " " + loaded.slot);
            m.Expect("the worn items", true, loaded.equipment[2] == worn && loaded.equipment[0] == plain && loaded.equipment[1] == null);
            m.Expect("a variant, not the template", false, ReferenceEquals(loaded.equipment[2], sword));
            m.Expect("skill rank", 6, loadedSlash.level);

            hero.dead = false;
            hero.equipment[2] = null;
            GameSaver.SaveCharacter();
            m.Expect("alive and emptied: keys deleted", "False False",
                     store.HasKey(GameSaverKeys.CharacterKey(1, 3, GameSaverKeys.DefeatedSuffix)) + " " + store.HasKey(GameSaverKeys.EquipmentKey(1, 3, 2)));
            m.Expect("nothing saved at another index", false, GameSaver.LoadCharacter(loaded, 4, classes, new List<Item>()));

            store.SetString(GameSaverKeys.EquipmentKey(1, 3, 1), "Nothing:1:pre::suf:");
            store.SetString(GameSaverKeys.CharacterKey(1, 3, GameSaverKeys.LevelSuffix), "x");
            using (var logs = new LogCapture())
            {
                m.Expect("bad data still loads", true, GameSaver.LoadCharacter(loaded, 3, classes, new List<Item> { sword }));
                m.Expect("unknown item left out", true, loaded.equipment[1] == null);
                m.Expect("bad number gives 0", 0, loaded.level);
                m.Expect("both logged", "1 1", logs.Count("log", "no item") + " " + logs.Count("log", "holds no number"));
            }
            CharacterSupport.CleanUp();
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }
    }
}
