using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Translations to a value over every curve and several durations, in world and local space and
    // with each loop. After each frame a running translation that has not looped must stand, bit
    // for bit, where its curve puts it at the progress it had before the frame, and every running
    // one's progress must be its elapsed time over its duration, forward or back.
    public static class TweenStepTables
    {
        private static readonly float[] Durations = { 0.1f, 0.5f, 0.7f, 1.3f };
        private static readonly List<TweenEngine> s_Tweens = new List<TweenEngine>();
        private static readonly List<float> s_Before = new List<float>();
        private static int s_Checked, s_Ended;

        public static string StartTranslations()
        {
            TweenLifecycleTables.CleanUp();
            s_Tweens.Clear();
            s_Before.Clear();
            s_Checked = s_Ended = 0;
            GameObject parent = TweenLifecycleTables.New("StepParent");
            parent.transform.position = new Vector3(-3f, 1.5f, 2f);
            parent.transform.eulerAngles = new Vector3(0f, 30f, 0f);
            int made = 0;
            for (int ease = 0; ease < TweenEngine.EaseCurveCount; ++ease)
                for (int d = 0; d < Durations.Length; ++d, ++made)
                {
                    GameObject moved = TweenLifecycleTables.New("Stepped" + made);
                    bool local = made % 3 == 1;
                    if (local)
                        moved.transform.parent = parent.transform;
                    moved.transform.position = new Vector3(0.37f * made, -1.1f + 0.01f * made, 2.9f);
                    TweenEngine.Loop loop = made % 7 == 3 ? TweenEngine.Loop.PingPong : made % 7 == 5 ? TweenEngine.Loop.Restart : TweenEngine.Loop.None;
                    TweenEngine.LaunchTransformTween(moved, TweenEngine.MakeArgs("position", new Vector3(7.3f - made, 4.1f, -2.6f + 0.3f * d), "duration",
                                                                                 Durations[d], "easing", (TweenEngine.Ease)ease, "isLocal", local, "looptype", loop));
                    s_Tweens.Add(moved.GetComponent<TweenEngine>());
                    s_Before.Add(-1f);
                }
            return "";
        }

        public static string Check()
        {
            var m = new Mismatches();
            for (int i = 0; i < s_Tweens.Count; ++i)
            {
                TweenEngine tween = s_Tweens[i];
                if (tween == null)
                {
                    if (s_Before[i] >= 0f)
                        ++s_Ended;
                    s_Before[i] = -2f;
                    continue;
                }
                // Either way, the progress is the fraction done in double precision rounded once to float.
                if (tween.isRunning)
                {
                    double done = (double)tween.elapsedTime / tween.duration;
                    float expectedProgress = (float)(tween.reverse ? 1.0 - done : done);
                    if (Bits(tween.progress) != Bits(expectedProgress))
                        m.Fail(string.Format("tween {0} after {1:R} s of {2:R}: progress {3:R}, expected {4:R}", i, tween.elapsedTime, tween.duration, tween.progress,
                                             expectedProgress));
                }
                float before = s_Before[i];
                if (before >= 0f && before < 1f && tween.isRunning && !tween.reverse && !tween.isRestart)
                {
                    Vector3 from = tween.vectorSlots[0], to = tween.vectorSlots[1];
                    var expected = new Vector3(tween.easeFunction(from.x, to.x, before), tween.easeFunction(from.y, to.y, before), tween.easeFunction(from.z, to.z, before));
                    Vector3 actual = tween.isLocal ? tween.transform.localPosition : tween.transform.position;
                    if (!Same(expected, actual))
                        m.Fail(string.Format("tween {0} at {1:R}: expected ({2:R}, {3:R}, {4:R}), got ({5:R}, {6:R}, {7:R})", i, before, expected.x, expected.y, expected.z,
                                            actual.x, actual.y, actual.z));
                    ++s_Checked;
                }
                s_Before[i] = tween.isRunning ? tween.progress : -1f;
            }
            return m.ToString();
        }

        // Enough steps were checked, and the short translations that do not loop ended.
        public static string Checked()
        {
            return s_Checked > 1000 && s_Ended > 20 ? "" : string.Format("checked {0} steps, {1} ended", s_Checked, s_Ended);
        }

        private static TweenEngine s_ReplacedStep, s_ReplacedCurve;
        private static int s_ReplacementSteps;
        private static Vector3 s_PositionAtReplacement;

        // Two linear translations to a value, long enough to run through the test.
        public static string StartReplacements()
        {
            TweenLifecycleTables.CleanUp();
            s_ReplacementSteps = 0;
            s_ReplacedStep = LaunchLinear("ReplacedStep");
            s_ReplacedCurve = LaunchLinear("ReplacedCurve");
            return "";
        }

        // Once both run, one's step and the other's curve are replaced.
        public static string Replace()
        {
            if (!s_ReplacedStep.isRunning || !s_ReplacedCurve.isRunning)
                return "the translations do not run";
            s_PositionAtReplacement = s_ReplacedStep.transform.position;
            s_ReplacedStep.applyStep = () => ++s_ReplacementSteps;
            s_ReplacedCurve.easeFunction = (start, end, value) => 0.25f;
            return "";
        }

        // After that many frames the replacing step ran each frame and the translation's own never
        // did; the replacing curve placed the other on every axis.
        public static string ReplacementsAfter(string frames)
        {
            var m = new Mismatches();
            m.Expect("steps of the replacing step", int.Parse(frames), s_ReplacementSteps);
            Vector3 held = s_ReplacedStep.transform.position, eased = s_ReplacedCurve.transform.position;
            m.ExpectTrue("the replaced step moved its object", Same(held, s_PositionAtReplacement));
            m.ExpectTrue("the replacing curve did not place its object", Same(eased, new Vector3(0.25f, 0.25f, 0.25f)));
            return m.ToString();
        }

        private static TweenEngine LaunchLinear(string name)
        {
            GameObject moved = TweenLifecycleTables.New(name);
            TweenEngine.LaunchTransformTween(moved, TweenEngine.MakeArgs("position", new Vector3(4f, 2f, -1f), "duration", 10f, "easing", TweenEngine.Ease.Linear));
            return moved.GetComponent<TweenEngine>();
        }

        private static bool Same(Vector3 a, Vector3 b)
        {
            return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z);
        }

        private static int Bits(float value)
        {
            return System.BitConverter.ToInt32(System.BitConverter.GetBytes(value), 0);
        }
    }
}
