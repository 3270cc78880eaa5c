using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // Records the buttons whose handler its object was sent, by the button's name.
    public class ButtonProbe : MonoBehaviour
    {
        public readonly List<string> calls = new List<string>();

        public void Open(GameObject button) { calls.Add(button.name); }

        public string Take()
        {
            string text = string.Join(" ", calls.ToArray());
            calls.Clear();
            return text;
        }
    }

    // The place facilities panel: which facilities a place and its party show, the grid of the
    // shown buttons, the members-needed notice, and taps on the shown buttons.
    public static class PlaceDetailScreenTables
    {
        private static readonly string[] s_Buttons = { "A", "B", "C1", "C2", "Quest", "D", "E", "H", "F", "I", "G" };

        private static string Shown(Vector3 position)
        {
            return string.Format(CultureInfo.InvariantCulture, "({0},{1})", position.x, position.y);
        }

        // Button i of n, from the grid rules.
        public static string GridPositions()
        {
            var m = new Mismatches();
            var cases = new[]
            {
                new { count = 1, positions = "(7,157)" },
                new { count = 2, positions = "(-28,157) (39,157)" },
                new { count = 3, positions = "(-63,157) (4,157) (71,157)" },
                new { count = 4, positions = "(-98,157) (-31,157) (36,157) (103,157)" },
                new { count = 5, positions = "(-68,157) (-1,157) (66,157) (-33,90) (34,90)" },
                new { count = 6, positions = "(-98,157) (-31,157) (36,157) (103,157) (-28,90) (39,90)" },
                new { count = 10, positions = "(-98,157) (-31,157) (36,157) (103,157) (-168,90) (-101,90) (-34,90) (33,90) (100,90) (167,90)" },
            };
            foreach (var c in cases)
            {
                var shown = new List<string>();
                for (int i = 0; i < c.count; ++i)
                    shown.Add(Shown(PlaceDetailScreen.GridPosition(i, c.count)));
                m.Expect(c.count + " buttons", c.positions, string.Join(" ", shown.ToArray()));
            }
            return m.ToString();
        }

        private class Panel
        {
            public GameObject root;
            public PlaceDetailScreen screen;
            public ButtonProbe probe;
            public readonly Dictionary<string, GameObject> buttons = new Dictionary<string, GameObject>();
            public readonly Dictionary<string, GameObject> placeholders = new Dictionary<string, GameObject>();
        }

        // The panel, closed, with its eleven buttons (each telling the probe its name) over a
        // placeholder each, the quest badge and the notice.
        private static Panel NewPanel()
        {
            var p = new Panel();
            p.root = ScreenFixture.Node("PlacePanel", null, Vector3.zero);
            p.root.SetActive(false);
            p.probe = p.root.AddComponent<ButtonProbe>();
            foreach (string name in s_Buttons)
            {
                if (name != "Quest")
                    p.placeholders[name] = ScreenFixture.Node(name + "Placeholder", p.root, new Vector3(0f, -200f, 0f));
                p.buttons[name] = ScreenFixture.Button(name, p.root, new Vector3(0f, -200f, 0f), new Vector2(60f, 60f), p.root, "Open");
            }
            GameObject badge = ScreenFixture.Node("Badge", p.buttons["Quest"], Vector3.zero);
            GameObject notice = ScreenFixture.Node("MembersNeeded", p.root, Vector3.zero);
            GameObject secondRow = ScreenFixture.Node("SecondRow", p.root, Vector3.zero);
            PlaceDetailScreen s = p.root.AddComponent<PlaceDetailScreen>();
            s.secondRowBackdrop = secondRow;
            s.facilityAButton = p.buttons["A"];
            s.facilityAPlaceholder = p.placeholders["A"];
            s.facilityBButton = p.buttons["B"];
            s.facilityBPlaceholder = p.placeholders["B"];
            s.facilityCFirstButton = p.buttons["C1"];
            s.facilityCFirstPlaceholder = p.placeholders["C1"];
            s.facilityCSecondButton = p.buttons["C2"];
            s.facilityCSecondPlaceholder = p.placeholders["C2"];
            s.questButton = p.buttons["Quest"];
            s.questBadge = badge;
            s.facilityDButton = p.buttons["D"];
            s.facilityDPlaceholder = p.placeholders["D"];
            s.facilityEButton = p.buttons["E"];
            s.facilityEPlaceholder = p.placeholders["E"];
            s.facilityHButton = p.buttons["H"];
            s.facilityHPlaceholder = p.placeholders["H"];
            s.facilityFButton = p.buttons["F"];
            s.facilityFPlaceholder = p.placeholders["F"];
            s.facilityIButton = p.buttons["I"];
            s.facilityIPlaceholder = p.placeholders["I"];
            s.facilityGButton = p.buttons["G"];
            s.facilityGPlaceholder = p.placeholders["G"];
            s.membersNeededNotice = notice;
            p.screen = s;
            return p;
        }

        // The hub's current place with the flags (numbers) set.
        private static Place PlaceWithFlags(params int[] flags)
        {
            GameHub hub = ScreenFixture.world.hub;
            if (hub.currentPlace != null)
                Object.DestroyImmediate(hub.currentPlace.gameObject);
            Place place = ScreenFixture.Track(new GameObject("Forest")).AddComponent<Place>();
            var fields = typeof(PlaceFlags).GetFields(System.Reflection.BindingFlags.Instance | System.Reflection.BindingFlags.Public);
            foreach (int flag in flags)
                fields[flag].SetValue(place.flags, true);
            hub.currentPlace = place;
            hub.currentPlaceName = place.name;
            return place;
        }

        // A party of that many members, the first `down` of them knocked out.
        private static void Party(int members, int down)
        {
            GameHub hub = ScreenFixture.world.hub;
            hub.party.Clear();
            for (int i = 0; i < members; ++i)
            {
                Character member = CharacterSupport.NewCharacter("Member" + i, CharacterSupport.NewClass(0), 1, true);
                member.dead = i < down;
                hub.party[i] = member;
            }
        }

        // The shown buttons in layout order with their places: a button is shown when it and
        // its placeholder are on opposite sides; the order is by local x within rows.
        private static string ShownButtons(Panel p)
        {
            var shown = new List<KeyValuePair<string, Vector3>>();
            foreach (string name in s_Buttons)
                if (p.buttons[name].activeSelf)
                    shown.Add(new KeyValuePair<string, Vector3>(name, p.buttons[name].transform.localPosition));
            shown.Sort((a, b) => a.Value.y != b.Value.y ? b.Value.y.CompareTo(a.Value.y) : a.Value.x.CompareTo(b.Value.x));
            var lines = new List<string>();
            foreach (KeyValuePair<string, Vector3> pair in shown)
                lines.Add(pair.Key + Shown(pair.Value) + (p.placeholders.ContainsKey(pair.Key) && p.placeholders[pair.Key].activeSelf ? "+placeholder" : ""));
            return string.Join(" ", lines.ToArray());
        }

        private static void Open(Panel p)
        {
            p.root.SetActiveRecursively(true);
        }

        private static void Close(Panel p)
        {
            p.root.SetActiveRecursively(false);
        }

        // Each case opens the panel on a place and a party and reads the buttons shown.
        public static IEnumerator ShownFacilities()
        {
            Mismatches m = ScreenFixture.m;
            Panel p = NewPanel();
            GameHub hub = ScreenFixture.world.hub;
            var cases = new[]
            {
                new { name = "no facility but the two always there", flags = new int[0], members = 2, down = 0, quest = false, shown = "H(-28,157) I(39,157)" },
                new { name = "four: nothing shifted", flags = new[] { 3, 5 }, members = 2, down = 0, quest = false, shown = "A(-98,157) B(-31,157) H(36,157) I(103,157)" },
                new { name = "the first C", flags = new[] { 4 }, members = 3, down = 0, quest = false, shown = "C1(-63,157) H(4,157) I(71,157)" },
                new { name = "the second C under flag 0", flags = new[] { 4, 0 }, members = 2, down = 0, quest = false, shown = "C2(-63,157) H(4,157) I(71,157)" },
                new { name = "five: three columns", flags = new[] { 3, 5, 1 }, members = 2, down = 1, quest = false,
                      shown = "A(-68,157) B(-1,157) D(66,157) H(-33,90) I(34,90)" },
                new { name = "ten", flags = new[] { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, members = 2, down = 0, quest = true,
                      shown = "A(-98,157) B(-31,157) C2(36,157) Quest(103,157) D(-168,90) E(-101,90) G(-34,90) H(33,90) F(100,90) I(167,90)" },
                new { name = "no member can act", flags = new[] { 0, 1, 2, 3, 4, 5, 8, 9 }, members = 2, down = 2, quest = true, shown = "I(7,157)" },
            };
            foreach (var c in cases)
            {
                PlaceWithFlags(c.flags);
                Party(c.members, c.down);
                if (hub.activeQuest != null)
                    Object.DestroyImmediate(hub.activeQuest.gameObject);
                hub.activeQuest = c.quest ? CharacterSupport.New<Quest>("Errand") : null;
                Open(p);
                yield return ScreenFixture.Frames(1);
                m.Expect(c.name, c.shown, ShownButtons(p));
                m.ExpectTrue(c.name + ": the notice stays hidden", !p.screen.membersNeededNotice.activeSelf);
                m.Expect(c.name + ": the frame's second row shown with the buttons' second row", c.shown.Contains(",90)"),
                         p.screen.secondRowBackdrop.activeSelf);
                Close(p);
            }
        }

        // The quest button comes with unfinished quests at the place, an active quest or a running
        // campaign; its badge shows the active quest's news, else the running campaign.
        public static IEnumerator QuestButtonAndBadge()
        {
            Mismatches m = ScreenFixture.m;
            Panel p = NewPanel();
            GameHub hub = ScreenFixture.world.hub;
            Party(2, 0);
            Place place = PlaceWithFlags();
            GameObject badge = p.screen.questBadge;

            Open(p);
            yield return ScreenFixture.Frames(1);
            m.ExpectTrue("nothing to do: no quest button", !p.buttons["Quest"].activeSelf);
            Close(p);

            Quest quest = CharacterSupport.New<Quest>("Errand");
            hub.activeQuest = quest;
            quest.hasNews = true;
            Open(p);
            yield return ScreenFixture.Frames(1);
            m.ExpectTrue("an active quest with news: the button and its badge", p.buttons["Quest"].activeSelf && badge.activeSelf);
            Close(p);
            quest.hasNews = false;
            Open(p);
            yield return ScreenFixture.Frames(1);
            m.ExpectTrue("without news: no badge", p.buttons["Quest"].activeSelf && !badge.activeSelf);
            Close(p);

            hub.activeQuest = null;
            SaveLocation.instance.SetString(GameSaverKeys.SlotKey(hub.saveSlot, GameSaverKeys.CampaignRunningKey), GameSaverKeys.FlagValue);
            Open(p);
            yield return ScreenFixture.Frames(1);
            m.ExpectTrue("a running campaign: the button and its badge", p.buttons["Quest"].activeSelf && badge.activeSelf);
            Close(p);
            SaveLocation.instance.DeleteKey(GameSaverKeys.SlotKey(hub.saveSlot, GameSaverKeys.CampaignRunningKey));

            Quest offered = CharacterSupport.New<Quest>("Offered");
            offered.questPlaceName = place.name;
            offered.turnInName = "Home";
            offered.destinationName = "Forest";
            ScreenFixture.world.campaign.quests.Add(offered);
            ScreenFixture.world.campaign.places.Add(place);
            Open(p);
            yield return ScreenFixture.Frames(1);
            m.Expect("a quest still offered here", "Quest(-63,157) H(4,157) I(71,157)", ShownButtons(p));
            m.ExpectTrue("and no badge", !badge.activeSelf);
            Close(p);
            ScreenFixture.world.campaign.quests.Remove(offered);
            ScreenFixture.world.campaign.places.Remove(place);
        }

        // A tap on a shown button reaches its handler through the event camera; the panel pops in
        // and sets the detail-view flag while it is open; a party of one sees only the notice,
        // which goes once a second member joins.
        public static IEnumerator TapsPulseAndNotice()
        {
            Mismatches m = ScreenFixture.m;
            Panel p = NewPanel();
            GameHub hub = ScreenFixture.world.hub;
            PlaceWithFlags(3, 5, 1);
            Party(2, 0);
            Open(p);
            m.ExpectTrue("the detail view is flagged while open", PanelController.instance.detailView);
            m.Expect("the pop-in pulse", "kick/scale amount=(0.1, 0.1, 0.1) duration=0.6 easing=Kick", TweenRecords.Describe(p.root));
            yield return ScreenFixture.Frames(1);
            yield return ScreenFixture.Tap(p.buttons["D"]);
            yield return ScreenFixture.Frames(1);
            m.Expect("a tap on D", "D", p.probe.Take());
            yield return ScreenFixture.Tap(p.buttons["I"]);
            yield return ScreenFixture.Frames(1);
            m.Expect("a tap on I", "I", p.probe.Take());
            yield return ScreenFixture.Wait(0.7f);
            m.Expect("back to its own scale after the pulse", Vector3.one.ToString(), p.root.transform.localScale.ToString());
            PlaceScreenSupport.HearSounds();
            Quest news = CharacterSupport.New<Quest>("News");
            news.StartChat(true);
            yield return ScreenFixture.Frames(2);
            m.Expect("no quest marker over the open panel", 0, NeighbourFakes.sounds.Count(Quest.QuestMarkerSound));
            Close(p);
            m.ExpectTrue("closed: the detail view is clear", !PanelController.instance.detailView);
            news.StartChat(true);
            yield return ScreenFixture.Frames(2);
            m.Expect("the quest marker once the panel is closed", 1, NeighbourFakes.sounds.Count(Quest.QuestMarkerSound));

            Party(1, 0);
            Open(p);
            yield return ScreenFixture.Frames(1);
            m.ExpectTrue("a party of one: the notice", p.screen.membersNeededNotice.activeSelf);
            m.Expect("and no button", "", ShownButtons(p));
            m.ExpectTrue("nor the frame's second row", !p.screen.secondRowBackdrop.activeSelf);
            hub.party[1] = CharacterSupport.NewCharacter("Second", CharacterSupport.NewClass(0), 1, true);
            yield return ScreenFixture.Frames(1);
            m.ExpectTrue("a second member: the notice goes", !p.screen.membersNeededNotice.activeSelf);
            Close(p);
        }
    }
}
