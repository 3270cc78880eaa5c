using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // A played game through the real saver and back: a new game in slot 1, two heroes hired and
    // levelled, money earned, items found and one worn, a second place reached, a campaign quest
    // under way with its target and count while the campaign runs, another quest completed. Going back to the main menu
    // writes the save file; a fresh store reads that file, a fresh hub starts at the menu and loads
    // the slot as the save slot screen does, and the game is the one that was left.
    public static class SaveRoundTripTables
    {
        private static string Game(GameHub hub)
        {
            Quest quest = hub.activeQuest;
            Character target = quest != null ? quest.GetTargetFighter() : null;
            return SaverTables.Describe(hub) + "\nmoney " + hub.money + ", level " + hub.progress.level + " (" + hub.progress.points + " points), place " +
                   hub.currentPlaceName + " (visited " + string.Join("|", hub.visitedPlaces.ToArray()) + "), steps " + hub.stepCount + ", completed " +
                   string.Join("|", hub.completedQuests.ToArray()) + "\nquest " +
                   (quest != null ? quest.name + " " + quest.stage + " " + quest.kind + " " + quest.count + "/" + quest.requiredCount + " target " +
                                        (target != null ? target.name : "none")
                                  : "none");
        }

        private static Quest CampaignQuest(SaverTables.World w, string name, QuestKind kind)
        {
            Quest quest = SaverTables.Template<Quest>(name);
            quest.kind = kind;
            quest.requiredCount = 3;
            w.campaign.quests.Add(quest);
            return quest;
        }

        public static IEnumerator APlayedGameComesBackFromTheSaveFile()
        {
            Mismatches m = ScreenFixture.m;
            QuestTables.EmptyTexts();
            SaverTables.World w = ScreenFixture.world;
            Character wolf = SaverTables.Template<Character>("Wolf");
            w.registry.characterTemplates.Add(wolf);
            w.registry.Awake();
            Quest hunt = CampaignQuest(w, "HuntWolf", QuestKind.Hunt);
            // A first quest done, the campaign's final quest still ahead: the campaign runs (its key
            // stays), and the quest under way is saved and loaded all the same.
            CampaignQuest(w, "FirstSteps", QuestKind.Visit);
            w.campaign.finalQuest = CampaignQuest(w, "TheEnd", QuestKind.Visit);
            GameObject menu = ScreenFixture.Node(ServiceTexts.MainMenuObject, null, Vector3.zero);
            ScreenFixture.root.AddComponent<SceneObjectRegistry>();

            GameHub hub = w.hub;
            hub.atMainMenu = true;
            hub.saveSlot = 1;
            hub.money = 5;
            IEnumerator newGame = hub.NewGameRoutine();
            while (newGame.MoveNext())
            {
            }
            Character ada = hub.RecruitCharacter(w.knight, w.fighter, 0);
            Character brom = hub.RecruitCharacter(w.knight, w.fighter, 3);
            ada.AddExperience(400);
            ada.health = 12;
            brom.energy = 3;
            hub.AddMoney(18);
            Item sword = w.sword.CreateRandom(3, "Sharp", "OfFire");
            hub.AddItem(sword);
            hub.AddItem(w.potion);
            hub.RemoveItem(sword);
            ada.EquipItem(sword, 1);
            hub.EnterPlace("Forest");
            hub.AddSteps(2);
            hub.RecordQuestCompleted("FirstSteps");
            var copy = (GameObject)VezerEngine.Object.Instantiate(hunt.gameObject);
            copy.name = hunt.name;
            Quest running = copy.GetComponent<Quest>();
            running.stage = QuestState.Active;
            hub.activeQuest = running;
            running.SetTargetFighter(wolf);
            running.SaveState(2);
            hub.progress.points = 40;
            GameSaver.SaveCounter();
            GameSaver.SaveCharacter();
            GameSaver.SaveInventory();
            yield return ScreenFixture.Frames(1);
            string played = Game(hub);
            m.Expect("the game played (the test's own check of its set-up)", true,
                     played.Contains("Sword+Sharp+OfFire/3") && played.Contains("quest HuntWolf Active Hunt 2/3 target Wolf") && played.Contains("place Forest"));

            // Back to the menu: the save file is written. Then everything goes but the file.
            string file = w.store.filePath;
            hub.ReturnToMainMenu(false);
            m.Expect("the save file written", true, System.IO.File.Exists(file));
            VezerEngine.Object.DestroyImmediate(w.store.gameObject);
            SaveLocation store = SaveStoreSupport.NewStore(System.IO.Path.GetDirectoryName(file));
            m.Expect("a fresh store reads the file", true, store != w.store && SaveLocation.instance == store && store.HasKey(GameSaverKeys.SavedGameKey));
            GameHub loaded = SaverTables.NewWorldHub(w);
            loaded.currentCampaign = null;
            loaded.Start();
            m.Expect("the fresh hub starts at the menu with the money", "True 23", loaded.atMainMenu + " " + loaded.money);
            loaded.saveSlot = 1;
            GameSaver.LoadGame();
            yield return ScreenFixture.Frames(1);
            m.Expect("the campaign still runs", true, loaded.HasSlotKey());
            m.Expect("the game loaded from the file", played, Game(loaded));
            m.Expect("the worn sword is no inventory key", 0, loaded.GetItemCount(loaded.party[0].equipment[1]));
            m.Expect("the menu hidden", false, menu.activeSelf && loaded.atMainMenu);
        }
    }
}
