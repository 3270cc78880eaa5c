using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // The effective level, the experience climb frame by frame, the level-up's effects and the
    // shown pools following their values.
    public static class CharacterLevelTables
    {
        public static string EffectiveLevel()
        {
            var m = new Mismatches();
            CharacterClass characterClass = CharacterSupport.NewClass(0);
            for (int slot = 0; slot < 2; ++slot)
                GameHub.instance.party[slot] = CharacterSupport.NewCharacter("Hero" + slot, characterClass, slot == 0 ? 6 : 9, true);
            // Level, party member, party level flag, hub progress, expected.
            object[][] table =
            {
                new object[] { -2, false, true, 0, 5 },
                new object[] { -2, false, false, 2, 58 },
                new object[] { 3, false, false, 0, 3 },
                new object[] { 4, true, true, 2, 4 },
                new object[] { 4, true, false, 2, 4 },
            };
            foreach (object[] row in table)
            {
                Character character = CharacterSupport.NewCharacter("Fighter", characterClass, (int)row[0], (bool)row[1]);
                character.usePartyLevel = (bool)row[2];
                GameHub.instance.progressTier = (int)row[3];
                m.Expect("level " + row[0] + (character.isPartyMember ? " member" : "") + (character.usePartyLevel ? " party level" : " progress " + row[3]),
                         (int)row[4], character.GetLevel());
            }
            GameHub.instance.party.Clear();
            Character alone = CharacterSupport.NewCharacter("Alone", characterClass, 2, false);
            alone.usePartyLevel = true;
            m.Expect("an empty party has level 1", 3, alone.GetLevel());
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        private static string Frames(Character character, int count, System.Func<Character, int> shown)
        {
            var values = new List<string>();
            for (int i = 0; i < count; ++i)
            {
                character.Update();
                values.Add(shown(character).ToString(CultureInfo.InvariantCulture));
            }
            return string.Join(" ", values.ToArray());
        }

        public static string ExperienceClimbsAndLevelsUpOnceAThreshold()
        {
            var m = new Mismatches();
            PanelController.instance.menuAvailable = false;
            m.Expect("thresholds", "60 150 780", Character.ExperienceForNextLevel(1) + " " + Character.ExperienceForNextLevel(2) + " " + Character.ExperienceForNextLevel(5));
            SaveLocation store = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder());
            CharacterClass characterClass = CharacterSupport.NewClass(1);
            Character hero = CharacterSupport.NewCharacter("Hero", characterClass, 1, true);
            hero.slot = 2;
            GameHub.instance.party[2] = hero;
            hero.AddExperience(200);
            m.Expect("gain without a bonus", 200, hero.experience);
            m.Expect("first frames", "10 19 28 36 44 51 58 0", Frames(hero, 8, c => c.displayedExperience));
            m.Expect("levelled up: the new level", 2, hero.level);
            m.Expect("levelled up: what remains", 140, hero.experience);
            m.Expect("levelled up: the bar refills from", 0, hero.displayedExperience);
            m.Expect("flag and point", "True 1", hero.levelledUp + " " + hero.unspentPoints);
            m.Expect("pools full", "11 8", hero.health + " " + hero.energy);
            m.Expect("saved level", "2", store.GetString(GameSaverKeys.CharacterKey(0, 2, GameSaverKeys.LevelSuffix)));
            m.Expect("saved name and class", "Hero Class1", store.GetString(GameSaverKeys.CharacterKey(0, 2, "")) + " " + store.GetString(GameSaverKeys.CharacterKey(0, 2, GameSaverKeys.ClassSuffix)));
            m.Expect("score", "levels 2", string.Join("|", NeighbourFakes.Scores().lines.ToArray()));
            m.Expect("analytics", "levelUp 2", string.Join("|", NeighbourFakes.Events().ToArray()));
            m.ExpectTrue("at most one chat line for the hero's slot", NeighbourFakes.ChatLines().Count == 0 || (NeighbourFakes.ChatLines().Count == 1 && NeighbourFakes.ChatLines()[0] == "line 8 @2"));
            m.Expect("the menu not available, no effect", 0, hero.transform.childCount);
            for (int frame = 0; frame < 200 && hero.displayedExperience != hero.experience; ++frame)
                hero.Update();
            m.Expect("climbs to 140 without a further level-up", 140, hero.displayedExperience);
            m.Expect("still level 2", 2, hero.level);

            // Shown 79 against 80: the last step is +1, never stalled.
            hero.experience = 80;
            hero.displayedExperience = 79;
            m.Expect("a gap below the divisor still moves", "80 80", Frames(hero, 2, c => c.displayedExperience));

            // A large gain: one level-up per crossing of the shown value, the bar refilling between.
            Character big = CharacterSupport.NewCharacter("Big", characterClass, 1, true);
            big.slot = 3;
            GameHub.instance.party[3] = big;
            big.AddExperience(1000);
            var levels = new List<int>();
            for (int frame = 0; frame < 400 && big.displayedExperience != big.experience; ++frame)
            {
                int before = big.level;
                big.Update();
                if (big.level != before)
                    levels.Add(big.level - before);
            }
            m.Expect("1000 crosses 60, 150 and 300: level 4 with 490 left", "4 490", big.level + " " + big.experience);
            m.Expect("one level per frame of crossing", "1 1 1", string.Join(" ", levels.ConvertAll(n => n.ToString()).ToArray()));

            // The experience bonus of the sources is added, rounded (halves to even).
            Character learner = CharacterSupport.NewCharacter("Learner", characterClass, 1, true);
            learner.innateSkill.experienceBase = 0.25f;
            learner.AddExperience(10);
            m.Expect("10 with a bonus of 0.25 (2.5 to even)", 12, learner.experience);
            CharacterSupport.CleanUp();
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }

        // The level-up effect shows while the menu is available; levels 5, 15 and 30 advance their
        // achievements, and at 30 the party members at 30 count.
        public static string LevelUpEffectsAndAchievements()
        {
            var m = new Mismatches();
            PanelController.instance.menuAvailable = false;
            var holder = new GameObject("Reporter");
            AchievementReporter reporter = holder.AddComponent<AchievementReporter>();
            reporter.ids = new List<string> { GameConstants.LevelAchievement5, GameConstants.LevelAchievement15, GameConstants.LevelAchievement30,
                                              GameConstants.PartyLevelAchievement3, GameConstants.PartyLevelAchievement5 };
            reporter.progress = new List<int> { 0, 0, 0, 0, 0 };
            reporter.targets = new List<int> { 9, 9, 9, 9, 9 };
            reporter.reported = new List<bool> { false, false, false, false, false };
            reporter.SetUp();
            CharacterClass characterClass = CharacterSupport.NewClass(2);
            for (int slot = 0; slot < 3; ++slot)
                GameHub.instance.party[slot] = CharacterSupport.NewCharacter("Hero" + slot, characterClass, 30, true);
            Character hero = GameHub.instance.party[0];
            // Level before, expected progress of the five achievements after one level-up.
            object[][] table =
            {
                new object[] { 3, "0 0 0 0 0" },
                new object[] { 4, "1 0 0 0 0" },
                new object[] { 14, "1 1 0 0 0" },
                new object[] { 29, "1 1 1 1 0" },
                new object[] { 30, "1 1 1 1 0" },
            };
            foreach (object[] row in table)
            {
                hero.level = (int)row[0];
                hero.LevelUp();
                m.Expect("level-up from " + row[0], (string)row[1], string.Join(" ", reporter.progress.ConvertAll(n => n.ToString()).ToArray()));
            }
            m.Expect("scores", "levels 4|levels 5|levels 15|levels 30|levels 31", string.Join("|", NeighbourFakes.Scores().lines.ToArray()));

            PanelController.instance.menuAvailable = true;
            hero.level = 1;
            hero.LevelUp();
            m.Expect("with the menu available the effect is spawned", 1, hero.GetComponentsInChildren<MarkerBehaviour>(true).Length);
            Transform effect = hero.transform.GetChild(0);
            m.Expect("the effect keeps its timed removal", true, effect.GetComponent<TimedRemoval>() != null);
            Object.DestroyImmediate(holder);
            NeighbourFakes.ResetAchievements();
            CharacterSupport.CleanUp();
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }

        public static string ShownPoolsFollowAndDeathStartsAtOne()
        {
            var m = new Mismatches();
            var notice = CharacterSupport.New<DeathNoticeCounter>(GameConstants.DeathNoticeObject);
            NeighbourFakes.Register(GameConstants.DeathNoticeObject, notice.gameObject);
            DeathNoticeCounter.count = 0;
            Character enemy = CharacterSupport.NewCharacter("Enemy", CharacterSupport.NewClass(0), 1, false);
            enemy.displayedHealth = 100;
            enemy.health = 0;
            var shown = new List<int>();
            while (enemy.displayedHealth > 1 && shown.Count < 200)
            {
                enemy.Update();
                shown.Add(enemy.displayedHealth);
            }
            m.Expect("first steps", "96 93 90 87", string.Join(" ", shown.GetRange(0, 4).ConvertAll(n => n.ToString()).ToArray()));
            m.Expect("reaches 1", 1, enemy.displayedHealth);
            m.Expect("not yet dead at 1", false, enemy.dead);
            enemy.Update();
            m.Expect("death starts in the frame that begins at 1", true, enemy.dead);
            m.Expect("the bar then shows 0", 0, enemy.displayedHealth);
            m.Expect("the death notice", 1, DeathNoticeCounter.count);
            enemy.Update();
            m.Expect("death starts once", 1, DeathNoticeCounter.count);

            enemy.energy = 60;
            m.Expect("energy rises by a 25th, at least 1", "2 4 6", Frames(enemy, 3, c => c.displayedEnergy));
            CharacterSupport.CleanUp();
            return m.ToString();
        }
    }
}
