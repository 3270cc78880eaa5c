using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The save slot screen on the screen fixture: what each slot shows, the step units, the
    // current-slot marker, a load, a new game, the new-game question and the next round.
    public static class SaveSlotScreenTables
    {
        private static Mismatches M
        {
            get { return ScreenFixture.m; }
        }

        private static string Text(string key)
        {
            return LanguageTables.GetText(key, ScreenTexts.ScreenTable);
        }

        private static void SaveSlot(SaveLocation store, int slot, int steps, int rounds, string place, bool finished)
        {
            store.SetString(GameSaverKeys.SlotUsed(slot), GameSaverKeys.FlagValue);
            store.SetString(GameSaverKeys.SlotKey(slot, GameSaverKeys.StepsKey), GameSaverKeys.Number(steps));
            store.SetString(GameSaverKeys.SlotKey(slot, GameSaverKeys.TierKey), GameSaverKeys.Number(rounds));
            store.SetString(GameSaverKeys.SlotKey(slot, GameSaverKeys.PlaceKey), place);
            store.SetString(GameSaverKeys.SlotKey(slot, GameSaverKeys.CampaignKey), "Campaign1");
            if (finished)
                store.SetString(GameSaverKeys.SlotKey(slot, GameSaverKeys.RoundFinishedKey), GameSaverKeys.FlagValue);
        }

        // The row buttons of the last screen made, by slot: a tap selects the slot; and the
        // next-round buttons inside the round-finished objects.
        private static readonly List<GameObject> s_Rows = new List<GameObject>();
        private static readonly List<GameObject> s_NextRounds = new List<GameObject>();

        // A list entry's button: a tap calls the handler on the screen with the slot number.
        private static GameObject EntryButton(string name, GameObject parent, Vector3 at, string screenName, string handler, int slot)
        {
            UISprite sprite = ScreenFixture.Sprite(name, parent, ScreenFixture.AtlasSprite, at, new Vector2(200f, 40f));
            ScreenFixture.Collider(sprite.gameObject, new Vector2(200f, 40f));
            ParentFinder entry = sprite.gameObject.AddComponent<ParentFinder>();
            entry.targetName = screenName;
            entry.methodName = handler;
            entry.numericValue = slot;
            return sprite.gameObject;
        }

        // A tap on an entry, and the frame its message waits.
        private static IEnumerator TapEntry(GameObject entry)
        {
            yield return ScreenFixture.Tap(entry);
            yield return ScreenFixture.Frames(1);
        }

        private static SaveSlotScreen NewScreen(bool newGameMode)
        {
            string name = newGameMode ? "New Game Slots" : "Save Slots";
            s_Rows.Clear();
            s_NextRounds.Clear();
            GameObject holder = ScreenFixture.Node(name, null, Vector3.zero);
            holder.SetActive(false);
            SaveSlotScreen screen = holder.AddComponent<SaveSlotScreen>();
            screen.newGameMode = newGameMode;
            screen.currentSlotMarker = ScreenFixture.Sprite("Marker", holder, ScreenFixture.AtlasSprite, new Vector3(-140f, 0f, 0f), new Vector2(10f, 10f)).gameObject;
            for (int n = 0; n < GameSaverKeys.SlotCount; ++n)
            {
                GameObject row = ScreenFixture.Node("Slot" + n, holder, new Vector3(0f, 120f - 100f * n, 0f));
                s_Rows.Add(EntryButton("Row", row, Vector3.zero, name, "SelectSlot", n));
                screen.summaryLabels.Add(ScreenFixture.Label("Summary", row, new Vector3(0f, 10f, 0f)));
                screen.placeLabels.Add(ScreenFixture.Label("Place", row, new Vector3(0f, -10f, 0f)));
                GameObject finished = ScreenFixture.Node("Next Round", row, new Vector3(0f, -40f, 0f));
                s_NextRounds.Add(EntryButton("Next", finished, Vector3.zero, name, "AskNextRound", n));
                screen.roundFinishedObjects.Add(finished);
            }
            holder.SetActive(true);
            return screen;
        }

        private static string Shown(SaveSlotScreen screen, int n)
        {
            return screen.summaryLabels[n].GetText() + "|" + screen.placeLabels[n].GetText() + "|" + screen.summaryLabels[n].GetColor() + "|" +
                   screen.roundFinishedObjects[n].activeSelf;
        }

        // A hub whose routines can run (its object active) without its own start.
        private static GameHub RunningHub()
        {
            GameHub hub = ScreenFixture.world.hub;
            hub.enabled = false;
            hub.gameObject.SetActive(true);
            return hub;
        }

        public static IEnumerator SlotsLoadAndNewGame()
        {
            Dictionary<string, Dictionary<string, string>> tables = LanguageTables.tables;
            LanguageTables.tables = ScreenLanguage.Tables();
            try
            {
                string step = " " + Text(ScreenTexts.StepUnitKey), steps = " " + Text(ScreenTexts.StepsUnitKey);
                object[][] units = { new object[] { 0, 0, "0" + step + "  " }, new object[] { 1, 0, "1" + step + "  " }, new object[] { 2, 1, "2" + steps + "  *" },
                                     new object[] { 12, 3, "12" + steps + "  ***" } };
                foreach (object[] row in units)
                    M.Expect("summary of " + row[0] + " steps, " + row[1] + " rounds", row[2], SaveSlotScreen.SummaryText((int)row[0], (int)row[1]));

                SaverTables.World w = ScreenFixture.world;
                GameHub hub = RunningHub();
                SaveSlot(w.store, 0, 1, 0, "Forest", false);
                SaveSlot(w.store, 1, 12, 3, "Home", true);
                w.store.SetString(GameSaverKeys.LastSlotKey, "1");
                SaveSlotScreen screen = NewScreen(false);
                yield return ScreenFixture.Frames(1);
                string forest = w.registry.FindPlaceInAnyCampaign("Forest").GetDisplayName();
                M.Expect("a used slot", "1" + step + "  |" + forest + "|" + Color.black + "|False", Shown(screen, 0));
                M.Expect("a finished round", "12" + steps + "  ***|" + w.registry.FindPlaceInAnyCampaign("Home").GetDisplayName() + "|" + Color.black + "|True", Shown(screen, 1));
                M.Expect("an empty slot", Text(ScreenTexts.EmptySlotKey) + "||" + new Color(0f, 0f, 0f, 0.3f) + "|False", Shown(screen, 2));
                M.Expect("the marker beside the last slot, hidden while its round is finished",
                         (screen.summaryLabels[1].transform.position.y - SaveSlotScreen.MarkerDrop).ToString("0.####") + " False",
                         screen.currentSlotMarker.transform.position.y.ToString("0.####") + " " + screen.currentSlotMarker.activeSelf);

                w.store.SetString(GameSaverKeys.LastSlotKey, "0");
                screen.gameObject.SetActive(false);
                screen.gameObject.SetActive(true);
                M.Expect("beside slot 0 and shown", (screen.summaryLabels[0].transform.position.y - SaveSlotScreen.MarkerDrop).ToString("0.####") + " True",
                         screen.currentSlotMarker.transform.position.y.ToString("0.####") + " " + screen.currentSlotMarker.activeSelf);

                yield return TapEntry(s_Rows[0]);
                M.Expect("a used slot loads", "0 False Forest", hub.saveSlot + " " + hub.atMainMenu + " " + hub.currentPlaceName);
                M.Expect("and the screen closes", false, screen.gameObject.activeSelf);

                screen = NewScreen(false);
                yield return ScreenFixture.Frames(1);
                yield return TapEntry(s_Rows[2]);
                yield return ScreenFixture.Frames(1);
                M.Expect("an empty slot starts a new game in it", "2 " + GameSaverKeys.FlagValue, hub.saveSlot + " " + w.store.GetString(GameSaverKeys.SlotUsed(2)));
                M.Expect("closed", false, screen.gameObject.activeSelf);
            }
            finally
            {
                LanguageTables.tables = tables;
            }
        }

        public static IEnumerator NewGameModeAndNextRound()
        {
            SaverTables.World w = ScreenFixture.world;
            GameHub hub = RunningHub();
            SaveSlot(w.store, 0, 7, 0, "Forest", false);
            SaveSlot(w.store, 1, 20, 2, "Forest", true);
            w.store.SetString(GameSaverKeys.SlotKey(1, GameSaverKeys.CompletedQuestsKey), "|Q1");
            w.store.SetString(GameSaverKeys.SlotKey(1, GameSaverKeys.QuestKey), "Q2");
            w.store.SetString(GameSaverKeys.LastSlotKey, "0");
            SaveSlotScreen asking = NewScreen(true);
            Vector3 marker = asking.currentSlotMarker.transform.position;
            yield return ScreenFixture.Frames(1);
            M.Expect("in new-game mode the marker stays", marker.ToString(), asking.currentSlotMarker.transform.position.ToString());

            yield return TapEntry(s_Rows[0]);
            M.Expect("a used slot asks first", 1, NeighbourFakes.Popups().Count);
            yield return TapEntry(s_Rows[2]);
            yield return TapEntry(s_NextRounds[1]);
            M.Expect("taps while the question is open do nothing", "0 1 " + GameSaverKeys.FlagValue, hub.saveSlot + " " + NeighbourFakes.Popups().Count + " " +
                     w.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.RoundFinishedKey)));
            NeighbourFakes.Choose(false);
            M.Expect("cancelled: nothing started", "False 7", asking.popupOpen + " " + w.store.GetString(GameSaverKeys.SlotKey(0, GameSaverKeys.StepsKey)));
            yield return TapEntry(s_Rows[0]);
            NeighbourFakes.Choose(true);
            yield return ScreenFixture.Frames(1);
            M.Expect("confirmed: a new game in the slot", "0 1 False", hub.saveSlot + " " + w.store.GetString(GameSaverKeys.SlotKey(0, GameSaverKeys.StepsKey)) + " " + asking.gameObject.activeSelf);

            SaveSlotScreen screen = NewScreen(false);
            NeighbourFakes.ClearEvents();
            yield return TapEntry(s_NextRounds[1]);
            NeighbourFakes.Choose(true);
            M.Expect("the next round: the round is open again, one more round, the round's quests forgotten, at the start place",
                     "False 3 False False " + GameSaverKeys.FlagValue + " Home",
                     w.store.HasKey(GameSaverKeys.SlotKey(1, GameSaverKeys.RoundFinishedKey)) + " " + w.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.TierKey)) + " " +
                     w.store.HasKey(GameSaverKeys.SlotKey(1, GameSaverKeys.CompletedQuestsKey)) + " " + w.store.HasKey(GameSaverKeys.SlotKey(1, GameSaverKeys.QuestKey)) + " " +
                     w.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.CampaignRunningKey)) + " " + w.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.PlaceKey)));
            List<string> events = NeighbourFakes.Events();
            M.Expect("reported", "nextRound 3", events.Count > 0 ? events[0] : "none");
            M.Expect("and the slot loads", "1 False", hub.saveSlot + " " + screen.gameObject.activeSelf);

            screen.gameObject.SetActive(true);
            screen.AskNextRound(0);
            NeighbourFakes.Choose(true);
            M.Expect("a slot whose round is not finished only loads", "0 1 False", hub.saveSlot + " " +
                     w.store.GetString(GameSaverKeys.SlotKey(0, GameSaverKeys.StepsKey)) + " " + screen.gameObject.activeSelf);
        }
    }
}
