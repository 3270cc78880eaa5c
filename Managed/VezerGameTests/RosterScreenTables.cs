using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The roster by touch: the strip and its focus, moving characters into the party in the slot
    // order and back, dismissal and skill reset, the empty notice, and what closing announces.
    public static class RosterScreenTables
    {
        private sealed class Roster
        {
            public RosterScreen screen;
            public GameObject add, dismiss, reset, close, sheet;
        }

        private static void Texts()
        {
            QuestTables.EmptyTexts();
            LanguageTables.tables[ScreenTexts.InterfaceTable] = ScreenFixture.TextTable(
                ScreenTexts.RosterPartyFullTitleKey, "Full", ScreenTexts.RosterPartyFullKey, "Five at most", ScreenTexts.RosterTooFewTitleKey, "Too few", ScreenTexts.RosterTooFewKey,
                "Keep more", ScreenTexts.RosterDismissTitleKey, "Dismiss", ScreenTexts.RosterDismissQuestionKey, "Send away", ScreenTexts.RosterResetTitleKey, "Reset",
                ScreenTexts.RosterResetQuestionKey, "Reset", ScreenTexts.RosterNoMoneyTitleKey, "Short", ScreenTexts.RosterNoMoneyKey, "Not enough money");
            LanguageTables.tables[GameConstants.CharacterNameTable] = ScreenFixture.TextTable("Ann", "Ann", "Bob", "Bob", "Cid", "Cid", "Dan", "Dan", "Eve", "Eve", "Fay", "Fay", "Fighter", "Fighter", "Class1", "Scout");
            ScreenFixture.LevelPrefixText("Lv");
        }

        private static Roster NewRoster()
        {
            ScreenFixture.AddSprite("hero", 8, 8);
            GameObject holder = ScreenFixture.Node("Roster", null, Vector3.zero);
            holder.SetActive(false);
            var r = new Roster { screen = holder.AddComponent<RosterScreen>() };
            // As in the game's content: the window component beside the screen, which answers a
            // plain "Close" by closing.
            holder.AddComponent<Window>();
            RosterScreen s = r.screen;
            s.rosterInfoPanel = ScreenFixture.Node("Info", holder, new Vector3(0f, 150f, 0f));
            s.rosterInfoLabel = ScreenFixture.Label("InfoText", s.rosterInfoPanel, Vector3.zero);
            s.rosterStrip = ScreenFixture.Node("Strip", holder, new Vector3(0f, 60f, 0f)).transform;
            GameObject entry = ScreenFixture.Template("Entry");
            entry.AddComponent<UISprite>();
            ScreenFixture.Collider(entry, new Vector2(60f, 60f));
            ParentFinder tap = entry.AddComponent<ParentFinder>();
            tap.targetName = "Roster";
            tap.methodName = "FocusEntry";
            foreach (string child in new[] { ScreenTexts.RosterCharacterChild, ScreenTexts.RosterClassChild })
            {
                var go = new GameObject(child);
                go.transform.parent = entry.transform;
                go.AddComponent<UISprite>().SetAtlas(ScreenFixture.atlas);
            }
            s.rosterEntryPrefab = entry;
            for (int slot = 0; slot < RosterScreen.PartySlots; ++slot)
                s.partySlotObjects.Add(ScreenFixture.Button("Slot" + slot, holder, new Vector3(-160f + 80f * slot, -40f, 0f), new Vector2(60f, 40f), holder,
                                                            "MoveSlot" + slot + "ToReserve"));
            s.emptyRosterNotice = ScreenFixture.Node("Empty", holder, new Vector3(0f, 0f, 0f));
            var size = new Vector2(70f, 36f);
            r.add = ScreenFixture.Button("Add", holder, new Vector3(-120f, -120f, 0f), size, holder, "AddFocusedToParty");
            r.dismiss = ScreenFixture.Button("Dismiss", holder, new Vector3(-40f, -120f, 0f), size, holder, "AskDismissFocused");
            r.reset = ScreenFixture.Button("Reset", holder, new Vector3(40f, -120f, 0f), size, holder, "AskResetSkills");
            r.close = ScreenFixture.Button("Close", holder, new Vector3(120f, -120f, 0f), size, holder, "CloseIfAllowed");
            r.sheet = ScreenFixture.Button("Sheet", holder, new Vector3(0f, -180f, 0f), size, holder, "OpenCharacterPanel");
            return r;
        }

        private static Character Reserve(string name, CharacterClass characterClass, int level)
        {
            SaverTables.World w = ScreenFixture.world;
            Character c = SaverTables.Hero(w, RosterScreen.FirstReserveSlot + w.hub.roster.Count, level, 1, 2);
            c.name = name;
            c.characterClass = characterClass;
            c.spritePrefix = "hero";
            w.hub.roster.Add(c);
            return c;
        }

        private static Character Party(string name, int slot, CharacterClass characterClass)
        {
            SaverTables.World w = ScreenFixture.world;
            Character c = SaverTables.Hero(w, slot, 3);
            c.name = name;
            c.characterClass = characterClass;
            w.hub.party[slot] = c;
            return c;
        }

        private static void Anchors()
        {
            GameHub hub = ScreenFixture.world.hub;
            GameObject view = ScreenFixture.Node("PartyView", null, new Vector3(0f, -200f, 0f));
            hub.partySlotAnchors.Clear();
            for (int slot = 0; slot < RosterScreen.PartySlots; ++slot)
                hub.partySlotAnchors.Add(ScreenFixture.Node("Anchor" + slot, view, new Vector3(-100f + 50f * slot, 0f, 0f)));
        }

        private static string Names(List<Character> list)
        {
            var names = new List<string>();
            foreach (Character c in list)
                names.Add(c.name + "@" + c.slot);
            return string.Join(" ", names.ToArray());
        }

        // "<info shown>:<info text> | <strip x> | <entries> | <slots shown>".
        private static string Shown(Roster r)
        {
            RosterScreen s = r.screen;
            var slots = new List<string>();
            foreach (GameObject slot in s.partySlotObjects)
                slots.Add(slot.activeSelf ? "1" : "0");
            int entries = 0;
            foreach (Transform child in s.rosterStrip)
                if (child != null)
                    ++entries;
            return s.rosterInfoPanel.activeSelf + ":" + s.rosterInfoLabel.GetText() + " | " + Mathf.Round(s.rosterStrip.localPosition.x) + " | " + entries + " | " +
                   string.Join("", slots.ToArray());
        }

        public static IEnumerator StripFocusAndTheSlotOrder()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            SaverTables.World w = ScreenFixture.world;
            CharacterClass scout = CharacterSupport.NewClass(1);
            Anchors();
            foreach (string name in new[] { "Ann", "Bob", "Cid", "Dan", "Eve", "Fay" })
                Reserve(name, w.fighter, 4);
            Roster r = NewRoster();
            r.screen.gameObject.SetActive(true);
            yield return ScreenFixture.Wait(0.7f);
            m.Expect("opened on the middle one, the strip moved to it", "True:Dan, Fighter Lv 4 | -255 | 6 | 00000", Shown(r));
            yield return ScreenFixture.Tap(r.screen.rosterStrip.GetChild(4).gameObject);
            yield return ScreenFixture.Wait(0.7f);
            m.Expect("an entry tapped takes the focus", "True:Eve, Fighter Lv 4 | -340 | 6 | 00000", Shown(r));

            // Five moved into the party: the slots fill in the order 2, 3, 1, 4, 0.
            var order = new List<string>();
            for (int i = 0; i < 5; ++i)
            {
                yield return ScreenFixture.Tap(r.add);
                yield return ScreenFixture.Frames(2);
                foreach (KeyValuePair<int, Character> member in w.hub.party)
                    if (!order.Contains(member.Key + "")) order.Add(member.Key + "");
            }
            m.Expect("the slot order", "2 3 1 4 0", string.Join(" ", order.ToArray()));
            m.Expect("the reserve renumbered from 5, the focus kept in range", "Ann@5 | 0", Names(w.hub.roster) + " | " + r.screen.focusIndex);
            m.Expect("the slots shown", "11111", Shown(r).Substring(Shown(r).Length - 5));
            Character inTwo = w.hub.party[2];
            m.Expect("placed at the anchor, 20 below and 0.1 in front", new Vector3(0f, -20f, 0.1f).ToString(),
                     (inTwo.transform.localPosition - w.hub.partySlotAnchors[2].transform.localPosition).ToString());
            yield return ScreenFixture.Tap(r.add);
            m.Expect("a sixth: the party-full notice", "Notice Full: Five at most", NeighbourFakes.PopupsJoined());
            NeighbourFakes.ClosePopups();

            Character fromThree = w.hub.party[3];
            string heroStats = fromThree.GetLevel() + " " + fromThree.GetMaxHealth() + " " + fromThree.GetAttack();
            yield return ScreenFixture.Tap(r.screen.partySlotObjects[3]);
            yield return ScreenFixture.Wait(0.7f);
            m.Expect("slot 3 back to the reserve, at the focus", "Fay@5 Ann@6 False", Names(w.hub.roster) + " " + w.hub.party.ContainsKey(3));
            m.Expect("in the reserve still a hero: its level, health and attack as in the party", heroStats,
                     fromThree.GetLevel() + " " + fromThree.GetMaxHealth() + " " + fromThree.GetAttack());
            m.Expect("shown", "11101", Shown(r).Substring(Shown(r).Length - 5));
            QuestTables.ForgetTexts();
            Object.DestroyImmediate(scout.gameObject);
        }

        public static IEnumerator DismissResetAndClosing()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            SaverTables.World w = ScreenFixture.world;
            CharacterClass scout = CharacterSupport.NewClass(1);
            Anchors();
            Party("Ann", 2, w.fighter);
            Character bob = Reserve("Bob", w.fighter, 4);
            Roster r = NewRoster();
            r.screen.gameObject.SetActiveRecursively(true);

            // The sheet button opens the character panel on the focused reserve character's sheet.
            GameObject panelHolder = ScreenFixture.Node("Panel", null, Vector3.zero);
            panelHolder.SetActive(false);
            SlotPanel panel = panelHolder.AddComponent<SlotPanel>();
            panel.subPanels.Add(ScreenFixture.Node("Inventory", panelHolder, Vector3.zero));
            panel.subPanels.Add(ScreenFixture.Node("Sheet", panelHolder, Vector3.zero));
            NeighbourFakes.Register(ServiceTexts.SlotPanelObject, panelHolder);
            yield return ScreenFixture.Tap(r.sheet);
            m.Expect("the panel on Bob's (the first reserve slot's) sheet page", "True 5 False True",
                     panelHolder.activeSelf + " " + panel.slotIndex + " " + panel.subPanels[0].activeSelf + " " + panel.subPanels[1].activeSelf);
            Object.DestroyImmediate(panelHolder);

            yield return ScreenFixture.Tap(r.dismiss);
            m.Expect("two characters in all: no dismissal", "Notice Too few: Keep more", NeighbourFakes.PopupsJoined());
            yield return ScreenFixture.Tap(r.close);
            m.Expect("one in the party: it stays open", "True Notice Too few: Keep more|Notice Too few: Keep more", r.screen.gameObject.activeSelf + " " + NeighbourFakes.PopupsJoined());
            NeighbourFakes.ClosePopups();

            w.hub.money = 60;
            int pointsBefore = bob.unspentPoints;
            yield return ScreenFixture.Tap(r.reset);
            m.Expect("the reset question", "Confirm Reset: Reset\nBob, Fighter? ($50)", NeighbourFakes.PopupsJoined());
            NeighbourFakes.OpenChoice().Confirm();
            yield return ScreenFixture.Frames(2);
            m.Expect("paid 50, the points back", "10 " + (pointsBefore + 3), w.hub.money + " " + bob.unspentPoints);
            m.Expect("the skills at 0", "0 0", bob.skills[0].level + " " + bob.skills[1].level);
            NeighbourFakes.ClosePopups();
            yield return ScreenFixture.Tap(r.reset);
            NeighbourFakes.OpenChoice().Confirm();
            yield return ScreenFixture.Frames(2);
            m.Expect("10 is short of 50", "ShortNotice Short: Not enough money 10", NeighbourFakes.Popups().FindLast(p => true) + " " + w.hub.money);
            NeighbourFakes.ClosePopups();

            // Same classes in the same slots, though another member: nothing said.
            yield return ScreenFixture.Tap(r.add);
            m.Expect("Bob joins slot 3", "Bob", w.hub.party[3].name);
            r.screen.gameObject.SetActiveRecursively(false);
            r.screen.gameObject.SetActiveRecursively(true);
            Object.DestroyImmediate(w.hub.party[2].gameObject);
            Party("Cid", 2, w.fighter);
            NeighbourFakes.ClearChat();
            yield return ScreenFixture.Tap(r.close);
            m.Expect("same classes: closed, no line", "False ", r.screen.gameObject.activeSelf + " " + NeighbourFakes.ChatJoined());

            r.screen.gameObject.SetActiveRecursively(true);
            Party("Dan", 0, scout);
            yield return ScreenFixture.Tap(r.close);
            m.ExpectTrue("a new class: the changed line: " + NeighbourFakes.ChatJoined(), NeighbourFakes.ChatJoined().StartsWith("line " + (int)ChatCategory.PartyChanged));
            NeighbourFakes.ClearChat();
            r.screen.gameObject.SetActiveRecursively(true);
            Object.DestroyImmediate(w.hub.party[0].gameObject);
            w.hub.party.Remove(0);
            yield return ScreenFixture.Tap(r.close);
            m.ExpectTrue("one gone, no new class: the kept line: " + NeighbourFakes.ChatJoined(), NeighbourFakes.ChatJoined().StartsWith("line " + (int)ChatCategory.PartyKept));

            // Dismissal with three in all.
            NeighbourFakes.ClearChat();
            Reserve("Eve", w.fighter, 2);
            r.screen.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Tap(r.dismiss);
            m.Expect("the dismissal question", "Confirm Dismiss: Send away\nEve, Fighter?", NeighbourFakes.PopupsJoined());
            Character eve = w.hub.roster[0];
            NeighbourFakes.OpenChoice().Confirm();
            yield return ScreenFixture.Wait(0.5f);
            m.Expect("gone, the reserve empty, the info hidden, the strip at 0, no entries", "True 0 False 0 0",
                     (eve == null) + " " + w.hub.roster.Count + " " + r.screen.rosterInfoPanel.activeSelf + " " + Mathf.Round(r.screen.rosterStrip.localPosition.x) + " " +
                     r.screen.rosterStrip.childCount);
            m.ExpectTrue("the dismissed line: " + NeighbourFakes.ChatJoined(), NeighbourFakes.ChatJoined().StartsWith("line " + (int)ChatCategory.Dismissed));
            m.Expect("the empty notice shows", true, r.screen.emptyRosterNotice.activeSelf);
            yield return ScreenFixture.Wait(3.2f);
            m.Expect("and goes after about 3.45 s", false, r.screen.emptyRosterNotice.activeSelf);

            // A party still to be hired, nobody in the reserve: the roster lets the player go.
            foreach (int slot in new List<int>(w.hub.party.Keys))
                if (slot != 2)
                {
                    Object.DestroyImmediate(w.hub.party[slot].gameObject);
                    w.hub.party.Remove(slot);
                }
            NeighbourFakes.ClosePopups();
            yield return ScreenFixture.Tap(r.close);
            m.Expect("one in the party, an empty reserve: closed without a notice", "False ",
                     r.screen.gameObject.activeSelf + " " + NeighbourFakes.PopupsJoined());
            QuestTables.ForgetTexts();
            Object.DestroyImmediate(scout.gameObject);
        }
    }
}
