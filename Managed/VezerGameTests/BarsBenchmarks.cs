using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // One frame of the party and foe bars with five members and seven foes in a fight (all 5 + 8
    // slots read), against the same texts, bar values, colours and sprite names written straight
    // into the same widgets from a script; the model's shown values change every round, so both
    // frames rebuild the same widgets.
    public static class BarsBenchmarks
    {
        private static GameObject s_Root, s_Atlas, s_Controls;
        private static ScreenBarsTables.Panel s_Panel;
        private static readonly List<Character> s_Members = new List<Character>();
        private static readonly List<Character> s_Foes = new List<Character>();
        private static readonly List<UILabel> s_Labels = new List<UILabel>();
        private static readonly List<UIProgressSlider> s_Bars = new List<UIProgressSlider>();
        private static readonly List<UIWidget> s_Frames = new List<UIWidget>();
        private static readonly List<UISprite> s_FoeFrames = new List<UISprite>();
        private static readonly List<UIProgressSlider> s_ExpBars = new List<UIProgressSlider>();

        private static void Build(bool withScreen)
        {
            CleanUp();
            ScreenFixture.LevelPrefixText("Lv");
            s_Atlas = new GameObject("BarsAtlas");
            UISpriteSheet atlas = s_Atlas.AddComponent<UISpriteSheet>();
            atlas.spriteMaterial = new Material(WidgetToolkitSupport.ShaderSource("Toolkit/BarsBenchmark"));
            atlas.sprites = new List<UISpriteSheet.Entry> { new UISpriteSheet.Entry { name = ScreenFixture.AtlasSprite, outer = new Rect(0, 0, 8, 8), inner = new Rect(0, 0, 8, 8) } };
            ScreenFixture.atlas = atlas;
            s_Root = new GameObject("BarsUI");
            s_Panel = ScreenBarsTables.NewPanel(s_Root);
            s_Controls = new GameObject("BarsControls");
            s_Controls.SetActive(false);
            PanelController.instance = s_Controls.AddComponent<PanelController>();
            PanelController.instance.fightRunning = true;
            GameHub hub = NeighbourFakes.NewHub();
            for (int u = 0; u < CharacterBarsScreen.PartySlotCount; ++u)
            {
                Character member = ScreenBarsTables.Fighter("Member" + u, 2 + u, true);
                member.experience = 1000;
                s_Members.Add(member);
                hub.party[u] = member;
            }
            for (int j = 0; j < CharacterBarsScreen.FoeRowSlotCount; ++j)
            {
                Character foe = ScreenBarsTables.Fighter("Foe" + j, 1 + j, false);
                s_Foes.Add(foe);
                hub.opponents[j] = foe;
            }
            s_Panel.screen.enabled = withScreen;
            foreach (GameObject slot in s_Panel.party)
            {
                s_Labels.Add(slot.GetComponent<UILabel>());
                s_Frames.Add(slot.transform.Find(ScreenTexts.BarsFrameChild).GetComponent<UIWidget>());
                s_Bars.Add(slot.transform.Find(ScreenTexts.BarsHealthChild).GetComponent<UIProgressSlider>());
                s_Bars.Add(slot.transform.Find(ScreenTexts.BarsEnergyChild).GetComponent<UIProgressSlider>());
            }
            foreach (GameObject container in s_Panel.exp)
                s_ExpBars.Add(container.GetComponent<UIProgressSlider>());
            for (int j = 0; j < CharacterBarsScreen.FoeRowSlotCount; ++j)
            {
                GameObject slot = s_Panel.foes[j];
                s_FoeFrames.Add(slot.GetComponent<UISprite>());
                s_Bars.Add(slot.transform.Find(ScreenTexts.BarsHealthChild).GetComponent<UIProgressSlider>());
                s_Bars.Add(slot.transform.Find(ScreenTexts.BarsSecondBarChild).GetComponent<UIProgressSlider>());
            }
        }

        // The bars' panel in a fight; "" when ready.
        public static string PrepareBars()
        {
            Build(true);
            return s_Panel.screen != null ? "" : "no bars screen";
        }

        // The same panel without the bars' screen, for the direct writes.
        public static string PrepareWidgets()
        {
            Build(false);
            foreach (GameObject container in s_Panel.exp)
                container.SetActiveRecursively(true);
            return "";
        }

        private static int Shown(int round, int slot, int max)
        {
            return 1 + (round + slot) % Mathf.Max(max, 1);
        }

        // The round's shown health, energy and experience of every fighter; the bars' next frame
        // carries them into the widgets.
        public static int StepModel(int round)
        {
            for (int u = 0; u < s_Members.Count; ++u)
            {
                Character member = s_Members[u];
                member.displayedHealth = Shown(round, u, member.GetMaxHealth());
                member.displayedEnergy = Shown(round, u + 1, member.GetMaxEnergy());
                member.displayedExperience = Shown(round, u, 100);
                member.acting = (round + u) % 5 == 0;
            }
            for (int j = 0; j < s_Foes.Count; ++j)
            {
                Character foe = s_Foes[j];
                foe.displayedHealth = Shown(round, j, foe.GetMaxHealth());
                foe.health = Shown(round + 1, j, foe.GetMaxHealth());
                foe.acting = (round + j) % 7 == 0;
            }
            return s_Members.Count + s_Foes.Count;
        }

        // The same round's texts and values written straight into the widgets.
        public static int WriteDirect(int round)
        {
            int bar = 0;
            for (int u = 0; u < s_Members.Count; ++u)
            {
                Character member = s_Members[u];
                s_Labels[u].SetText(GameUtil.FormatLevel(member.level));
                s_Frames[u].SetColor((round + u) % 5 == 0 ? CharacterBarsScreen.HighlightFrameColour : Color.white);
                SetBar(s_Bars[bar++], Shown(round, u, member.GetMaxHealth()) / (float)member.GetMaxHealth());
                SetBar(s_Bars[bar++], Shown(round, u + 1, member.GetMaxEnergy()) / (float)member.GetMaxEnergy());
                s_ExpBars[u].SetValue(Mathf.Min(Shown(round, u, 100) / (float)Character.ExperienceForNextLevel(member.level), 1f));
            }
            for (int j = 0; j < s_Foes.Count; ++j)
            {
                Character foe = s_Foes[j];
                SetBar(s_Bars[bar++], Shown(round, j, foe.GetMaxHealth()) / (float)foe.GetMaxHealth());
                SetBar(s_Bars[bar++], Shown(round + 1, j, foe.GetMaxHealth()) / (float)foe.GetMaxHealth());
                s_FoeFrames[j].SetSpriteName((round + j) % 7 == 0 ? ScreenTexts.FoeFrameMarkedSprite : ScreenTexts.FoeFrameSprite);
            }
            return bar;
        }

        private static void SetBar(UIProgressSlider slider, float value)
        {
            slider.SetValue(value);
            slider.Refresh();
        }

        // The foe slots the bars show (7 in a fight of seven).
        public static int ShownFoeSlots()
        {
            int shown = 0;
            if (s_Panel != null)
                foreach (GameObject slot in s_Panel.foes)
                    if (slot.activeSelf)
                        ++shown;
            return shown;
        }

        public static void CleanUp()
        {
            foreach (GameObject go in new[] { s_Root, s_Atlas, s_Controls })
                if (go != null)
                    Object.DestroyImmediate(go);
            s_Root = s_Atlas = s_Controls = null;
            PanelController.instance = null;
            s_Panel = null;
            s_Members.Clear();
            s_Foes.Clear();
            s_Labels.Clear();
            s_Bars.Clear();
            s_Frames.Clear();
            s_FoeFrames.Clear();
            s_ExpBars.Clear();
            ScreenFixture.atlas = null;
            // The fighters, their classes, skills and items.
            foreach (Object found in Object.FindObjectsOfType(typeof(Component)))
            {
                Component part = (Component)found;
                if (part is Character || part is CharacterClass || part is Skill || part is Item)
                    Object.DestroyImmediate(part.gameObject);
            }
            WidgetToolkitSupport.CleanUp();
        }
    }
}
