using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // The encounter panel: its meter's ratios and tints as tables, and by touch the paging, the
    // add button (a unique character once), the start button and the cancel.
    public static class ScreenEncounterTables
    {
        private static Character Foe(int level, bool elite)
        {
            Character c = CharacterSupport.NewCharacter("Foe" + level, CharacterSupport.NewClass(0), level, false);
            c.isElite = elite;
            return c;
        }

        private static string Ratios(int strength, int[] levels, bool[] elites, int viewLevel, bool viewElite)
        {
            var opponents = new List<Character>();
            for (int i = 0; i < levels.Length; ++i)
                opponents.Add(Foe(levels[i], elites[i]));
            float current, predicted;
            EncounterScreen.MeterRatios(strength, opponents, Foe(viewLevel, viewElite), out current, out predicted);
            return current.ToString("0.###", CultureInfo.InvariantCulture) + " " + predicted.ToString("0.###", CultureInfo.InvariantCulture);
        }

        // Party strength P (the range is 2P), the opponents' levels and elite flags, the one in view.
        public static string MeterTable()
        {
            var m = new Mismatches();
            NeighbourFakes.NewHub();
            bool[] none = new bool[0];
            m.Expect("nobody yet: 0, the first at level 1 over 10", "0 0.1", Ratios(5, new int[0], none, 1, false));
            m.Expect("one of level 3: 3/10; a second adds 3 + floor(0.6)", "0.3 0.6", Ratios(5, new[] { 3 }, new[] { false }, 3, false));
            m.Expect("the position weight: 10 + 1, then 10 + 2", "0.55 1", Ratios(10, new[] { 10 }, new[] { false }, 10, false));
            m.Expect("an elite opponent adds 0.4 of its level: 10 + 1 + 4 over 20; one of level 1 more: 16", "0.75 0.8", Ratios(10, new[] { 10 }, new[] { true }, 1, false));
            m.Expect("an elite in view weighs 1.4: 5 x 1.4 is 7 (+ floor(0.5))", "0 0.7", Ratios(5, new int[0], none, 5, true));
            m.Expect("three of level 2: 2 + 2 + 2 (floors of 0.2, 0.4, 0.6); a fourth 2 + floor(0.8)", "0.3 0.4", Ratios(10, new[] { 2, 2, 2 }, new[] { false, false, false }, 2, false));
            m.Expect("three of level 5: 5 + 6 + 6, the fourth adds 5 + floor(2.0)", "0.85 1", Ratios(10, new[] { 5, 5, 5 }, new[] { false, false, false }, 5, false));
            m.Expect("beyond the range: full", "1 1", Ratios(1, new[] { 5 }, new[] { false }, 5, false));
            m.Expect("a party of strength 0: both bars empty, no division", "0 0", Ratios(0, new[] { 3 }, new[] { false }, 3, false));
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string TintTable()
        {
            var m = new Mismatches();
            Color yellow = new Color(1f, 0.92156863f, 0.015686275f, 1f);
            var cases = new[]
            {
                new KeyValuePair<float, Color>(0f, Color.green),
                new KeyValuePair<float, Color>(0.25f, new Color(0.5f, 0.96078432f, 0.0078431375f, 1f)),
                new KeyValuePair<float, Color>(0.5f, yellow),
                new KeyValuePair<float, Color>(0.75f, new Color(0.92f, 0.54078431f, 0.057843138f, 1f)),
                new KeyValuePair<float, Color>(1f, new Color(0.84f, 0.16f, 0.1f, 1f)),
            };
            foreach (KeyValuePair<float, Color> c in cases)
            {
                Color tint = EncounterScreen.MeterTint(c.Key);
                bool near = Mathf.Abs(tint.r - c.Value.r) < 1e-5f && Mathf.Abs(tint.g - c.Value.g) < 1e-5f && Mathf.Abs(tint.b - c.Value.b) < 1e-5f && tint.a == 1f;
                m.ExpectTrue("the tint at " + c.Key + ": " + tint + ", expected " + c.Value, near);
            }
            return m.ToString();
        }

        public class Panel
        {
            public EncounterScreen screen;
            public GameObject add, start, previous, next, cancel;
            public UILabel name, level, range, growth;
            public GameObject eliteMarker, encounterMarker;
        }

        private static UIProgressSlider Bar(string name, GameObject parent, Vector3 position)
        {
            GameObject holder = ScreenFixture.Node(name, parent, position);
            UISprite fill = ScreenFixture.Sprite("Fill", holder, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(200f, 10f));
            UIProgressSlider bar = holder.AddComponent<UIProgressSlider>();
            bar.barForeground = fill.transform;
            bar.SetValue(0f);
            return bar;
        }

        public static Panel NewPanel()
        {
            var p = new Panel();
            GameObject panel = ScreenFixture.Node("Encounter", null, Vector3.zero);
            panel.SetActive(false);
            EncounterScreen screen = panel.AddComponent<EncounterScreen>();
            p.screen = screen;
            screen.nameLabel = p.name = ScreenFixture.Label("Name", panel, new Vector3(0f, 200f, 0f));
            screen.levelLabel = p.level = ScreenFixture.Label("Level", panel, new Vector3(0f, 180f, 0f));
            screen.statRangeLabel = p.range = ScreenFixture.Label("Range", panel, new Vector3(0f, 160f, 0f));
            screen.growthLabel = p.growth = ScreenFixture.Label("Growth", panel, new Vector3(0f, 140f, 0f));
            UISprite elite = ScreenFixture.Sprite("Elite", panel, ScreenFixture.AtlasSprite, new Vector3(100f, 200f, 0f), new Vector2(20f, 20f));
            screen.eliteMarker = elite;
            p.eliteMarker = elite.gameObject;
            screen.portrait = ScreenFixture.Sprite("Portrait", panel, ScreenFixture.AtlasSprite, new Vector3(0f, 80f, 0f), new Vector2(30f, 30f));
            screen.predictedBar = Bar("Predicted", panel, new Vector3(-100f, 20f, 0f));
            screen.currentBar = Bar("Current", panel, new Vector3(-100f, 0f, 0f));
            p.start = ScreenFixture.Button("Start", panel, new Vector3(0f, -200f, 0f), new Vector2(120f, 40f), panel, "StartEncounter");
            p.start.GetComponent<UISprite>().SetColor(new Color(0.2f, 0.6f, 1f, 1f));
            screen.startButton = p.start.GetComponent<UISprite>();
            p.encounterMarker = screen.encounterMarker = ScreenFixture.Node("Encounter Marker", panel, Vector3.zero);
            p.previous = screen.previousButton = ScreenFixture.Button("Previous", panel, new Vector3(-120f, 80f, 0f), new Vector2(60f, 40f), panel, "PreviousCandidate");
            p.next = screen.nextButton = ScreenFixture.Button("Next", panel, new Vector3(120f, 80f, 0f), new Vector2(60f, 40f), panel, "NextCandidate");
            p.add = ScreenFixture.Button("Add", panel, new Vector3(0f, -100f, 0f), new Vector2(120f, 40f), panel, "AddCandidate");
            // The panel is still inactive: the label is found by name.
            screen.addLabel = p.add.transform.Find("Label").GetComponent<UILabel>();
            p.cancel = ScreenFixture.Button("Cancel", panel, new Vector3(0f, -150f, 0f), new Vector2(120f, 40f), panel, "CancelIfAllowed");
            return p;
        }

        private static Character Template(string name, int level)
        {
            Character c = CharacterSupport.New<Character>(name);
            c.characterClass = CharacterSupport.NewClass(1);
            c.level = level;
            c.spritePrefix = name.ToLowerInvariant();
            UISprite picture = ScreenFixture.Sprite(GameConstants.PictureChildName, c.gameObject, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(8f, 8f));
            picture.transform.parent = c.transform;
            c.gameObject.SetActive(false);
            ScreenFixture.world.registry.characterTemplates.Add(c);
            return c;
        }

        // The place "Forest" offering its characters, a party of base levels 2 and 3 (strength 5)
        // and the opponent row's slot markers.
        private static Place World(params Character[] offered)
        {
            SaverTables.World w = ScreenFixture.world;
            Place forest = w.campaign.places.Find(place => place.name == "Forest");
            foreach (Character c in offered)
                forest.enemyNames.Add(c.name);
            w.registry.Awake();
            w.hub.currentPlaceName = "Forest";
            w.hub.party[0] = ScreenBarsTables.Fighter("Ann", 2, true);
            w.hub.party[1] = ScreenBarsTables.Fighter("Bob", 3, true);
            GameObject fight = ScreenFixture.Node("Opponent Row", null, new Vector3(0f, 2000f, 0f));
            for (int i = 0; i < GameUtil.OpponentSlots; ++i)
                w.hub.opponentSlotMarkers.Add(ScreenFixture.Node("Marker" + i, fight, new Vector3(60f * i, 0f, 0f)).transform);
            return forest;
        }

        private static void Texts()
        {
            LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>
            {
                { GameConstants.CharacterNameTable, new Dictionary<string, string> { { "Wolf", "Wolf" }, { "Troll", "Troll" }, { "Bat", "Bat" } } },
            };
            ScreenFixture.LevelPrefixText("Lv");
        }

        private static string Shown(Panel p)
        {
            return p.name.GetText() + " " + p.level.GetText() + " " + p.range.GetText() + " " + p.growth.GetText() + (p.eliteMarker.activeSelf ? " elite" : "");
        }

        private static string Bars(Panel p)
        {
            return p.screen.currentBar.GetValue().ToString("0.##", CultureInfo.InvariantCulture) + " " +
                   p.screen.predictedBar.GetValue().ToString("0.##", CultureInfo.InvariantCulture);
        }

        private static string Button(GameObject button)
        {
            UIWidget[] widgets = button.GetComponentsInChildren<UIWidget>(true);
            return (button.GetComponent<UIClickMessage>().enabled ? "on " : "off ") + widgets[0].GetColor() + " " + widgets[1].GetColor();
        }

        private static string AddButton(Panel p)
        {
            UIClickMessage button = p.add.GetComponent<UIClickMessage>();
            UISprite background = p.add.GetComponent<UISprite>();
            UILabel label = p.screen.addLabel;
            return (button == null ? "no button " : button.enabled ? "on " : "off ") + (background != null ? background.GetColor().ToString() : "no background") + " " +
                   (label != null ? label.GetColor().ToString() : "no label");
        }

        public static IEnumerator MeterAddAndStart()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            Character bat = Template("Bat", 3);
            Character wolf = Template("Wolf", 1);
            Character troll = Template("Troll", 2);
            troll.isUnique = true;
            troll.isElite = true;
            World(bat, wolf, troll);
            foreach (string sprite in new[] { "wolf_idle0", "troll_idle0", "bat_idle0" })
                ScreenFixture.AddSprite(sprite, 8, 8);
            Panel p = NewPanel();
            p.screen.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Wait(0.3f);
            m.Expect("sorted by level, the first in view: name, level, attack range, health", "Wolf Lv 1 1 - 1 8", Shown(p));
            m.Expect("the meter: nobody yet, a wolf would be 1 of 10", "0 0.1", Bars(p));
            m.Expect("nothing to start: the start button is off and greyed", "off " + Color.white + " " + EncounterScreen.GreyedColour, Button(p.start));
            m.Expect("and the encounter marker hidden", false, p.encounterMarker.activeSelf);
            m.Expect("the portrait from the character's sprite base", "wolf_idle0", p.screen.portrait.GetSpriteName());

            yield return ScreenFixture.Tap(p.next);
            m.Expect("next: the troll, elite", "Troll Lv 2 2 - 2 13 elite", Shown(p));
            yield return ScreenFixture.Tap(p.previous);
            yield return ScreenFixture.Tap(p.previous);
            m.Expect("back past the first wraps to the last", "Bat Lv 3 2 - 4 20", Shown(p));
            yield return ScreenFixture.Tap(p.next);
            m.Expect("and forward past the last to the first", "Wolf", p.name.GetText());

            yield return ScreenFixture.Tap(p.add);
            yield return ScreenFixture.Wait(0.3f);
            m.Expect("a wolf added to the fight", "1 Wolf", ScreenFixture.world.hub.opponents.Count + " " + ScreenFixture.world.hub.opponents[0].name);
            m.Expect("the meter: 1 of 10, with a second wolf 1 + 1 + floor(0.2)", "0.1 0.2", Bars(p));
            m.Expect("now it can start: its own colour, black label", "on " + new Color(0.2f, 0.6f, 1f, 1f) + " " + Color.black, Button(p.start));
            m.Expect("the encounter marker shows", true, p.encounterMarker.activeSelf);
            m.Expect("the easy end of the meter is green going yellow", EncounterScreen.MeterTint(0.1f),
                     p.screen.currentBar.barForeground.GetComponent<UISprite>().GetColor());

            yield return ScreenFixture.Tap(p.next);
            yield return ScreenFixture.Tap(p.add);
            m.Expect("the unique troll joins once", 2, ScreenFixture.world.hub.opponents.Count);
            m.Expect("its add button is greyed and off", "off " + EncounterScreen.GreyedColour + " " + EncounterScreen.GreyedLabelColour, AddButton(p));
            yield return ScreenFixture.Tap(p.add);
            m.Expect("a second tap adds no troll", 2, ScreenFixture.world.hub.opponents.Count);
            yield return ScreenFixture.Tap(p.next);
            m.Expect("the bat's add button is usable", "on " + Color.black + " " + Color.white, AddButton(p));
            yield return ScreenFixture.Wait(0.3f);
            m.Expect("wolf 1 + troll 2 + 0 + 0 (elite 0.8) = 3 of 10; the bat adds 3", "0.3 0.6", Bars(p));

            yield return ScreenFixture.Tap(p.start);
            m.Expect("started at 0.3: the easy chat line; the panel closes", "line 2 False",
                     NeighbourFakes.ChatJoined() + " " + p.screen.gameObject.activeSelf);
            m.Expect("the fight runs with the two opponents", "True 2", (PanelController.instance != null && PanelController.instance.fightRunning) + " " + ScreenFixture.world.hub.opponents.Count);
        }

        public static IEnumerator OneCandidateAndNone()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            Character wolf = Template("Wolf", 1);
            World(wolf);
            Panel p = NewPanel();
            p.screen.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
            m.Expect("a single candidate hides the paging buttons", "False False", p.previous.activeSelf + " " + p.next.activeSelf);
            yield return ScreenFixture.Tap(p.add);
            yield return ScreenFixture.Tap(p.cancel);
            m.Expect("cancel empties the fight and closes", "0 False", ScreenFixture.world.hub.opponents.Count + " " + p.screen.gameObject.activeSelf);

            ScreenFixture.world.campaign.places.Find(place => place.name == "Forest").enemyNames.Clear();
            p.screen.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
            m.Expect("a place offering nobody: the panel closes at once", false, p.screen.gameObject.activeSelf);
        }
    }
}
