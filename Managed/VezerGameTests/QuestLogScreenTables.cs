using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The quest log by touch: the status and buttons of each state and kind, abandoning, and a
    // completion handing a chain's summed rewards to the reward screen or swapping in a follow-up.
    public static class QuestLogScreenTables
    {
        private sealed class Log
        {
            public QuestLogScreen screen;
            public RewardScreen rewards;
        }

        private static void Texts()
        {
            QuestTables.EmptyTexts();
            LanguageTables.tables[ScreenTexts.InterfaceTable] = ScreenFixture.TextTable(
                ScreenTexts.LogOwnStateKey, "Failed", ScreenTexts.LogHandInKey, "Back to {place}", ScreenTexts.LogTravelKey, "Go to {place}",
                ScreenTexts.LogHuntKey, "Hunt {count} {target}", ScreenTexts.LogCollectKey, "Gather {count} {target}", ScreenTexts.LogAbandonedKey, "Given up",
                ScreenTexts.LogButtonBKey, "Again", ScreenTexts.RewardExperienceUnitKey, "XP");
            LanguageTables.tables[Place.PlacesTable] = ScreenFixture.TextTable("Home", "Home", "Forest", "Forest");
            LanguageTables.tables[GameConstants.ItemsTable] = ScreenFixture.TextTable(GameConstants.ItemNameKeyPrefix + "Herb", "Herb");
            LanguageTables.tables[GameConstants.CharacterNameTable] = ScreenFixture.TextTable("Wolf", "Wolf");
        }

        private static Log NewLog()
        {
            GameObject holder = ScreenFixture.Node("QuestLog", null, Vector3.zero);
            holder.SetActiveRecursively(false);
            var s = holder.AddComponent<QuestLogScreen>();
            s.statusLabel = ScreenFixture.Label("Status", holder, new Vector3(0f, 150f, 0f));
            s.titleLabel = ScreenFixture.Label("Title", holder, new Vector3(0f, 200f, 0f));
            var size = new Vector2(60f, 30f);
            s.buttonA = ScreenFixture.Button("Abandon", holder, new Vector3(-100f, -100f, 0f), size, holder, "Abandon");
            s.buttonB = ScreenFixture.Button("Restart", holder, new Vector3(0f, -100f, 0f), size, holder, "Restart");
            s.travelButton = ScreenFixture.Button("Travel", holder, new Vector3(100f, -100f, 0f), size, holder, "GoToQuestPlace");
            s.placeButton = ScreenFixture.Button("Place", holder, new Vector3(-100f, -150f, 0f), size, holder, "Close");
            s.buttonE = ScreenFixture.Button("Party", holder, new Vector3(0f, -150f, 0f), size, holder, "OpenSecondPanel");
            s.buttonF = ScreenFixture.Button("Again", holder, new Vector3(100f, -150f, 0f), size, holder, "Restart");

            GameObject panel = ScreenFixture.Node(ScreenTexts.LogRewardScreenObject, null, Vector3.zero);
            var r = panel.AddComponent<RewardScreen>();
            r.experienceLine = ScreenFixture.Label("Experience", panel, new Vector3(0f, 100f, 0f));
            r.rewardTextLine = ScreenFixture.Label("RewardText", panel, new Vector3(0f, 150f, 0f));
            r.moneyLine = ScreenFixture.Label("Money", panel, new Vector3(0f, 70f, 0f));
            r.itemIcon = ScreenFixture.Sprite("Icon", panel, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(20f, 20f));
            r.itemNameLine = ScreenFixture.Label("ItemName", panel, new Vector3(0f, -40f, 0f));
            r.itemDescriptionLine = ScreenFixture.Label("ItemText", panel, new Vector3(0f, -70f, 0f));
            panel.SetActiveRecursively(false);
            SceneObjectRegistry.instance.objects[ScreenTexts.LogRewardScreenObject] = panel;
            return new Log { screen = s, rewards = r };
        }

        private static Place Template(string name)
        {
            foreach (Place place in ScreenFixture.world.campaign.places)
                if (place != null && place.name == name)
                    return place;
            return null;
        }

        private static Quest NewQuest(string name, QuestState stage, QuestKind kind, string destination)
        {
            Quest quest = CharacterSupport.New<Quest>(name);
            quest.title = name + " title";
            quest.stage = stage;
            quest.kind = kind;
            quest.destinationName = destination;
            quest.destination = Template(destination);
            quest.turnInName = "Home";
            quest.turnInPlace = Template("Home");
            return quest;
        }

        // "<status> | <title> | the buttons shown".
        private static string Shown(QuestLogScreen s)
        {
            var shown = new List<string>();
            foreach (GameObject button in new[] { s.buttonA, s.buttonB, s.travelButton, s.placeButton, s.buttonE, s.buttonF })
                if (button.activeSelf)
                    shown.Add(button.name);
            return s.statusLabel.GetText() + " | " + s.titleLabel.GetText() + " | " + string.Join(" ", shown.ToArray());
        }

        public static IEnumerator StatusAndButtonsOfEachState()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            GameHub hub = ScreenFixture.world.hub;
            hub.EnterPlace("Forest");
            Log log = NewLog();
            const string H = ScreenTexts.LogHighlightPrefix, E = ScreenTexts.LogHighlightSuffix;
            // state, kind, destination, progress, expected.
            var rows = new object[][]
            {
                new object[] { QuestState.Failed, QuestKind.Hunt, "Forest", 0, "Failed | Q title | Restart" },
                new object[] { QuestState.TurnIn, QuestKind.Hunt, "Forest", 0, "Back to " + H + "Home" + E + " | Q title | Abandon Travel Party" },
                new object[] { QuestState.Active, QuestKind.Visit, "Home", 0, "Go to " + H + "Home" + E + " | Q title | Abandon Travel Party" },
                new object[] { QuestState.Active, QuestKind.Hunt, "Forest", 2, "Hunt " + H + "3" + E + " " + H + "Wolf" + E + " | Q title | Abandon Party" },
                new object[] { QuestState.Active, QuestKind.Collect, "Forest", 4, "Gather " + H + "1" + E + " " + H + "Herb" + E + " | Q title | Abandon Party" },
                new object[] { QuestState.Abandoned, QuestKind.Hunt, "Forest", 0, "Given up | Q title | Abandon Party Again" },
            };
            ScreenFixture.world.registry.itemTemplates.Add(CharacterSupport.New<Item>("Herb"));
            ScreenFixture.world.registry.Awake();
            foreach (object[] row in rows)
            {
                Quest q = NewQuest("Q", (QuestState)row[0], (QuestKind)row[1], (string)row[2]);
                q.targetName = (QuestKind)row[1] == QuestKind.Hunt ? "Wolf" : "Herb";
                q.requiredCount = 5;
                q.count = (int)row[3];
                hub.activeQuest = q;
                log.screen.gameObject.SetActiveRecursively(true);
                yield return ScreenFixture.Frames(1);
                m.Expect(row[0] + " " + row[1] + " at " + row[2], (string)row[4], Shown(log.screen));
                log.screen.gameObject.SetActiveRecursively(false);
                hub.activeQuest = null;
                Object.Destroy(q.gameObject);
            }
            Quest final = NewQuest("Final", QuestState.Abandoned, QuestKind.Hunt, "Forest");
            ScreenFixture.world.campaign.finalQuest = final;
            hub.activeQuest = final;
            log.screen.gameObject.SetActiveRecursively(true);
            m.Expect("the campaign's final quest hides the party button", "Given up | Final title | Abandon Again", Shown(log.screen));
        }

        public static IEnumerator AbandonByTouch()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            GameHub hub = ScreenFixture.world.hub;
            hub.EnterPlace("Forest");
            Log log = NewLog();
            Quest kept = NewQuest("Kept", QuestState.Active, QuestKind.Visit, "Home");
            kept.abandonKeeps = true;
            hub.activeQuest = kept;
            log.screen.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Tap(log.screen.buttonA);
            m.Expect("a kept quest given up: abandoned, the log closed", "Abandoned False", kept.stage + " " + log.screen.gameObject.activeSelf);
            Quest dropped = NewQuest("Dropped", QuestState.Active, QuestKind.Visit, "Home");
            hub.activeQuest = dropped;
            log.screen.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Tap(log.screen.buttonA);
            yield return ScreenFixture.Frames(1);
            m.Expect("a quest not kept: gone", "True True", (hub.activeQuest == null) + " " + (dropped == null));
        }

        public static IEnumerator CompletionShowsTheChainsRewardsAndAFollowUpReplacesTheQuest()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            SaverTables.World w = ScreenFixture.world;
            GameHub hub = w.hub;
            hub.EnterPlace("Forest");
            hub.party[0] = SaverTables.Hero(w, 0, 4);
            Log log = NewLog();
            Item herb = CharacterSupport.New<Item>("Herb");
            herb.gameObject.SetActive(false);
            Quest first = NewQuest("First", QuestState.Completed, QuestKind.Hunt, "Forest");
            Quest second = NewQuest("Second", QuestState.Completed, QuestKind.Hunt, "Forest");
            Quest last = NewQuest("Last", QuestState.Completed, QuestKind.Hunt, "Forest");
            last.chainFlag = true;
            last.linkedQuest = second;
            second.linkedQuest = first;
            last.fixedRewardItem = herb;
            last.rewardText = "Well done";
            last.nextPlaceName = "Home";
            hub.activeQuest = last;
            int money = hub.money;
            int experience = hub.party[0].experience;
            log.screen.gameObject.SetActiveRecursively(true);
            m.Expect("party level 4, a chain of three: 3 x 6 experience, 3 x 300 money, the fixed item",
                     "18 XP | " + ScreenTexts.RewardMoneyPrefix + "900 | 1 x Herb | Well done",
                     log.rewards.experienceLine.GetText() + " | " + log.rewards.moneyLine.GetText() + " | " + log.rewards.itemNameLine.GetText() + " | " +
                         log.rewards.rewardTextLine.GetText());
            m.Expect("the reward screen shown, the log closed, the next place entered", "True False Home",
                     log.rewards.gameObject.activeSelf + " " + log.screen.gameObject.activeSelf + " " + hub.currentPlaceName);
            m.Expect("recorded as completed, the item in the inventory", "True 1", hub.IsQuestCompleted("Last") + " " + (hub.inventory.ContainsKey(herb) ? hub.inventory[herb] : 0));
            yield return ScreenFixture.Wait(2.5f);
            log.rewards.Dismiss();
            m.Expect("dismissed: the chain's money and experience paid", (money + 900) + " " + (experience + 18),
                     hub.money + " " + hub.party[0].experience);

            Quest template = NewQuest("Sequel", QuestState.NotTaken, QuestKind.Visit, "Forest");
            template.gameObject.SetActive(false);
            Quest opener = NewQuest("Opener", QuestState.Completed, QuestKind.Visit, "Forest");
            opener.followUpQuest = template;
            hub.activeQuest = opener;
            money = hub.money;
            log.screen.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
            m.Expect("a follow-up: it is the active quest, under way, no rewards shown", "Sequel Active False " + money,
                     (hub.activeQuest != null ? hub.activeQuest.name + " " + hub.activeQuest.stage : "none") + " " + log.rewards.gameObject.activeSelf + " " + hub.money);
            m.Expect("the completed opener is gone", true, opener == null);
        }
    }
}
