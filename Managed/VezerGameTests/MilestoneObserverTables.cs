using System;
using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The milestone observer over a game played on the hub and the panels: menu, new game, a hire,
    // a panel opened by touch through the panel controller and closed by its button, a quest taken
    // and completed, a fight, the reward screen's payment by touch, an item equipped and moved to
    // another slot, a level, the way back to the menu and the game loaded from its slot. The lines
    // must come exactly, in order, and the observer must change nothing: the same game played
    // without it ends alike.
    public static class MilestoneObserverTables
    {
        private sealed class Scene
        {
            public PanelController panel;
            public GameObject menuButton, inventory, closeButton;
            public RewardScreen reward;
            public GameObject rewardBackdrop;
        }

        private static Scene Build()
        {
            QuestTables.EmptyTexts();
            var s = new Scene();
            GameObject controller = ScreenFixture.Node("Controller", null, Vector3.zero);
            s.panel = controller.AddComponent<PanelController>();
            s.panel.menuPanel = ScreenFixture.Node("GameMenu", null, new Vector3(0f, 200f, 0f));
            s.menuButton = ScreenFixture.Button("MenuButton", s.panel.menuPanel, Vector3.zero, new Vector2(80f, 30f), controller, "OpenWindow1");
            s.panel.menuPanel.SetActiveRecursively(false);
            s.inventory = ScreenFixture.Node(ServiceTexts.MenuWindowNames[0], null, Vector3.zero);
            Window window = s.inventory.AddComponent<Window>();
            s.closeButton = ScreenFixture.Button("Close", s.inventory, new Vector3(100f, -150f, 0f), new Vector2(60f, 30f), s.inventory, "Close");
            s.inventory.SetActiveRecursively(false);
            GameObject rewardHolder = ScreenFixture.Node("RewardPanel", null, new Vector3(0f, 0f, -1f));
            s.reward = rewardHolder.AddComponent<RewardScreen>();
            s.rewardBackdrop = ScreenFixture.Button("Backdrop", rewardHolder, Vector3.zero, new Vector2(300f, 400f), rewardHolder, "Dismiss");
            s.reward.title = ScreenFixture.Node("Title", rewardHolder, new Vector3(0f, 200f, 0f));
            s.reward.experienceLine = ScreenFixture.Label("Experience", rewardHolder, new Vector3(0f, 100f, 0f));
            s.reward.rewardTextLine = ScreenFixture.Label("RewardText", rewardHolder, new Vector3(0f, 150f, 0f));
            s.reward.moneyLine = ScreenFixture.Label("Money", rewardHolder, new Vector3(0f, 70f, 0f));
            s.reward.itemIcon = ScreenFixture.Sprite("Icon", rewardHolder, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(20f, 20f));
            s.reward.itemNameLine = ScreenFixture.Label("ItemName", rewardHolder, new Vector3(0f, -40f, 0f));
            s.reward.itemDescriptionLine = ScreenFixture.Label("ItemText", rewardHolder, new Vector3(0f, -70f, 0f));
            rewardHolder.SetActiveRecursively(false);
            // The registry indexes the interface as it is now; the observer watches its children.
            ScreenFixture.root.AddComponent<SceneObjectRegistry>();
            return s;
        }

        private static Quest NewQuest(string name)
        {
            Quest quest = CharacterSupport.New<Quest>(name);
            quest.gameObject.SetActive(false);
            return quest;
        }

        // One played game; with the observer, its lines. The outcome is the hub as the saver's
        // tables describe it, the money, place and level.
        private static IEnumerator Play(bool observed, List<string> lines, List<string> outcome)
        {
            Mismatches m = ScreenFixture.m;
            SaverTables.World w = ScreenFixture.world;
            GameHub hub = w.hub;
            hub.atMainMenu = true;
            hub.saveSlot = -1;
            hub.money = 5;
            hub.currentPlaceName = "Home";
            Scene s = Build();
            LanguageCode language = LanguageTables.currentLanguage;
            var log = new LogCapture();
            try
            {
                if (observed)
                    ScreenFixture.Node("Observer", null, Vector3.zero).AddComponent<MilestoneObserver>();
                yield return ScreenFixture.Frames(2);

                hub.saveSlot = 1;
                // The hub of the fixture is inactive: its new-game routine is played here, to its end.
                IEnumerator newGame = hub.NewGameRoutine();
                while (newGame.MoveNext())
                {
                }
                yield return ScreenFixture.Frames(1);
                Character knight = hub.RecruitCharacter(w.knight, w.fighter, 0);
                knight.health = 10;
                yield return ScreenFixture.Frames(1);

                m.Expect("the game's menu shows", true, s.panel.menuPanel.activeSelf);
                yield return ScreenFixture.Tap(s.menuButton);
                m.Expect("the menu's button opens the inventory", true, s.inventory.activeSelf);
                yield return ScreenFixture.Tap(s.closeButton);
                m.Expect("its close button closes it", false, s.inventory.activeSelf);

                Quest hunt = NewQuest("Hunt");
                hunt.stage = QuestState.Active;
                hub.activeQuest = hunt;
                yield return ScreenFixture.Frames(1);
                // The fight controller's flags, as its fight sets them.
                hub.opponents[1] = CharacterSupport.New<Character>("Wolf");
                s.panel.slotDetailsEnabled = false;
                s.panel.fightRunning = true;
                yield return ScreenFixture.Frames(1);
                hub.opponents.Clear();
                s.panel.fightRunning = false;
                hunt.stage = QuestState.Completed;
                yield return ScreenFixture.Frames(1);

                s.reward.ShowRewards("2", "Done", "75", new List<Item>());
                yield return ScreenFixture.Wait(2.5f);
                yield return ScreenFixture.Tap(s.rewardBackdrop);
                m.Expect("the reward screen closed", false, s.reward.gameObject.activeSelf);

                // A setting changed (the language; the volumes are the sound player's, none here).
                LanguageTables.currentLanguage = LanguageCode.de;
                yield return ScreenFixture.Frames(1);

                Item sword = w.sword.CreateRandom(2, "Sharp", null);
                hub.AddItem(sword);
                yield return ScreenFixture.Frames(1);
                knight.EquipItem(sword, 1);
                yield return ScreenFixture.Frames(1);
                // Worn slots swapped: the sword moves, nothing is put on or taken off.
                knight.SwapItem(1, 3);
                yield return ScreenFixture.Frames(1);
                hub.progress.level = 2;
                yield return ScreenFixture.Frames(1);
                GameSaver.SaveMoney();
                GameSaver.SaveCurrentPlace();
                GameSaver.SaveCounter();
                GameSaver.SaveInventory();
                GameSaver.SaveCharacter();
                outcome.Add(SaverTables.Describe(hub) + " money " + hub.money + " place " + hub.currentPlaceName + " level " + hub.progress.level);

                hub.ReturnToMainMenu(false);
                yield return ScreenFixture.Frames(1);
                hub.saveSlot = 1;
                GameSaver.LoadGame();
                yield return ScreenFixture.Frames(1);
                outcome.Add(SaverTables.Describe(hub) + " money " + hub.money + " place " + hub.currentPlaceName + " level " + hub.progress.level);
            }
            finally
            {
                log.Dispose();
                LanguageTables.currentLanguage = language;
            }
            foreach (string line in log.lines)
                if (line.StartsWith("log: " + MilestoneObserver.Prefix, StringComparison.Ordinal))
                    lines.Add(line.Substring(("log: " + MilestoneObserver.Prefix).Length));
        }

        public static IEnumerator TheLinesOfAPlayedGame()
        {
            Mismatches m = ScreenFixture.m;
            var lines = new List<string>();
            var outcome = new List<string>();
            yield return Play(true, lines, outcome);
            // The game's menu shows while the game may use it and no window is open, and hides
            // during the fight: the panel controller's own doing, seen on the way.
            var expected = new[]
            {
                "level " + Application.loadedLevelName + " loaded",
                "main menu",
                "place Home",
                "settings: music 100%, sound 100%, language none",
                "new game in slot 1",
                "slot 1",
                "party level 1",
                "panel GameMenu opened",
                "item Bread added (1)",
                "item Potion added (1)",
                "party slot 0: Knight joined",
                "panel Inventory opened",
                "panel GameMenu closed",
                "panel Inventory closed",
                "panel GameMenu opened",
                "quest taken Hunt (Active)",
                "panel GameMenu closed",
                "fight started against Wolf",
                "panel GameMenu opened",
                "fight won",
                "quest Hunt Completed",
                "panel RewardPanel opened",
                "panel RewardPanel closed",
                "reward paid for Hunt: money 5 -> 80",
                "money 80",
                "setting language de",
                "item Sword added (1)",
                "item Sword removed (0)",
                "Knight equipped Sword",
                "Knight moved Sword to slot 3",
                "party level 2",
                "main menu",
                "slot -1",
                "place Village",
                "party slot 0: Knight left",
                "game loaded from slot 1: party Knight; level 2; money 80; place Home; quest none",
                "slot 1",
                "place Home",
                "party slot 0: Knight joined",
                "Knight equipped Sword",
            };
            m.Expect("the milestones", string.Join("\n", expected), string.Join("\n", lines.ToArray()));
            ExpectOutcome(outcome);
        }

        // The observer only reads: the game ends the same without it.
        public static IEnumerator ObservingChangesNothing()
        {
            var outcome = new List<string>();
            yield return Play(false, new List<string>(), outcome);
            ExpectOutcome(outcome);
        }

        // Two worn items swapped between a hero's slots each moved, neither put on nor taken off;
        // a worn item replaced by another is: the new one put on, the old one taken off.
        public static IEnumerator WornItemsSwappedAreMovedNotTakenOff()
        {
            Mismatches m = ScreenFixture.m;
            SaverTables.World w = ScreenFixture.world;
            GameHub hub = w.hub;
            hub.atMainMenu = false;
            hub.saveSlot = 1;
            Build();
            Character knight = hub.RecruitCharacter(w.knight, w.fighter, 0);
            knight.equipment[0] = w.sword.CreateRandom(2, "Sharp", null);
            knight.equipment[2] = CharacterSupport.New<Item>("Shield");
            var log = new LogCapture();
            var lines = new List<string>();
            try
            {
                ScreenFixture.Node("Observer", null, Vector3.zero).AddComponent<MilestoneObserver>();
                yield return ScreenFixture.Frames(2);
                knight.SwapItem(0, 2);
                yield return ScreenFixture.Frames(1);
                knight.equipment[2] = CharacterSupport.New<Item>("Axe");
                yield return ScreenFixture.Frames(1);
            }
            finally
            {
                log.Dispose();
            }
            foreach (string line in log.lines)
                if (line.StartsWith("log: " + MilestoneObserver.Prefix + "Knight ", StringComparison.Ordinal))
                    lines.Add(line.Substring(("log: " + MilestoneObserver.Prefix).Length));
            m.Expect("the worn items' lines",
                     string.Join("\n", new[] { "Knight equipped Sword", "Knight equipped Shield", "Knight moved Shield to slot 0", "Knight moved Sword to slot 2",
                                               "Knight equipped Axe", "Knight took off Sword" }),
                     string.Join("\n", lines.ToArray()));
        }

        // The game as saved, and as loaded again from its slot.
        private static void ExpectOutcome(List<string> outcome)
        {
            const string game = "0:Knight/Fighter L1 H10 E2 X2 A0 B0 P0 [-,-,-,Sword+Sharp/2] (slash0,Parry0) items Potion/0x1,Bread/0x1 money 80 place Home level 2";
            ScreenFixture.m.Expect("the game played", game + " / " + game, string.Join(" / ", outcome.ToArray()));
        }
    }
}
