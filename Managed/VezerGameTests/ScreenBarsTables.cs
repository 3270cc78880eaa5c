using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // The party and foe bars over a scripted fight: the model's values are set between frames (the
    // characters' own per-frame step is off, so nothing moves but what the script moves) and the
    // slots are read back as the player sees them.
    public static class ScreenBarsTables
    {
        public const float BarWidth = 40f;

        public class Panel
        {
            public CharacterBarsScreen screen;
            public List<GameObject> party = new List<GameObject>();
            public List<GameObject> exp = new List<GameObject>();
            public List<GameObject> foes = new List<GameObject>();
        }

        private static UIProgressSlider Bar(string name, GameObject parent, Vector3 position)
        {
            GameObject holder = ScreenFixture.Node(name, parent, position);
            UISprite fill = ScreenFixture.Sprite("Fill", holder, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(BarWidth, 4f));
            UIProgressSlider bar = holder.AddComponent<UIProgressSlider>();
            bar.barForeground = fill.transform;
            return bar;
        }

        // Five party slots down the left, their experience bars beside them, seven foe slots and the
        // large one on the right.
        public static Panel NewPanel(GameObject parent)
        {
            var p = new Panel();
            GameObject hud = ScreenFixture.Node("Bars", parent, Vector3.zero);
            for (int u = 0; u < CharacterBarsScreen.PartySlotCount; ++u)
            {
                var position = new Vector3(-120f, 200f - 60f * u, 0f);
                GameObject slot = ScreenFixture.Node("Party" + u, hud, position);
                slot.AddComponent<UILabel>();
                ScreenFixture.Sprite(ScreenTexts.BarsFrameChild, slot, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(50f, 50f));
                Bar(ScreenTexts.BarsHealthChild, slot, new Vector3(0f, -20f, 0f));
                Bar(ScreenTexts.BarsEnergyChild, slot, new Vector3(0f, -26f, 0f));
                ScreenFixture.Node(ScreenTexts.BarsDownMarkerChild, slot, Vector3.zero);
                ScreenFixture.Node(ScreenTexts.BarsUnviewedMarkerChild, slot, new Vector3(20f, 20f, 0f));
                p.party.Add(slot);
                p.exp.Add(Bar("Exp" + u, hud, position + new Vector3(40f, 0f, 0f)).gameObject);
            }
            for (int j = 0; j < CharacterBarsScreen.FoeSlotCount; ++j)
            {
                var position = j == CharacterBarsScreen.BossSlot ? new Vector3(60f, 0f, 0f) : new Vector3(100f, 200f - 60f * j, 0f);
                UISprite frame = ScreenFixture.Sprite("Foe" + j, hud, ScreenFixture.AtlasSprite, position, new Vector2(50f, 50f));
                Bar(ScreenTexts.BarsHealthChild, frame.gameObject, new Vector3(0f, -0.4f, 0f));
                Bar(ScreenTexts.BarsSecondBarChild, frame.gameObject, new Vector3(0f, -0.5f, 0f));
                p.foes.Add(frame.gameObject);
            }
            p.screen = hud.AddComponent<CharacterBarsScreen>();
            p.screen.partySlotRoots = p.party;
            p.screen.expContainers = p.exp;
            p.screen.foeSlots = p.foes;
            return p;
        }

        // A fighter whose values only the script changes.
        public static Character Fighter(string name, int level, bool member, bool elite = false)
        {
            Character c = CharacterSupport.NewCharacter(name, CharacterSupport.NewClass(0), level, member);
            c.enabled = false;
            c.isElite = elite;
            c.health = c.displayedHealth = c.GetMaxHealth();
            c.energy = c.displayedEnergy = c.GetMaxEnergy();
            return c;
        }

        private static string Shown(GameObject go)
        {
            return go.activeSelf ? "on" : "off";
        }

        private static string Child(GameObject slot, string child)
        {
            return Shown(slot.transform.Find(child).gameObject);
        }

        private static float Value(GameObject slot, string child)
        {
            return slot.transform.Find(child).GetComponent<UIProgressSlider>().GetValue();
        }

        // A party slot as seen: visible, level text, health and energy bars (shown and value), down
        // and unviewed markers, frame colour.
        public static string PartySlot(Panel p, int u)
        {
            GameObject slot = p.party[u];
            if (!slot.activeSelf)
                return "hidden";
            string health = Child(slot, ScreenTexts.BarsHealthChild) == "on" ? Value(slot, ScreenTexts.BarsHealthChild).ToString("0.##", CultureInfo.InvariantCulture) : "off";
            string energy = Child(slot, ScreenTexts.BarsEnergyChild) == "on" ? Value(slot, ScreenTexts.BarsEnergyChild).ToString("0.##", CultureInfo.InvariantCulture) : "off";
            Color frame = slot.transform.Find(ScreenTexts.BarsFrameChild).GetComponent<UIWidget>().GetColor();
            string colour = frame == Color.white ? "white" : frame == CharacterBarsScreen.HighlightFrameColour ? "lit" : frame == CharacterBarsScreen.DownFrameColour ? "grey" : frame.ToString();
            return slot.GetComponent<UILabel>().GetText() + " hp " + health + " ep " + energy + " down " + Child(slot, ScreenTexts.BarsDownMarkerChild) +
                   " new " + Child(slot, ScreenTexts.BarsUnviewedMarkerChild) + " " + colour;
        }

        public static string Experience(Panel p)
        {
            var parts = new List<string>();
            foreach (GameObject container in p.exp)
                parts.Add(container.activeSelf ? container.GetComponent<UIProgressSlider>().GetValue().ToString("0.##", CultureInfo.InvariantCulture) : "-");
            return string.Join(" ", parts.ToArray());
        }

        // The foe slots shown, each as "<slot>:<health bar>/<second bar>[*]" (* for the marked frame).
        public static string Foes(Panel p)
        {
            var parts = new List<string>();
            for (int j = 0; j < p.foes.Count; ++j)
            {
                GameObject slot = p.foes[j];
                if (!slot.activeSelf)
                    continue;
                string marked = slot.GetComponent<UISprite>().GetSpriteName() == ScreenTexts.FoeFrameMarkedSprite ? "*" : "";
                parts.Add(j + ":" + Value(slot, ScreenTexts.BarsHealthChild).ToString("0.##", CultureInfo.InvariantCulture) + "/" +
                          Value(slot, ScreenTexts.BarsSecondBarChild).ToString("0.##", CultureInfo.InvariantCulture) + marked);
            }
            return string.Join(" ", parts.ToArray());
        }

        public static IEnumerator ScriptedFight()
        {
            Mismatches m = ScreenFixture.m;
            GameHub hub = ScreenFixture.world.hub;
            PanelController.instance.fightRunning = false;
            ScreenFixture.LevelPrefixText("Lv");
            ScreenFixture.AddSprite(ScreenTexts.FoeFrameSprite, 8, 8);
            ScreenFixture.AddSprite(ScreenTexts.FoeFrameMarkedSprite, 8, 8);
            Panel p = NewPanel(null);
            Character ann = Fighter("Ann", 2, true);
            Character bob = Fighter("Bob", 3, true);
            hub.party[0] = ann;
            hub.party[2] = bob;
            Character wolf = Fighter("Wolf", 1, false);
            Character bat = Fighter("Bat", 1, false);
            hub.opponents[0] = wolf;
            hub.opponents[1] = bat;
            m.Expect("the maxima the bars divide by", "11 4 15 8", ann.GetMaxHealth() + " " + ann.GetMaxEnergy() + " " + bob.GetMaxHealth() + " " + wolf.GetMaxHealth());
            yield return ScreenFixture.Frames(2);

            m.Expect("a member at full health and energy", "Lv 2 hp 1 ep 1 down off new off white", PartySlot(p, 0));
            m.Expect("a slot without a member is hidden", "hidden", PartySlot(p, 1));
            m.Expect("the experience bars start hidden", "- - - - -", Experience(p));
            m.Expect("outside a fight no foe slot shows, the large one neither", "", Foes(p));

            PanelController.instance.fightRunning = true;
            yield return ScreenFixture.Frames(1);
            m.Expect("the fight begins: the two foes in their row slots", "0:1/1 1:1/1", Foes(p));

            // Ann acts and hits the wolf: its current health falls at once, the shown one follows.
            ann.acting = true;
            wolf.health = 4;
            wolf.displayedHealth = 6;
            yield return ScreenFixture.Frames(1);
            m.Expect("the acting member's frame is lit", "Lv 2 hp 1 ep 1 down off new off lit", PartySlot(p, 0));
            m.Expect("the foe's shown and current health", "0:0.75/0.5 1:1/1", Foes(p));
            ann.acting = false;

            // The bat acts and strikes Bob down; Ann spends energy.
            bat.acting = true;
            bob.health = bob.displayedHealth = 0;
            bob.dead = true;
            ann.energy = ann.displayedEnergy = ann.GetMaxEnergy() / 2;
            yield return ScreenFixture.Frames(1);
            m.Expect("the acting foe's frame is marked", "0:0.75/0.5 1:1/1*", Foes(p));
            m.Expect("the fallen member: marker, no bars, grey frame", "Lv 3 hp off ep off down on new off grey", PartySlot(p, 2));
            m.Expect("energy at half", "Lv 2 hp 1 ep 0.5 down off new off white", PartySlot(p, 0));
            bat.acting = false;
            bob.level = 4;
            bob.energy = bob.displayedEnergy = bob.GetMaxEnergy();
            bob.levelledUp = true;
            yield return ScreenFixture.Frames(1);
            m.Expect("a fallen member's level still follows, nothing else", "Lv 4 hp off ep off down on new off grey", PartySlot(p, 2));

            // A revive: Bob stands with 1 health and the marker stays while his bars come back.
            bob.dead = false;
            bob.revived = true;
            bob.health = bob.displayedHealth = 1;
            yield return ScreenFixture.Frames(1);
            m.Expect("a revived member shows the marker over his bars", "Lv 4 hp 0.05 ep 1 down on new on white", PartySlot(p, 2));
            bob.revived = false;
            bob.levelledUp = false;
            yield return ScreenFixture.Frames(1);
            m.Expect("and without the flag the marker goes", "Lv 4 hp 0.05 ep 1 down off new off white", PartySlot(p, 2));

            // The wolf's shown health runs out while its current health is still above 0: gone.
            wolf.displayedHealth = 0;
            yield return ScreenFixture.Frames(1);
            m.Expect("a foe whose shown health is 0 is hidden", "1:1/1", Foes(p));

            // A lone elite in slot 0 takes the large slot; a foe in slot 3 keeps its own.
            hub.opponents.Clear();
            Character dragon = Fighter("Dragon", 5, false, true);
            Character imp = Fighter("Imp", 1, false);
            hub.opponents[0] = dragon;
            hub.opponents[3] = imp;
            yield return ScreenFixture.Frames(1);
            m.Expect("the elite alone in the large slot, the imp in its own", "3:1/1 7:1/1", Foes(p));
            dragon.acting = true;
            imp.acting = true;
            yield return ScreenFixture.Frames(1);
            m.Expect("only ordinary foes get the marked frame when acting", "3:1/1* 7:1/1", Foes(p));
            hub.opponents[1] = bat;
            yield return ScreenFixture.Frames(1);
            m.Expect("with a foe in slot 1 the elite is back in the row, marked as elite", "0:1/1* 1:1/1 3:1/1*", Foes(p));
            hub.opponents.Remove(1);
            dragon.dead = true;
            dragon.displayedHealth = 0;
            dragon.health = 0;
            yield return ScreenFixture.Frames(1);
            m.Expect("a fallen elite leaves the large slot", "3:1/1*", Foes(p));

            // The fighting over, the fight hides its row while it still runs (the results or the
            // game-over window are up): the foes' bars go with the row, and come back with it.
            var row = new GameObject(ServiceTexts.FightInterfaceObject);
            NeighbourFakes.Register(ServiceTexts.FightInterfaceObject, row);
            yield return ScreenFixture.Frames(1);
            m.Expect("the fight's row shown: its foes' bars too", "3:1/1*", Foes(p));
            row.SetActiveRecursively(false);
            yield return ScreenFixture.Frames(1);
            m.Expect("the row hidden while the fight runs: no foe slots", "", Foes(p));
            row.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
            m.Expect("the row back: the bars back", "3:1/1*", Foes(p));
            SceneObjectRegistry.instance.objects.Remove(ServiceTexts.FightInterfaceObject);
            Object.Destroy(row);

            // Victory: experience runs up; the bars show it and leave 2 s after it is all shown.
            PanelController.instance.fightRunning = false;
            ann.experience = 150;
            ann.displayedExperience = 75;
            bob.experience = 10;
            bob.displayedExperience = 600;
            yield return ScreenFixture.Frames(1);
            m.Expect("the fight is over: no foe slots", "", Foes(p));
            m.Expect("level 2 needs 150 (75 is half); more than a level stays full", "0.5 - 1 - -", Experience(p));
            ann.displayedExperience = 150;
            bob.displayedExperience = 10;
            yield return ScreenFixture.Wait(1.9f);
            m.Expect("both counted up: still shown before 2 s", "0.5 - 1 - -", Experience(p));
            yield return ScreenFixture.Wait(0.2f);
            m.Expect("and hidden after", "- - - - -", Experience(p));

            hub.party.Remove(2);
            yield return ScreenFixture.Frames(1);
            m.Expect("a member who left hides his slot", "hidden", PartySlot(p, 2));
            PanelController.instance.fightRunning = false;
        }

        // A frame renamed to a sprite its atlas lacks shows the atlas's first sprite; the panel
        // walking its widgets meanwhile loses none of them.
        public static IEnumerator FrameOfAMissingSprite()
        {
            Mismatches m = ScreenFixture.m;
            UISprite frame = ScreenFixture.Sprite("Frame", null, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(50f, 50f));
            ScreenFixture.Sprite("Neighbour", null, ScreenFixture.AtlasSprite, new Vector3(60f, 0f, 0f), new Vector2(50f, 50f));
            yield return ScreenFixture.Frames(2);
            var log = new LogCapture();
            frame.SetSpriteName("noSuchFrame");
            yield return ScreenFixture.Frames(2);
            log.Dispose();
            m.Expect("the first sprite stands in", ScreenFixture.AtlasSprite, frame.GetSpriteName());
            m.Expect("nothing went wrong in the panel", "", log.Joined);
            m.Expect("both widgets are still the panel's", 2, frame.GetPanel() != null ? frame.GetPanel().GetWidgets().Count : -1);
        }
    }
}
