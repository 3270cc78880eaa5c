using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // Quests and places: the rewards and levels, counting, the chat columns, and each quest kind's
    // stages through arrivals and scripted battle outcomes.
    public static class QuestTables
    {
        private static Quest s_Quest;
        private static Campaign s_Campaign;
        private static ContentRegistry s_Registry;

        private static string R(float value)
        {
            return value.ToString("R", CultureInfo.InvariantCulture);
        }

        private static Dictionary<string, string> Table(params string[] pairs)
        {
            var table = new Dictionary<string, string>();
            for (int i = 0; i + 1 < pairs.Length; i += 2)
                table[pairs[i]] = pairs[i + 1];
            return table;
        }

        internal static void EmptyTexts()
        {
            LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>
            {
                { Quest.QuestTable, Table() }, { Quest.UiTable, Table() }, { Quest.StatsTable, Table() }, { Place.PlacesTable, Table() },
            };
        }

        internal static void ForgetTexts()
        {
            LanguageTables.tables = null;
            LanguageTables.columns = null;
            LanguageTables.cache = null;
            LanguageTables.currentLanguage = LanguageCode.none;
        }

        public static Place NewPlace(string name, int level, params string[] enemies)
        {
            Place place = CharacterSupport.New<Place>(name);
            place.level = level;
            place.enemyNames.AddRange(enemies);
            s_Campaign.places.Add(place);
            return place;
        }

        // The registry, a campaign in it and the hub's party of scripted fighters.
        public static void World(int partySize)
        {
            NeighbourFakes.Reset();
            s_Registry = CharacterSupport.New<ContentRegistry>("Registry");
            s_Campaign = CharacterSupport.New<Campaign>("Campaign1");
            s_Registry.campaigns.Add(s_Campaign);
            GameHub.instance.currentCampaign = s_Campaign;
            for (int slot = 0; slot < partySize; ++slot)
            {
                ScriptedFighter member = CharacterSupport.New<ScriptedFighter>("Member" + slot);
                member.characterClass = CharacterSupport.NewClass(0);
                member.isPartyMember = true;
                member.level = 3;
                member.slot = slot;
                member.health = 100;
                GameHub.instance.party[slot] = member;
            }
            ScriptedFighter.outcome = "win";
            ScriptedFighter.turns = 0;
        }

        public static Character Fighter(string name, bool boss)
        {
            ScriptedFighter fighter = CharacterSupport.New<ScriptedFighter>(name);
            fighter.characterClass = CharacterSupport.NewClass(0);
            fighter.isBoss = boss;
            fighter.level = 2;
            fighter.health = 100;
            fighter.gameObject.SetActive(false);
            s_Registry.characterTemplates.Add(fighter);
            s_Registry.Awake();
            return fighter;
        }

        private static Quest NewQuest(string name, QuestKind kind, string start, string destination, string turnIn)
        {
            Quest quest = CharacterSupport.New<Quest>(name);
            quest.kind = kind;
            quest.questPlaceName = start;
            quest.destinationName = destination;
            quest.turnInName = turnIn;
            s_Campaign.quests.Add(quest);
            return quest;
        }

        public static string Rewards()
        {
            var m = new Mismatches();
            EmptyTexts();
            World(0);
            // members at level, quest-money bonus, money, experience; level 3 with 0.3 gives 195 x 1.3
            // = 253.5000006 over double (254) and 253.49999 stepwise in single precision (253).
            object[][] rewards = {
                new object[] { 0, 0f, 75, 2 }, new object[] { 1, 0f, 75, 2 }, new object[] { 3, 0f, 195, 4 },
                new object[] { 2, 0.5f, 180, 3 }, new object[] { 3, 0.3f, 254, 4 }, new object[] { 5, 0f, 435, 8 },
            };
            foreach (object[] row in rewards)
            {
                NeighbourFakes.NewHub();
                if ((int)row[0] > 0)
                    GameHub.instance.party[0] = CharacterSupport.NewCharacter("AtLevel", CharacterSupport.NewClass(0), (int)row[0], true);
                GameHub.instance.totals.questMoneyBonus = (float)row[1];
                string name = "party level " + row[0] + " bonus " + row[1];
                m.Expect(name + " money", (int)row[2], Quest.ComputeRewardMoney());
                m.Expect(name + " experience", (int)row[3], Quest.ComputeRewardExperience());
            }
            NeighbourFakes.NewHub();
            World(0);
            // level, progress count, reward, reward bonus, level shown, reward shown; 30 at 0.05 is
            // 31.5000000224 over double (32), 31.4999986 in single precision (31).
            object[][] places = {
                new object[] { 5, 2, 10, 0.25f, 65, 12 }, new object[] { 1, 0, 30, 0.05f, 1, 32 },
                new object[] { 0, 1, 7, 0f, 30, 7 }, new object[] { 3, 0, 95, 0.3f, 3, 124 },
            };
            foreach (object[] row in places)
            {
                Place place = NewPlace("Town" + row[0], (int)row[0]);
                GameHub.instance.progressTier = (int)row[1];
                GameHub.instance.totals.rewardBonus = (float)row[3];
                place.reward = (int)row[2];
                m.Expect("place level " + row[0] + " progress " + row[1], (int)row[4], place.GetLevel());
                m.Expect("place reward " + row[2] + " bonus " + row[3], (int)row[5], place.GetReward());
            }
            GameHub.instance.progressTier = 0;
            // Offered and available quests: offered when they start here and both other places are
            // in the campaign; available when not done (completed in the slot) and their
            // prerequisites are; a visited place of the quest's name counts for nothing.
            Place home = NewPlace("Home", 1);
            NewPlace("Far", 1);
            var quests = new List<Quest>();
            for (int i = 0; i < 4; ++i)
                quests.Add(NewQuest("Q" + i, QuestKind.Visit, "Home", "Far", "Home"));
            NewQuest("Elsewhere", QuestKind.Visit, "Far", "Home", "Home");
            NewQuest("Unknown", QuestKind.Visit, "Home", "Nowhere", "Home");
            m.Expect("offered", "Q0 Q1 Q2 Q3", Names(home.GetOfferedQuests()));
            m.Expect("nothing done yet: ratio 0", "0", R(home.GetProgressRatio()));
            GameHub.instance.visitedPlaces.Add("Q3");
            GameHub.instance.completedQuests.Add("Q0");
            quests[2].prerequisites.Add(quests[1]);
            m.Expect("available", "Q1 Q3", Names(home.GetAvailableQuests()));
            // 1 - 2/4 = 0.5; 1 - 1/3 is 0.6666667 narrowed from double, 0.6666666 in single precision.
            m.Expect("two of four available", "0.5", R(home.GetProgressRatio()));
            GameHub.instance.completedQuests.Add("Q1");
            GameHub.instance.completedQuests.Add("Q2");
            m.Expect("one of four available", "0.75", R(home.GetProgressRatio()));
            s_Campaign.quests.Remove(quests[3]);
            GameHub.instance.completedQuests.Remove("Q1");
            GameHub.instance.completedQuests.Remove("Q2");
            m.Expect("one of three done", "0.6666667", R(home.GetProgressRatio()));
            m.Expect("a place offering nothing", "1", R(NewPlace("Empty", 1).GetProgressRatio()));
            ForgetTexts();
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        private static string Names<T>(List<T> list) where T : Object
        {
            var names = new List<string>();
            foreach (T item in list)
                names.Add(item != null ? item.name : "null");
            return string.Join(" ", names.ToArray());
        }

        public static string PlaceLookups()
        {
            var m = new Mismatches();
            EmptyTexts();
            World(0);
            Fighter("Wolf", false).level = 4;
            Fighter("Bear", false).level = 9;
            Place forest = NewPlace("Forest", 6, "Wolf", "Ghost", "Bear");
            forest.neighbourNames.AddRange(new[] { "Lake", "Cave", "Town" });
            NewPlace("Lake", 1);
            NewPlace("Town", 1);
            m.Expect("known enemies in order", "Wolf Bear", Names(forest.GetEnemies()));
            m.Expect("the top enemy level", 9, forest.GetTopEnemyLevel());
            m.Expect("known neighbours in order", "Lake Town", Names(forest.GetNeighbours()));
            m.Expect("no enemies: the place's level", 1, NewPlace("Meadow", 1).GetTopEnemyLevel());
            ForgetTexts();
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string Counting()
        {
            var m = new Mismatches();
            EmptyTexts();
            World(0);
            SaveLocation store = SaveStoreSupport.NewStore(SaveStoreSupport.NewFolder());
            Item herb = CharacterSupport.New<Item>("Herb");
            Item other = CharacterSupport.New<Item>("Stone");
            s_Registry.itemTemplates.Add(herb);
            s_Registry.itemTemplates.Add(other);
            s_Registry.Awake();
            Quest quest = NewQuest("Gather", QuestKind.Collect, "Home", "Home", "Home");
            quest.requiredCount = 3;
            quest.targetName = "Herb";
            quest.SaveState(7);
            m.Expect("a count above the required one is capped", 3, quest.GetCount());
            GameHub.instance.AddItem(herb);
            GameHub.instance.AddItem(herb);
            GameHub.instance.AddItem(other);
            quest.CheckItems();
            m.Expect("only the required item counts", 2, quest.GetCount());
            GameHub.instance.activeQuest = quest;
            GameHub.instance.AddItem(herb);
            GameHub.instance.AddItem(herb);
            m.Expect("adding items counts them, up to the required count", 3, quest.GetCount());
            quest.stage = QuestState.Active;
            quest.CheckCountComplete();
            m.Expect("enough: hand it in", QuestState.TurnIn, quest.GetStage());
            quest.Finish();
            m.Expect("finished: the items are taken", "Completed 1 True", quest.GetStage() + " " + GameHub.instance.GetItemCount(herb) + " " + quest.finished);
            m.Expect("the active quest is saved as it changes", "Gather Completed 3",
                     store.GetString(GameSaverKeys.SlotKey(0, GameSaverKeys.QuestKey)) + " " + store.GetString(GameSaverKeys.SlotKey(0, GameSaverKeys.QuestStateKey)) + " " +
                     store.GetString(GameSaverKeys.SlotKey(0, GameSaverKeys.QuestProgressKey)));

            quest.activeText = "Find herbs";
            quest.turnInText = "";
            quest.stage = QuestState.TurnIn;
            m.Expect("an empty hand-in text shows the active one", "Find herbs", quest.GetStageText());
            quest.gameObject.name = "Gather" + GameConstants.CloneSuffix;
            m.Expect("a copy's key drops the suffix", "Gather", quest.GetKey());
            Quest hunt = NewQuest("Hunt", QuestKind.Hunt, "Home", "Woods", "Home");
            hunt.stage = QuestState.Active;
            m.Expect("a hunt at its destination only raises the news", "False True", hunt.TryComplete("Woods") + " " + hunt.HasNews());
            m.Expect("bonuses by kind", "0.5 0 0 1", R(hunt.GetHuntBonus()) + " " + R(hunt.GetCollectBonus()) + " " + R(hunt.IsRewardA()) + " " + R(NewQuest("F", QuestKind.FightA, "", "", "").IsRewardB()));
            m.Expect("the target's shown name falls back to its key", "Herb", quest.GetTargetDisplayName());
            ForgetTexts();
            CharacterSupport.CleanUp();
            SaveStoreSupport.CleanUp();
            return m.ToString();
        }

        // Chat lines carry their base text, speaker code and travel target in three extra columns.
        public static string ChatColumns()
        {
            var m = new Mismatches();
            World(0);
            Quest quest = NewQuest("Rescue", QuestKind.Visit, "Home", "Far", "Home");
            var german = new Dictionary<string, Dictionary<string, string>> {
                { Quest.QuestTable, Table("Rescue.title", "Rettung", "Rescue.activeText", "Finde sie", "Rescue.active.chat", "",
                                          "Rescue.active.1", "Hallo", "Rescue.active.2", "Los", "Rescue.active.3", "Dort",
                                          "Rescue.completed.chat", "", "Rescue.completed.1", "Danke") } };
            LanguageTables.cache = new Dictionary<LanguageCode, Dictionary<string, Dictionary<string, string>>> { { LanguageCode.de, german } };
            LanguageTables.currentLanguage = LanguageCode.de;
            LanguageTables.tables = german;
            LanguageTables.columns = new Dictionary<string, Dictionary<string, Dictionary<string, string>>> {
                { Quest.BaseLanguageColumn, new Dictionary<string, Dictionary<string, string>> { { Quest.QuestTable, Table(
                    "Rescue.activeText", "Find her", "Rescue.active.1", "Hello", "Rescue.active.2", "Go", "Rescue.active.3", "There",
                    "Rescue.completed.1", "Thanks") } } },
                { Quest.SpeakerColumn, new Dictionary<string, Dictionary<string, string>> { { Quest.QuestTable, Table(
                    "Rescue.active.1", "B", "Rescue.active.2", "Z", "Rescue.active.3", "D", "Rescue.completed.1", "A") } } },
                { Quest.ActionColumn, new Dictionary<string, Dictionary<string, string>> { { Quest.QuestTable, Table(
                    "Rescue.active.1", "", "Rescue.active.2", "Far", "Rescue.active.3", "Home", "Rescue.completed.1", "Far") } } },
            };
            quest.LoadTexts();
            var lines = new List<string>();
            foreach (Chat chat in quest.activeChat)
                lines.Add(chat.text + "/" + chat.kind);
            m.Expect("active lines, shown by their speaker codes; an unknown code is the second dialogue panel",
                     "Hallo/PartyMember Los/DialogueB Dort/DialogueA", string.Join(" ", lines.ToArray()));
            m.Expect("the later action line wins", "Home 2", quest.activeTravelTarget + " " + quest.activeActionLine);
            m.Expect("texts in both languages", "Rettung Finde sie Find her", quest.title + " " + quest.activeText + " " + quest.activeTextBase);
            m.Expect("no chat: the list stays as it was", 0, quest.failedChat.Count);
            m.Expect("completed chat and its target", "1 Far 0", quest.completedChat.Count + " " + quest.completedTravelTarget + " " + quest.completedActionLine);
            m.Expect("a missing text keeps the placeholder", Quest.QuestTextPlaceholder, quest.failedTextBase);
            m.Expect("the language is back", "Rettung", LanguageTables.GetText("Rescue.title", Quest.QuestTable));
            ForgetTexts();
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        // ---- Flows: a visit with its chat, and the battle kinds ----

        public static string StartVisit()
        {
            EmptyTexts();
            World(1);
            NewPlace("Home", 1);
            NewPlace("Far", 1);
            NewPlace("Mid", 1);
            s_Quest = NewQuest("Errand", QuestKind.Visit, "Home", "Far", "Home");
            s_Quest.activeChat.Add(new Chat { text = "one", kind = ChatKind.Narrator });
            s_Quest.activeChat.Add(new Chat { text = "two", kind = ChatKind.PartyMember });
            s_Quest.activeChat.Add(new Chat { text = "three", kind = ChatKind.DialogueA });
            s_Quest.activeTravelTarget = "Mid";
            s_Quest.activeActionLine = 1;
            s_Quest.Setup();
            return "";
        }

        private static string CurrentPlaceName()
        {
            return GameHub.instance.currentPlace != null ? GameHub.instance.currentPlace.name : "none";
        }

        public static string VisitAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "taken":
                    m.Expect("active, at the quest place, the first line up, the others waiting", "Active Home one|two|three",
                             s_Quest.GetStage() + " " + CurrentPlaceName() + " " + NeighbourFakes.ChatJoined());
                    m.Expect("news", true, s_Quest.HasNews());
                    ChatFeed.Advance();
                    break;
                case "line2":
                    m.Expect("the second line over the only member, the party still home", "Home 1 one|two @0|three",
                             CurrentPlaceName() + " " + GameHub.instance.stepCount + " " + NeighbourFakes.ChatJoined());
                    ChatFeed.Advance();
                    break;
                case "line3":
                    m.Expect("the line naming the target moved the party; the last line in a dialogue panel", "Mid 2 one|two @0|three [A]",
                             CurrentPlaceName() + " " + GameHub.instance.stepCount + " " + NeighbourFakes.ChatJoined());
                    m.Expect("the quest's chat not over yet", false, s_Quest.chatPlayed);
                    ChatFeed.Advance();
                    break;
                case "chatDone":
                    m.Expect("after the chat", "True False", s_Quest.chatPlayed + " " + s_Quest.HasNews());
                    m.Expect("elsewhere nothing completes", false, s_Quest.TryComplete("Mid"));
                    m.Expect("no encounter for a visit", false, s_Quest.TryStartEncounter("Mid"));
                    m.Expect("at the destination: hand it in", "True TurnIn", s_Quest.TryComplete("Far") + " " + s_Quest.GetStage());
                    s_Quest.stage = QuestState.Active;
                    s_Quest.completionObject = s_Quest.gameObject;
                    s_Quest.destinationName = "Home";
                    m.Expect("destination and hand-in with a completion object: done", "True Completed", s_Quest.TryComplete("Home") + " " + s_Quest.GetStage());
                    ForgetTexts();
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        public static string StartBattleQuest(string kind, string outcome)
        {
            EmptyTexts();
            World(2);
            NewPlace("Home", 1);
            NewPlace("Lair", 1, "Rat", "King");
            Fighter("Rat", false);
            Fighter("King", true);
            s_Quest = NewQuest("Fight" + kind, (QuestKind)System.Enum.Parse(typeof(QuestKind), kind), "Home", "Lair", "Home");
            s_Quest.enemies.Add(s_Registry.GetCharacter("King"));
            s_Quest.enemies.Add(s_Registry.GetCharacter("Rat"));
            s_Quest.stage = QuestState.Active;
            s_Quest.chatPlayed = true;
            GameHub.instance.EnterPlace("Lair");
            ScriptedFighter.outcome = outcome;
            m_Arrived = s_Quest.TryComplete(outcome == "away" ? "Home" : "Lair");
            if (outcome == "away")
                ScriptedFighter.outcome = "win";
            return "";
        }

        private static bool m_Arrived;

        public static string BattleQuestAt(string expected)
        {
            var m = new Mismatches();
            m.Expect("an encounter started", true, m_Arrived);
            m.Expect("the notice waits for its answer", 1, NoticePopup.openCount);
            m.Expect("no battle yet", 0, NeighbourFakes.battles.lines.Count);
            NeighbourFakes.CloseNotices();
            return m.ToString();
        }

        public static string BattleQuestEnded(string kind, string outcome)
        {
            var m = new Mismatches();
            string battles = string.Join(",", NeighbourFakes.battles.lines.ToArray());
            string expected;
            switch (kind + " " + outcome)
            {
                case "Boss win": expected = "King Rat Completed"; break;
                case "Boss lose": case "Boss flee": expected = "King Rat Failed"; break;
                case "FightA win": expected = "1 TurnIn"; break;
                case "FightA away": expected = "1 Active"; break;
                case "FightA lose": expected = "1 Failed"; break;
                case "ClearPlace win": expected = (battles.StartsWith("Rat Rat Rat,") ? "Rat Rat Rat" : "Rat Rat") + ",King Completed"; break;
                default: expected = (battles.StartsWith("Rat Rat Rat") ? "Rat Rat Rat" : "Rat Rat") + " Failed"; break;
            }
            string seen = kind == "FightA" ? NeighbourFakes.battles.lines.Count.ToString(CultureInfo.InvariantCulture) : battles;
            m.Expect(kind + " " + outcome + ": battles and stage", expected, seen + " " + s_Quest.GetStage());
            // A fled fight ends on its notice, which keeps the menu closed until its button.
            if (outcome == "flee")
            {
                m.Expect("fled: the notice is up", 1, NoticePopup.openCount);
                NeighbourFakes.CloseNotices();
            }
            m.Expect("the menu input is back", true, PanelController.instance.menuAvailable);
            m.Expect("no enemy left", 0, GameHub.instance.opponents.Count);
            ForgetTexts();
            CharacterSupport.CleanUp();
            return m.ToString();
        }
    }
}
