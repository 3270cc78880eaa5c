using System;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The hub's rules: money, the twenty-key inventory, the level counter, the party's levels,
    // counts, revives, experience and recruits, quests, places and the new-game reset.
    public static class HubTables
    {
        private static string Lines(LineRecorder recorder)
        {
            return string.Join("|", recorder.lines.ToArray());
        }

        public static string MoneyAndInventory()
        {
            var m = new Mismatches();
            SaverTables.World w = SaverTables.NewWorld();
            GameHub hub = w.hub;
            hub.money = 7;
            m.Expect("spending 8 of 7 is refused", "False 7", hub.SpendMoney(8) + " " + hub.money);
            m.Expect("and changes nothing", "  False", Lines(NeighbourFakes.sounds) + " " + string.Join("|", NeighbourFakes.Events().ToArray()) + " " + w.store.HasKey(GameSaverKeys.MoneyKey));
            m.Expect("spending 7 leaves 0", "True 0 0", hub.SpendMoney(7) + " " + hub.money + " " + w.store.GetString(GameSaverKeys.MoneyKey));
            m.Expect("the spend sound, text and event", "spend -7 RGBA(0.800, 0.700, 0.200, 1.000) moneySpent 7",
                     Lines(NeighbourFakes.sounds) + " " + NeighbourFakes.FloatingTextsJoined("|") + " " + string.Join("|", NeighbourFakes.Events().ToArray()));
            NeighbourFakes.Reset();
            hub = SaverTables.NewWorldHub(w);
            hub.money = 3;
            hub.AddMoney(0);
            m.Expect("adding 0: the coin sound, no text, saved, reported", "coins 0 3 moneyEarned 3 moneyTotal 0",
                     Lines(NeighbourFakes.sounds) + " " + NeighbourFakes.FloatingTexts().Count + " " + w.store.GetString(GameSaverKeys.MoneyKey) + " " +
                     string.Join("|", NeighbourFakes.Events().ToArray()) + " " + Lines(NeighbourFakes.Scores()));
            hub.AddMoney(5);
            m.Expect("a gain shows its text at the money display", "+5 RGBA(1.000, 0.900, 0.400, 1.000)", NeighbourFakes.FloatingTexts()[0]);
            m.Expect("the total gained is reported and kept apart from the balance", "8 5 moneyTotal 0|moneyTotal 5",
                     w.store.GetString(GameSaverKeys.MoneyKey) + " " + w.store.GetString(ServiceTexts.MoneyLeaderboard) + " " + Lines(NeighbourFakes.Scores()));

            var items = new List<Item>();
            for (int i = 0; i < 21; ++i)
                items.Add(CharacterSupport.New<Item>("Thing" + i));
            for (int i = 0; i < 19; ++i)
                hub.AddItem(items[i]);
            m.Expect("19 keys, no notice", "19 0", hub.inventory.Count + " " + NeighbourFakes.Popups().Count);
            hub.AddItem(items[19]);
            m.Expect("the 20th is added with the notice", "20 1 1", hub.inventory.Count + " " + NeighbourFakes.Popups().Count + " " + hub.GetItemCount(items[19]));
            NeighbourFakes.ClearEvents();
            hub.AddItem(items[20]);
            m.Expect("the 21st is refused with the notice", "20 2 0 inventoryFull true", hub.inventory.Count + " " + NeighbourFakes.Popups().Count + " " +
                     hub.GetItemCount(items[20]) + " " + string.Join("|", NeighbourFakes.Events().ToArray()));
            hub.AddItem(items[3]);
            m.Expect("an owned item still counts up", 2, hub.GetItemCount(items[3]));
            hub.RemoveItem(items[3]);
            hub.RemoveItem(items[3]);
            m.Expect("the last piece removes the key", "19 False", hub.inventory.Count + " " + hub.inventory.ContainsKey(items[3]));
            w.store.DeleteKey(GameSaverKeys.SlotKey(1, GameSaverKeys.InventoryKey));
            hub.RemoveItem(items[20]);
            m.Expect("removing what is not owned only saves", true, w.store.HasKey(GameSaverKeys.SlotKey(1, GameSaverKeys.InventoryKey)));

            hub.inventory.Clear();
            hub.AddItem(w.sword);
            Item variant = new List<Item>(hub.inventory.Keys)[0];
            m.Expect("a random template goes in as a variant of itself", "False True", ReferenceEquals(variant, w.sword) + " " + (variant.prefix != null || variant.suffix != null));
            Item scroll = CharacterSupport.New<Item>(ServiceTexts.ExcludedConsumableName);
            scroll.kind = Item.ConsumableKind;
            Item waiting = CharacterSupport.New<Item>("Waiting");
            waiting.kind = Item.ConsumableKind;
            waiting.duration = 2;
            hub.AddItem(w.potion);
            hub.AddItem(w.potion);
            hub.AddItem(scroll);
            hub.AddItem(waiting);
            m.Expect("consumable keys, ready ones", "2 1", hub.CountConsumables() + " " + hub.CountReadyConsumables());
            m.Expect("no template below the level", null, hub.GrantRandomItemAtLevel(0, 2));
            m.Expect("one at a higher level", "Sword", hub.GrantRandomItemAtLevel(0, 9).name);
            SaverTables.CleanUpWorld();
            return m.ToString();
        }

        private static string Counter(GameHub hub, int frames)
        {
            var shown = new List<string>();
            for (int i = 0; i < frames; ++i)
            {
                hub.FrameUpdate();
                shown.Add(hub.progress.shownPoints.ToString());
            }
            return string.Join(" ", shown.ToArray());
        }

        // An equip swap takes one piece of the new item and puts the worn one back. The full
        // notice is for the inventory filling: a swap that ends with more keys than it began with
        // at the limit shows it, one that ends at or below its start does not, and one that would
        // need a 21st key is refused with it.
        public static string EquipSwapsNoticeOnlyTheInventoryFilling()
        {
            var m = new Mismatches();
            SaverTables.World w = SaverTables.NewWorld();
            // keys before the swap, pieces of the new item, whether the worn one is owned too:
            // keys after, notices, the slot's item, events.
            var rows = new object[][]
            {
                new object[] { 20, 1, false, "20 0 New " },
                new object[] { 19, 1, false, "19 0 New " },
                new object[] { 19, 2, false, "20 1 New " },
                new object[] { 20, 1, true, "19 0 New " },
                new object[] { 20, 2, true, "20 0 New " },
                new object[] { 20, 2, false, "20 1 Worn inventoryFull true" },
            };
            foreach (object[] row in rows)
            {
                int keys = (int)row[0], pieces = (int)row[1];
                bool owned = (bool)row[2];
                string name = keys + " keys, " + pieces + " of the new item" + (owned ? ", the worn one owned" : "");
                NeighbourFakes.Reset();
                GameHub hub = SaverTables.NewWorldHub(w);
                Character hero = SaverTables.Hero(w, 0, 1);
                hub.party[0] = hero;
                Item worn = CharacterSupport.New<Item>("Worn");
                Item fresh = CharacterSupport.New<Item>("New");
                hero.equipment[1] = worn;
                for (int i = 0; i < pieces; ++i)
                    hub.AddPiece(fresh);
                for (int i = 0; i < keys - 1 - (owned ? 1 : 0); ++i)
                    hub.AddPiece(CharacterSupport.New<Item>("Filler" + i));
                if (owned)
                    hub.AddPiece(worn);
                m.Expect(name + ": the keys before", keys, hub.inventory.Count);
                NeighbourFakes.ClosePopups();
                NeighbourFakes.ClearEvents();
                hero.EquipItem(fresh, 1);
                var events = NeighbourFakes.Events().FindAll(e => e.StartsWith(ServiceTexts.InventoryFullEvent, StringComparison.Ordinal));
                m.Expect(name, (string)row[3], hub.inventory.Count + " " + NeighbourFakes.Popups().Count + " " + hero.equipment[1].name + " " +
                                               string.Join("|", events.ToArray()));
            }
            NeighbourFakes.Reset();
            GameHub plain = SaverTables.NewWorldHub(w);
            for (int i = 0; i < 19; ++i)
                plain.AddPiece(CharacterSupport.New<Item>("Thing" + i));
            NeighbourFakes.ClosePopups();
            plain.AddPiece(CharacterSupport.New<Item>("Twentieth"));
            m.Expect("a new 20th key by itself: the notice", "20 1", plain.inventory.Count + " " + NeighbourFakes.Popups().Count);
            SaverTables.CleanUpWorld();
            return m.ToString();
        }

        public static string LevelCounter()
        {
            var m = new Mismatches();
            SaverTables.World w = SaverTables.NewWorld();
            GameHub hub = w.hub;
            hub.progress = new ProfileData { level = 1, points = 45 };
            m.Expect("a twentieth of the distance, at least one", "2 4 6 7 8 9 10", Counter(hub, 7));
            Counter(hub, 60);
            m.Expect("it stops at 45 without a level-up", "1 45 45", hub.progress.level + " " + hub.progress.shownPoints + " " + hub.progress.points);
            hub.progress = new ProfileData { level = 1, points = 70, shownPoints = 69 };
            Counter(hub, 1);
            m.Expect("it reaches 70", "1 70", hub.progress.level + " " + hub.progress.shownPoints);
            Counter(hub, 1);
            m.Expect("the frame after: level 2, the rest carried", "2 0 10 coins", hub.progress.level + " " + hub.progress.shownPoints + " " + hub.progress.points + " " +
                     Lines(NeighbourFakes.sounds));
            m.Expect("the counter saved", "2 10", w.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.ProgressLevelKey)) + " " +
                     w.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.ProgressPointsKey)));
            hub.progress = new ProfileData { level = 3, points = 5, shownPoints = 100 };
            m.Expect("falling by at least one", "96 92", Counter(hub, 2));
            hub.atMainMenu = true;
            m.Expect("still at the main menu", "92", Counter(hub, 1));
            SaverTables.CleanUpWorld();
            return m.ToString();
        }

        public static string PartyRules()
        {
            var m = new Mismatches();
            SaverTables.World w = SaverTables.NewWorld();
            GameHub hub = w.hub;
            m.Expect("empty party: levels 1 and 1, all done", "1 1 True", hub.GetPartyLevel() + " " + hub.GetHighestPartyLevel() + " " + hub.AllPartyMembersDone());
            Character a = SaverTables.Hero(w, 0, 3), b = SaverTables.Hero(w, 1, 4), c = SaverTables.Hero(w, 2, 4);
            hub.party[0] = a;
            hub.party[1] = b;
            hub.party[2] = c;
            m.Expect("levels 3 4 4", "3 4", hub.GetPartyLevel() + " " + hub.GetHighestPartyLevel());
            var costs = new List<string>();
            foreach (int level in new[] { 1, 2, 3, 10 })
                costs.Add(GameHub.GetReviveCost(level).ToString());
            m.Expect("revive costs for 1 2 3 10", "0 0 1 15", string.Join(" ", costs.ToArray()));
            hub.money = 0;
            m.Expect("no revive affordable", false, hub.CanAffordAnyRevive());
            hub.money = 1;
            m.Expect("the level-3 revive costs 1", true, hub.CanAffordAnyRevive());
            hub.ShareExperience(10);
            m.Expect("10 among three living", "3 3 3", a.experience + " " + b.experience + " " + c.experience);
            c.dead = true;
            hub.ShareExperience(10);
            m.Expect("a defeated member gets nothing", "8 8 3", a.experience + " " + b.experience + " " + c.experience);
            m.Expect("living members", 2, hub.CountLivingPartyMembers());
            Character x = SaverTables.Hero(w, 0, 1), y = SaverTables.Hero(w, 1, 1);
            y.dead = true;
            x.hidden = true;
            hub.opponents[0] = x;
            hub.opponents[1] = y;
            m.Expect("living opponents read the defeated flag, ready ones the done flag too", "1 0", hub.CountLivingOpponents() + " " + hub.CountReadyOpponents());

            int before = CharacterObjectCount(w.knight.name);
            using (var log = new LogCapture())
            {
                m.Expect("a recruit into a taken slot is refused", null, hub.RecruitCharacter(w.knight, w.fighter, 1));
                m.Expect("before anything is made", before, CharacterObjectCount(w.knight.name));
                m.Expect("and logged", 1, log.Count("error", "slot 1 is taken"));
            }
            // The template's own pools are low; the class's first item raises the maximum health.
            Item shield = CharacterSupport.New<Item>("HireShield");
            shield.maxHealth = 20;
            w.fighter.defaultItemsA.Insert(0, shield);
            w.knight.health = w.knight.displayedHealth = 3;
            w.knight.energy = w.knight.displayedEnergy = 0;
            Character recruit = hub.RecruitCharacter(w.knight, w.fighter, 4);
            int fullHealth = w.fighter.GetBaseHealth(1, false, false) + 20;
            m.Expect("a recruit joins full, its class item counted, and shows it at once",
                     fullHealth + " " + fullHealth + " " + recruit.GetMaxEnergy() + " " + recruit.GetMaxEnergy() + " True",
                     recruit.health + " " + recruit.displayedHealth + " " + recruit.energy + " " + recruit.displayedEnergy + " " + (recruit.GetMaxEnergy() > 0));
            m.Expect("a recruit joins its slot with its class's skills", "True 1 slash,Parry True", ReferenceEquals(hub.party[4], recruit) + " " + recruit.level + " " +
                     string.Join(",", recruit.skills.ConvertAll(s => s.GetIdentifier()).ToArray()) + " " + ReferenceEquals(recruit.skills[0].owner, recruit));
            m.Expect("its class and hero keys", "1 1 Knight", w.store.GetString("Fighter") + " " + w.store.GetString("Knight") + " " +
                     w.store.GetString(GameSaverKeys.CharacterKey(1, 4, "")));
            SaverTables.CleanUpWorld();
            return m.ToString();
        }

        private static int CharacterObjectCount(string name)
        {
            int count = 0;
            foreach (VezerEngine.Object found in VezerEngine.Object.FindObjectsOfType(typeof(Character)))
                if (found.name == name)
                    ++count;
            return count;
        }

        public static string QuestsPlacesAndNewGame()
        {
            var m = new Mismatches();
            SaverTables.World w = SaverTables.NewWorld();
            GameHub hub = w.hub;
            Quest final = CharacterSupport.New<Quest>("Q2");
            w.campaign.quests.Add(CharacterSupport.New<Quest>("Q1"));
            w.campaign.quests.Add(final);
            w.campaign.finalQuest = final;
            string running = GameSaverKeys.SlotKey(1, GameSaverKeys.CampaignRunningKey);
            w.store.SetString(running, GameSaverKeys.FlagValue);
            hub.RecordQuestCompleted("Q1");
            using (var log = new LogCapture())
            {
                hub.RecordQuestCompleted("Q1");
                m.Expect("a repeat is logged", 1, log.Count("error", "twice: Q1"));
            }
            m.Expect("listed and saved once", "Q1 |Q1 |Q1 True", string.Join(",", hub.completedQuests.ToArray()) + " " +
                     w.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.CompletedQuestsKey)) + " " + w.store.GetString(GameSaverKeys.EverCompletedKey) + " " +
                     w.store.HasKey(running));
            // Its notice speaks the player's language.
            Dictionary<string, Dictionary<string, string>> tables = LanguageTables.tables;
            LanguageTables.tables = new Dictionary<string, Dictionary<string, string>> {
                { ServiceTexts.NoticeTable, new Dictionary<string, string> { { "campaignFinishedTitle", "Gut gemacht" }, { "campaignFinished", "Feldzug beendet." } } },
            };
            hub.RecordQuestCompleted("Q2");
            LanguageTables.tables = tables;
            m.Expect("the final quest ends the campaign, in the player's language", "False Notice Gut gemacht: Feldzug beendet.",
                     w.store.HasKey(running) + " " + NeighbourFakes.PopupsJoined());
            hub.ForgetCompletedQuest("Q1");
            m.Expect("forgotten", "|Q2", w.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.CompletedQuestsKey)));
            m.Expect("still a class unlock", true, hub.IsClassUnlocked("Q1"));

            NeighbourFakes.ClearEvents();
            hub.EnterPlace("Forest");
            Place firstCopy = hub.currentPlace;
            hub.EnterPlace("Forest");
            m.Expect("the visit is stored and reported once", "Forest place Forest", w.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.VisitedPlacesKey)) + " " +
                     string.Join("|", NeighbourFakes.Events().ToArray()));
            m.Expect("the copy is replaced", "False Forest", ReferenceEquals(firstCopy, hub.currentPlace) + " " + hub.currentPlace.name);
            hub.atMainMenu = true;
            hub.MarkPlaceVisited("Home");
            m.Expect("nothing at the main menu", false, hub.IsPlaceVisited("Home"));

            hub.money = 9;
            System.Collections.IEnumerator game = hub.NewGameRoutine();
            m.Expect("all in the first advance", false, game.MoveNext());
            m.Expect("a new game", "False Campaign1 Home 1 1 0 9", hub.atMainMenu + " " + hub.currentCampaign.name + " " + hub.currentPlaceName + " " + hub.stepCount + " " +
                     hub.progress.level + " " + hub.progressTier + " " + hub.money);
            m.Expect("its keys", "Home  1 true 1 1", w.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.VisitedPlacesKey)) + " " +
                     w.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.CompletedQuestsKey)) + " " + w.store.GetString(running) + " " +
                     w.store.GetString(GameSaverKeys.SavedGameKey) + " " + w.store.GetString(GameSaverKeys.SlotUsed(1)) + " " + w.store.GetString(GameSaverKeys.LastSlotKey));
            m.Expect("the starting items", "Potion:1:0:pre::suf:|Bread:1:0:pre::suf:", w.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.InventoryKey)));
            SaverTables.CleanUpWorld();
            return m.ToString();
        }
    }
}
