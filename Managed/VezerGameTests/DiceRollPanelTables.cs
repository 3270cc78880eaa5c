using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The dice roll panel as the player sees it, frame by frame: the natural roll clamped to 1..20,
    // the bonus counted onto it one step each 0.2 s (never past 20) while its caption counts down,
    // the sound chosen by the natural roll, the fail marker by the roll with its bonus, the
    // achievements of a natural 1 and 20, and the panel gone once it popped out.
    public static class DiceRollPanelTables
    {
        private const string Caption = "Bonus";

        private static DiceRollPanel NewPanel()
        {
            QuestTables.EmptyTexts();
            LanguageTables.tables[ScreenTexts.InterfaceTable] = ScreenFixture.TextTable(ScreenTexts.DiceBonusCaptionKey, Caption);
            ScreenFixture.AddSprite(ScreenTexts.DiceRestingSprite, 40, 40);
            GameObject panelObject = ScreenFixture.Node("DicePanel", null, Vector3.zero);
            DiceRollPanel panel = panelObject.AddComponent<DiceRollPanel>();
            panel.dieBody = ScreenFixture.Node("Body", panelObject, Vector3.zero);
            panel.dieSprite = ScreenFixture.Sprite("Die", panel.dieBody, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(64f, 64f));
            panel.dieSprite.gameObject.AddComponent<UIFlipbook>();
            panel.dieLabel = ScreenFixture.Label("Number", panel.dieBody, Vector3.zero);
            panel.targetLabel = ScreenFixture.Label("Target", panelObject, new Vector3(0f, -60f, 0f));
            panel.bonusLabel = ScreenFixture.Label("Bonus", panelObject, new Vector3(0f, 60f, 0f));
            panel.failMarker = ScreenFixture.Node("Failed", panelObject, Vector3.zero);
            panelObject.SetActive(false);
            return panel;
        }

        // What the panel shows: the number ("_" while the die rolls), the bonus line ("/" for the
        // line break) and the fail marker.
        private static string Shown(DiceRollPanel panel)
        {
            string number = panel.dieLabel.gameObject.activeSelf ? panel.dieLabel.GetText() : "_";
            string bonus = panel.bonusLabel.GetText().Replace("\n", "/");
            return number + " " + (bonus.Length > 0 ? bonus : "-") + (panel.failMarker.activeSelf ? " fail" : "");
        }

        private static void Achievements(params string[] ids)
        {
            AchievementReporter.currentIds = new List<string>(ids);
            AchievementReporter.currentProgress = new List<int>(new int[ids.Length]);
            AchievementReporter.currentTargets = new List<int>(System.Array.ConvertAll(ids, id => 100));
            AchievementReporter.currentReported = new List<bool>(new bool[ids.Length]);
        }

        private struct Case
        {
            public int roll, target, bonus;
            public string shown, sounds, achievements;
        }

        private static readonly Case[] s_Cases =
        {
            new Case { roll = 19, target = 20, bonus = 3, shown = "_ +3/Bonus|19 +3/Bonus|20 +2/Bonus|20 +1/Bonus|20 +0/Bonus|20 -",
                       sounds = "diceFailure diceSuccess diceSuccess diceSuccess", achievements = "0 0" },
            new Case { roll = 25, target = 10, bonus = 0, shown = "_ -|20 -", sounds = "diceSuccess", achievements = "0 1" },
            new Case { roll = -4, target = 3, bonus = 1, shown = "_ +1/Bonus|1 +1/Bonus|2 +0/Bonus|2 - fail",
                       sounds = "diceFailure diceSuccess", achievements = "1 0" },
            new Case { roll = 9, target = 11, bonus = 2, shown = "_ +2/Bonus|9 +2/Bonus|10 +1/Bonus|11 +0/Bonus|11 -",
                       sounds = "diceFailure diceSuccess diceSuccess", achievements = "0 0" },
            new Case { roll = 12, target = 12, bonus = -1, shown = "_ +-1/Bonus|12 +-1/Bonus|12 -", sounds = "diceSuccess", achievements = "0 0" },
        };

        public static IEnumerator ClampAndCountUp()
        {
            Mismatches m = ScreenFixture.m;
            DiceRollPanel panel = NewPanel();
            foreach (Case c in s_Cases)
            {
                string name = "roll " + c.roll + " against " + c.target + " with " + c.bonus + ": ";
                Achievements(ScreenTexts.DiceNaturalOneAchievement, ScreenTexts.DiceNaturalTwentyAchievement);
                NeighbourFakes.sounds.lines.Clear();
                panel.gameObject.SetActiveRecursively(true);
                panel.ShowRoll(c.roll, c.target, c.bonus);
                m.Expect(name + "the target", c.target + ScreenTexts.DiceTargetSuffix, panel.targetLabel.GetText());
                var seen = new List<string> { Shown(panel) };
                int frames = 0;
                while (panel.gameObject.activeSelf && frames < 200)
                {
                    yield return ScreenFixture.Frames(1);
                    ++frames;
                    if (panel.gameObject.activeSelf && Shown(panel) != seen[seen.Count - 1])
                        seen.Add(Shown(panel));
                }
                m.Expect(name + "what it shows in turn", c.shown, string.Join("|", seen.ToArray()));
                float expected = 1f + (c.bonus != 0 ? 0.2f * (Mathf.Max(c.bonus, 0) + 1) : 0f) + 1.5f + 0.3f;
                m.Expect(name + "gone after its waits (frames)", true, Mathf.Abs(frames * ScreenFixture.FrameSeconds - expected) < 0.25f);
                m.Expect(name + "the sounds", c.sounds, string.Join(" ", NeighbourFakes.sounds.lines.ToArray()));
                m.Expect(name + "natural 1 and 20 steps", c.achievements,
                         AchievementReporter.currentProgress[0] + " " + AchievementReporter.currentProgress[1]);
                m.Expect(name + "the resting die", ScreenTexts.DiceRestingSprite, panel.dieSprite.GetSpriteName());
            }
            Achievements();
        }

        // Through the hub's dice display: the panel registered as the banner is shown with the
        // three values and the display waits 3.3 s.
        public static IEnumerator ShownByTheDiceDisplay()
        {
            Mismatches m = ScreenFixture.m;
            DiceRollPanel panel = NewPanel();
            NeighbourFakes.Register(GameUtil.BannerObject, panel.gameObject);
            HandlerProbe runner = ScreenFixture.Node("Runner", null, Vector3.zero).AddComponent<HandlerProbe>();
            bool done = false;
            runner.StartCoroutine(Then(runner, GameUtil.ShowTitleBanner(14, 15, 2), () => done = true));
            m.Expect("shown at once", true, panel.gameObject.activeSelf);
            m.Expect("with the roll's target", "15" + ScreenTexts.DiceTargetSuffix, panel.targetLabel.GetText());
            yield return ScreenFixture.Wait(3.2f);
            m.Expect("the display still waits at 3.2 s", false, done);
            m.Expect("the bonus counted on", "16", panel.dieLabel.GetText());
            yield return ScreenFixture.Wait(0.2f);
            m.Expect("and ends at 3.3 s", true, done);
        }

        private static IEnumerator Then(MonoBehaviour runner, IEnumerator routine, System.Action after)
        {
            yield return runner.StartCoroutine(routine);
            after();
        }
    }
}
