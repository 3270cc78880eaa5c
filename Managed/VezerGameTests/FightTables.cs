using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // The settlement's rolls as a table sets them: fractions for the float rolls, integers for the
    // treasure amounts; 0.99 and the low end once they run out.
    public sealed class ScriptedRolls : System.Random
    {
        private readonly Queue<double> m_Fractions;
        private readonly Queue<int> m_Integers;

        public ScriptedRolls(double[] fractions, int[] integers)
        {
            m_Fractions = new Queue<double>(fractions);
            m_Integers = new Queue<int>(integers);
        }

        public override double NextDouble()
        {
            return m_Fractions.Count > 0 ? m_Fractions.Dequeue() : 0.99;
        }

        public override int Next(int minValue, int maxValue)
        {
            return m_Integers.Count > 0 ? m_Integers.Dequeue() : minValue;
        }
    }

    // The fight controller: the reward formulas, the opponent row and its limits, the turn search,
    // and whole fights over frames (scripted fighters end them on their first action) settled into
    // the results window, the money, the achievements and the chat.
    public static class FightTables
    {
        private static string Lines(LineRecorder recorder)
        {
            return string.Join("|", recorder.lines.ToArray());
        }

        private static string Reward(int level, int partyLevel, bool elite, int treasure)
        {
            FightController.Reward reward = FightController.OpponentReward(level, partyLevel, elite, treasure);
            return reward.experience.ToString("R", CultureInfo.InvariantCulture) + " " + reward.money.ToString("R", CultureInfo.InvariantCulture);
        }

        public static string Formulas()
        {
            var m = new Mismatches();
            // opponent level, party level, elite, treasure -> experience and money
            object[][] rewards = {
                new object[] { 5, 7, false, 0, "210 3" },     // two levels below: no gap
                new object[] { 5, 8, false, 0, "189 2" },     // gap 1 (0.6 rounded): 10 % less, one coin less
                new object[] { 5, 9, false, 0, "189 2" },     // gap 1 (1.2 rounded)
                new object[] { 5, 10, false, 0, "168 1" },    // gap 2 (1.8 rounded)
                new object[] { 3, 50, false, 0, "1 0" },      // far below the party: at least 1, never below 0
                new object[] { 9, 1, false, 0, "390 5" },     // above the party: no gap either
                new object[] { 5, 7, true, 0, "420 6" },      // an elite doubles both
                new object[] { 5, 7, true, 4, "420 10" },     // and adds its own treasure to its money
                new object[] { 1, 1, false, 0, "30 1" },
            };
            foreach (object[] row in rewards)
                m.Expect("reward of level " + row[0] + " for party level " + row[1] + (true.Equals(row[2]) ? " (elite, treasure " + row[3] + ")" : ""),
                         (string)row[4], Reward((int)row[0], (int)row[1], (bool)row[2], (int)row[3]));
            m.Expect("the gap of a party 2 above is 0, of 3 above 1", "0 1", FightController.LevelGap(5, 7) + " " + FightController.LevelGap(5, 8));
            m.Expect("one, four and seven opponents raise the totals by 0, 30 and 60 %", "1 1.3 1.6",
                     FightController.CountFactor(1).ToString("0.######", CultureInfo.InvariantCulture) + " " +
                     FightController.CountFactor(4).ToString("0.######", CultureInfo.InvariantCulture) + " " +
                     FightController.CountFactor(7).ToString("0.######", CultureInfo.InvariantCulture));
            // roll, opponents, bonus, boss -> equipment, consumable
            object[][] drops = {
                new object[] { 0.19f, 2, 0f, false, "True True" },
                new object[] { 0.2f, 2, 0f, false, "False True" },
                new object[] { 0.39f, 2, 0f, false, "False True" },
                new object[] { 0.4f, 2, 0f, false, "False False" },
                new object[] { 0.95f, 2, 0f, true, "True False" },    // a boss fight always drops equipment
                new object[] { 0.29f, 1, 0.2f, false, "True True" },  // the goodie bonus adds to both chances
                new object[] { 0.35f, 1, 0.2f, false, "False True" },
                new object[] { 0.99f, 7, 0f, false, "False True" },
            };
            foreach (object[] row in drops)
            {
                float roll = (float)row[0], bonus = (float)row[2];
                int count = (int)row[1];
                m.Expect("drops of roll " + roll + " among " + count + (bonus > 0f ? " with bonus " + bonus : "") + (true.Equals(row[3]) ? " in a boss fight" : ""),
                         (string)row[4], FightController.DropsEquipment(roll, count, bonus, (bool)row[3]) + " " + FightController.DropsConsumable(roll, count, bonus));
            }
            return m.ToString();
        }

        private static Character Template(string name, int level)
        {
            ScriptedFighter template = CharacterSupport.New<ScriptedFighter>(name);
            template.characterClass = CharacterSupport.NewClass(0);
            template.level = level;
            template.health = 100;
            template.spritePrefix = name.ToLowerInvariant();
            template.gameObject.AddComponent<UISprite>();
            template.gameObject.SetActive(false);
            return template;
        }

        private static Goodie SevenGoodie(bool active)
        {
            Goodie goodie = CharacterSupport.New<Goodie>("Seven");
            goodie.active = active;
            goodie.partyFlag = true;
            return goodie;
        }

        public static string OpponentsAndTurns()
        {
            var m = new Mismatches();
            NeighbourFakes.Reset();
            GameHub hub = GameHub.instance;
            FightController fights = FightController.instance;
            GameObject row = CharacterSupport.NewObject("Row");
            for (int slot = 0; slot < GameUtil.OpponentSlots; ++slot)
            {
                MarkerBehaviour marker = CharacterSupport.New<MarkerBehaviour>("Marker" + slot);
                marker.transform.parent = row.transform;
                marker.transform.localPosition = new Vector3(10f * slot, 200f, 0f);
                marker.enabled = false;
                marker.gameObject.SetActive(false);
                hub.opponentSlotMarkers.Add(marker);
            }
            Character wolf = Template("Wolf", 2);
            m.Expect("no template, nothing added", null, fights.AddOpponentAtFreeSlot(null));
            for (int i = 0; i < 5; ++i)
                fights.AddOpponentAtFreeSlot(wolf);
            Character first = hub.opponents[0];
            m.Expect("the copy keeps the name, takes slot 0, sits 96 below its marker under the row", "Wolf 0 Row (0.0, 104.0, -2.0) (3.0, 3.0, 3.0) False",
                     first.name + " " + first.slot + " " + first.transform.parent.name + " " + first.transform.localPosition + " " + first.transform.localScale + " " + first.dead);
            m.Expect("its sprite is the base name's idle frame", "wolf" + GameConstants.IdleSpriteSuffix, first.GetComponent<UISprite>().spriteName);
            m.Expect("its marker is shown and enabled", "True True", hub.opponentSlotMarkers[0].gameObject.activeSelf + " " + ((Behaviour)hub.opponentSlotMarkers[0]).enabled);
            m.Expect("without the goodie a sixth is refused", "5 null", hub.opponents.Count + " " + (fights.AddOpponentAtFreeSlot(wolf) == null ? "null" : "added"));
            hub.goodies = new List<Goodie> { SevenGoodie(false) };
            m.Expect("an inactive goodie lets nobody more in", 5, hub.opponents.Count + (fights.AddOpponentAtFreeSlot(wolf) == null ? 0 : 1));
            hub.goodies.Add(SevenGoodie(true));
            fights.AddOpponentAtFreeSlot(wolf);
            fights.AddOpponentAtFreeSlot(wolf);
            m.Expect("with an active one seven, and an eighth is refused", "7 null", hub.opponents.Count + " " + (fights.AddOpponentAtFreeSlot(wolf) == null ? "null" : "added"));
            fights.ClearOpponents();
            m.Expect("cleared: no opponents, the markers disabled", "0 False", hub.opponents.Count + " " + ((Behaviour)hub.opponentSlotMarkers[3]).enabled);
            fights.AddOpponent(wolf, 4);
            m.Expect("a taken slot is refused", "1 null", hub.opponents.Count + " " + (fights.AddOpponent(wolf, 4) == null ? "null" : "added"));
            m.Expect("a slot outside the row is refused", "null null", (fights.AddOpponent(wolf, 7) == null ? "null" : "added") + " " + (fights.AddOpponent(wolf, -1) == null ? "null" : "added"));

            // The turn search: defeated fighters are passed over, the order wraps, and a cycle without
            // anyone standing ends at -1.
            Character a = Template("A", 1), b = Template("B", 1), c = Template("C", 1);
            fights.turnOrder = new List<Character> { a, b, c };
            b.dead = true;
            fights.turnIndex = -1;
            var seen = new List<string>();
            for (int i = 0; i < 4; ++i)
                seen.Add(fights.NextTurn().ToString(CultureInfo.InvariantCulture));
            m.Expect("turns pass over the defeated and wrap", "0 2 0 2", string.Join(" ", seen.ToArray()));
            a.dead = c.dead = true;
            m.Expect("nobody standing: -1 after one cycle", "-1 -1", fights.NextTurn() + " " + fights.turnIndex);
            fights.turnOrder = new List<Character>();
            m.Expect("an empty order: -1", -1, fights.NextTurn());

            // A summoning skill brings the fighter under its caster's key into the row.
            fights.ClearOpponents();
            ContentRegistry registry = CharacterSupport.New<ContentRegistry>("Registry");
            registry.characterTemplates.Add(Template("Imp", 1));
            registry.Awake();
            MonsterCharacter caster = CharacterSupport.New<MonsterCharacter>("Witch");
            caster.fighterKey = "Imp";
            Skill summon = CharacterSupport.New<Skill>("Summon");
            summon.summons = true;
            summon.owner = caster;
            using (new LogCapture())
                summon.Cast().MoveNext();
            m.Expect("the summoned fighter takes the first free slot", "1 Imp", hub.opponents.Count + " " + (hub.opponents.ContainsKey(0) ? hub.opponents[0].name : "none"));
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // --- Whole fights ---

        private static readonly string[] s_Achievements =
        {
            ServiceTexts.SevenOpponentsAchievement, ServiceTexts.EliteTreasureAchievement, ServiceTexts.NamedOpponentAchievement,
            ServiceTexts.CampaignDefeatAchievement,
        };

        private static void CountAchievements()
        {
            AchievementReporter.instance = null;
            AchievementReporter.currentIds = new List<string>(s_Achievements);
            AchievementReporter.currentProgress = new List<int> { 0, 0, 0, 0 };
            AchievementReporter.currentTargets = new List<int> { 100, 100, 100, 100 };
            AchievementReporter.currentReported = new List<bool> { false, false, false, false };
        }

        private static string Achievements()
        {
            return string.Join(" ", AchievementReporter.currentProgress.ConvertAll(n => n.ToString(CultureInfo.InvariantCulture)).ToArray());
        }

        private static Quest s_Quest;
        private static string s_Folder;
        private static int s_StepsBefore;

        // A party of two level-10 scripted fighters (no level-up below 3030 experience) against the
        // case's level-8 opponents, started: each gives (8 - 1) x 45 + 30 = 345 experience and 4 money.
        public static string StartFight(string name)
        {
            QuestTables.EmptyTexts();
            LanguageTables.tables[ServiceTexts.NoticeTable] = new Dictionary<string, string>();
            QuestTables.World(2);
            // The leaderboards' running totals live in a save store.
            s_Folder = SaveStoreSupport.NewFolder();
            SaveStoreSupport.NewStore(s_Folder);
            ResultsPanelRecorder.keepOpen = name == "quit" || name == "pause";
            CountAchievements();
            GameHub hub = GameHub.instance;
            foreach (Character member in hub.party.Values)
                member.level = 10;
            s_StepsBefore = hub.stepCount;
            FightController fights = FightController.instance;
            hub.currentPlaceName = "Lair";
            ContentRegistry registry = ContentRegistry.instance;
            int count = name == "seven" ? 7 : name == "four" ? 4 : name == "hunt" ? 1 : 2;
            Character template = Template(name == "named" ? "Red" + ServiceTexts.NamedOpponentFragment : "Rat", 8);
            template.isElite = name == "elites" || name == "hunt";
            if (name == "seven")
                hub.goodies = new List<Goodie> { SevenGoodie(true) };
            double[] fractions = { 0.99 };
            int[] integers = { };
            switch (name)
            {
                case "elites": fractions = new[] { 0.1, 0.1, 0.99 }; integers = new[] { 5, 4 }; break;
                case "hunt": fractions = new[] { 0.5, 0.99 }; break;
                case "oneDrop": fractions = new[] { 0.3 }; break;
                case "twoDrops": fractions = new[] { 0.1 }; break;
            }
            fights.rolls = new ScriptedRolls(fractions, integers);
            if (name == "oneDrop" || name == "twoDrops")
            {
                Item club = CharacterSupport.New<Item>("Club");
                Item tonic = CharacterSupport.New<Item>("Tonic");
                tonic.kind = Item.ConsumableKind;
                registry.itemTemplates.Add(club);
                registry.itemTemplates.Add(tonic);
            }
            s_Quest = null;
            if (name == "hunt")
            {
                s_Quest = CharacterSupport.New<Quest>("Hunt");
                s_Quest.kind = QuestKind.Hunt;
                s_Quest.stage = QuestState.Active;
                s_Quest.destinationName = "Lair";
                s_Quest.requiredCount = 1;
                s_Quest.SetTargetFighter(template);
                hub.activeQuest = s_Quest;
            }
            for (int i = 0; i < count; ++i)
                fights.AddOpponentAtFreeSlot(template);
            if (name == "lose" || name == "flee")
                ScriptedFighter.outcome = name;
            if (name == "notice")
                GameUtil.ShowNotice("Wait", "a moment");
            fights.StartFight();
            return "";
        }

        // While a notice is open the fight hands out no turn; closing it lets the fight go on.
        public static string NoticeOpen()
        {
            var m = new Mismatches();
            m.Expect("no turn while the notice is open", "0 True 1", ScriptedFighter.turns + " " + PanelController.instance.fightRunning + " " + NoticePopup.openCount);
            NeighbourFakes.CloseNotices();
            return m.ToString();
        }

        public static string FightEnded(string name)
        {
            var m = new Mismatches();
            GameHub hub = GameHub.instance;
            string expected;
            switch (name)
            {
                // 2 x 345 x 1.1 = 759 experience, 379 each; 2 x 4 x 1.1 + 1 (one for the pair) = 9.8.
                case "pair": case "notice": case "quit": case "pause": expected = "759 10% 9 |moneyTotal 9|opponentsDefeated 2|379 379 9|0 0 0 0"; break;
                // 4 x 345 x 1.3 = 1794; 4 x 4 x 1.3 + 2 = 22.8.
                case "four": expected = "1794 30% 22 |moneyTotal 22|opponentsDefeated 4|897 897 22|0 0 0 0"; break;
                // 7 x 345 x 1.6 = 3864; 7 x 4 x 1.6 + 4 (3.5 rounded to even) = 48.8; the achievement once.
                case "seven": expected = "3864 60% 48 |moneyTotal 48|opponentsDefeated 7|1932 1932 48|1 0 0 0"; break;
                // Each elite doubles: 690 experience and 8 money, plus its own treasure (5, then 4):
                // (13 + 12) x 1.1 + 1 = 28.5 (the running total would have given 34); the treasure
                // achievement twice.
                case "elites": expected = "1518 10% 28 |moneyTotal 28|opponentsDefeated 2|759 759 28|0 2 0 0"; break;
                // An elite that is the hunt's target makes a boss fight: 690 x 1.5 (the hunt) x 2 and
                // 8 x 2 money; the hunt counts it.
                case "hunt": expected = "2070 0% 16 |moneyTotal 16|opponentsDefeated 1|1035 1035 16|0 0 0 0"; break;
                case "named": expected = "759 10% 9 |moneyTotal 9|opponentsDefeated 2|379 379 9|0 0 2 0"; break;
                // A roll of 0.3 wins the consumable only, 0.1 both.
                case "oneDrop": expected = "759 10% 9 Tonic|moneyTotal 9|opponentsDefeated 2|379 379 9|0 0 0 0"; break;
                case "twoDrops": expected = "759 10% 9 Club,Tonic|moneyTotal 9|opponentsDefeated 2|379 379 9|0 0 0 0"; break;
                // Fled: the notice, and nothing settled: no results, no experience, no money.
                case "flee": expected = "||0 0 0|0 0 0 0"; break;
                default: expected = "||0 0 0|0 0 0 0"; break;
            }
            var members = new List<string>();
            foreach (Character member in hub.party.Values)
                members.Add(member.experience.ToString(CultureInfo.InvariantCulture));
            members.Add(hub.money.ToString(CultureInfo.InvariantCulture));
            m.Expect(name + ": results, scores, experience and money, achievements", expected,
                     Lines(NeighbourFakes.results) + "|" + Lines(NeighbourFakes.Scores()) + "|" + string.Join(" ", members.ToArray()) + "|" + Achievements());
            m.Expect(name + ": the fight is over, its opponents gone, one step counted", "False 0 +1",
                     PanelController.instance.fightRunning + " " + hub.opponents.Count + " +" + (hub.stepCount - s_StepsBefore));
            m.Expect(name + ": a tap on a party slot opens the member's details again", true, PanelController.instance.slotDetailsEnabled);
            m.Expect(name + ": the music", name == "lose" ? "fight|defeat" : name == "hunt" ? "bossFight|victory" : name == "flee" ? "fight" : "fight|victory",
                     Lines(NeighbourFakes.music));
            if (name == "flee")
            {
                m.Expect("flee: the early end's notice", "Notice #" + ServiceTexts.FightEndedTitleKey + ": #" + ServiceTexts.FightEndedTextKey, NeighbourFakes.PopupsJoined());
                m.Expect("flee: not won for the game's rules", false, FightController.WonWithoutFleeing());
            }
            else if (name != "lose")
                m.Expect(name + ": won", true, FightController.WonWithoutFleeing());
            if (name == "hunt")
                m.Expect("hunt: the quest counted its one target and waits for the hand-in", "1 TurnIn", s_Quest.count + " " + s_Quest.stage);
            if (name == "lose")
                m.Expect("lose: nothing won", false, FightController.WonWithoutFleeing());
            ResultsPanelRecorder.keepOpen = false;
            QuestTables.ForgetTexts();
            NeighbourFakes.ResetAchievements();
            CharacterSupport.CleanUp();
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }

        // The application quits ("quit") or goes to the background ("pause") while a won fight's
        // results window is up: the reward, not given until the window closes, is given then and
        // is in the file the save writes, even when the store had its own message first.
        public static string LeftDuringResults(string how)
        {
            var m = new Mismatches();
            GameHub hub = GameHub.instance;
            GameObject window = SceneObjectRegistry.Lookup(ServiceTexts.ResultsWindowObject);
            m.Expect(how + ": the results are up, nothing given yet", "759 10% 9 |True|0 0 0",
                     Lines(NeighbourFakes.results) + "|" + window.activeSelf + "|" + Experience(hub));
            if (how == "quit")
            {
                SaveLocation.instance.SendMessage("OnApplicationQuit");
                FightController.instance.SendMessage("OnApplicationQuit");
            }
            else
            {
                SaveLocation.instance.SendMessage("OnApplicationPause", true);
                FightController.instance.SendMessage("OnApplicationPause", true);
            }
            m.Expect(how + ": given at once, and the fight's step counted", "379 379 9 +1", Experience(hub) + " +" + (hub.stepCount - s_StepsBefore));
            SaveLocation store = SaveLocation.instance;
            m.Expect(how + ": in the file", "9", SaveStoreSupport.NewStore(s_Folder).GetString(GameSaverKeys.MoneyKey));
            SaveLocation.instance = store;
            window.SetActiveRecursively(false);
            return m.ToString();
        }

        private static string Experience(GameHub hub)
        {
            var members = new List<string>();
            foreach (Character member in hub.party.Values)
                members.Add(member.experience.ToString(CultureInfo.InvariantCulture));
            members.Add(hub.money.ToString(CultureInfo.InvariantCulture));
            return string.Join(" ", members.ToArray());
        }

        // --- An encounter ---

        // An elite chief at the current place, with its guards as companions; a notice holds the
        // turns back so that the picks can be read.
        public static string StartEncounter()
        {
            QuestTables.EmptyTexts();
            QuestTables.World(2);
            GameHub hub = GameHub.instance;
            Place lair = QuestTables.NewPlace("Lair", 1, "Chief");
            hub.currentPlace = lair;
            QuestTables.Fighter("Guard", false);
            MonsterCharacter chief = CharacterSupport.New<MonsterCharacter>("Chief");
            chief.characterClass = CharacterSupport.NewClass(0);
            chief.isElite = true;
            chief.fighterKey = "Guard";
            chief.gameObject.SetActive(false);
            ContentRegistry.instance.characterTemplates.Add(chief);
            ContentRegistry.instance.Awake();
            s_Quest = CharacterSupport.New<Quest>("Idol hunt");
            s_Quest.kind = QuestKind.Hunt;
            s_Quest.stage = QuestState.Active;
            s_Quest.destinationName = "Idol";
            hub.activeQuest = s_Quest;
            GameUtil.ShowNotice("Wait", "a moment");
            FightController.instance.StartEncounter("Idol");
            return "";
        }

        public static string EncounterPicked()
        {
            var m = new Mismatches();
            GameHub hub = GameHub.instance;
            var names = new List<string>();
            for (int slot = 0; slot < GameUtil.OpponentSlots; ++slot)
                if (hub.opponents.ContainsKey(slot))
                    names.Add(hub.opponents[slot].name);
            string picked = string.Join(" ", names.ToArray());
            m.ExpectTrue("the chief in slot 0 and one to three guards beside it, got " + picked,
                         picked == "Chief Guard" || picked == "Chief Guard Guard" || picked == "Chief Guard Guard Guard");
            m.Expect("the menu is closed while the fight runs", "False True", PanelController.instance.menuAvailable + " " + PanelController.instance.fightRunning);
            // The player's side wins at its first turn; nobody else gets one.
            foreach (Character opponent in hub.opponents.Values)
                opponent.dead = true;
            NeighbourFakes.CloseNotices();
            return m.ToString();
        }

        public static string EncounterEnded()
        {
            var m = new Mismatches();
            m.Expect("over: the menu is back and the quest heard of the item", "True False True",
                     PanelController.instance.menuAvailable + " " + PanelController.instance.fightRunning + " " + s_Quest.hasNews);
            GameHub.instance.currentPlace.enemyNames.Clear();
            using (var log = new LogCapture())
            {
                FightController.instance.StartEncounter("");
                m.Expect("it logs and keeps the menu", "1 True False", log.Count("error", ServiceTexts.NoOpponentsError) + " " + PanelController.instance.menuAvailable + " " +
                         PanelController.instance.fightRunning);
            }
            QuestTables.ForgetTexts();
            CharacterSupport.CleanUp();
            return m.ToString();
        }
    }
}
