using System;
using VezerEngine;

namespace VezerGameTests
{
    // The easing curves against their formulas, evaluated here in double precision with the same
    // float constants, and the values the curves are known to give.
    public static class TweenEasingTables
    {
        private const double Pi = 3.14159274f;
        private const double K = 1.70158f;

        private static double Cos(double x) { return Math.Cos((float)x); }
        private static double Sin(double x) { return Math.Sin((float)x); }
        private static double Pow2(double x) { return Math.Pow(2.0, (float)x); }
        private static double Sqrt(double x) { return Math.Sqrt((float)x); }

        // What the member's formula gives, in double.
        private static double Expected(int member, double s, double e, double t)
        {
            double c = e - s, u = t / 0.5, w;
            switch (member)
            {
                case 0: return c * t * t + s;
                case 1: return -c * t * (t - 2) + s;
                case 2: if (u < 1) return c / 2 * u * u + s; w = u - 1; return -c / 2 * (w * (w - 2) - 1) + s;
                case 3: return c * t * t * t + s;
                case 4: w = t - 1; return c * (w * w * w + 1) + s;
                case 5: if (u < 1) return c / 2 * u * u * u + s; w = u - 2; return c / 2 * (w * w * w + 2) + s;
                case 6: return c * Math.Pow(t, 4) + s;
                case 7: w = t - 1; return -c * (Math.Pow(w, 4) - 1) + s;
                case 8: if (u < 1) return c / 2 * Math.Pow(u, 4) + s; w = u - 2; return -c / 2 * (Math.Pow(w, 4) - 2) + s;
                case 9: return c * Math.Pow(t, 5) + s;
                case 10: w = t - 1; return c * (Math.Pow(w, 5) + 1) + s;
                case 11: if (u < 1) return c / 2 * Math.Pow(u, 5) + s; w = u - 2; return c / 2 * (Math.Pow(w, 5) + 2) + s;
                case 12: return -c * Cos(t * (double)1.57079637f) + c + s;
                case 13: return c * Sin(t * (double)1.57079637f) + s;
                case 14: return -c / 2 * (Cos(Pi * t) - 1) + s;
                case 15: return c * Pow2(10 * (t - 1)) + s;
                case 16: return c * (1 - Pow2(-10 * t)) + s;
                case 17: if (u < 1) return c / 2 * Pow2(10 * (u - 1)) + s; w = u - 1; return c / 2 * (2 - Pow2(-10 * w)) + s;
                case 18: return -c * (Sqrt(1 - t * t) - 1) + s;
                case 19: w = t - 1; return c * Sqrt(1 - w * w) + s;
                case 20: if (u < 1) return -c / 2 * (Sqrt(1 - u * u) - 1) + s; w = u - 2; return c / 2 * (Sqrt(1 - w * w) + 1) + s;
                case 21: return s + c * Math.Min(1, Math.Max(0, t));
                case 22:
                    {
                        double v = Math.Min(1, Math.Max(0, t));
                        double f = (Sin(v * Pi * (0.2f + 2.5f * v * v * v)) * Math.Pow(1 - v, (float)2.2f) + v) * (1 + 1.2f * (1 - v));
                        return s + c * f;
                    }
                case 23:
                    if (t < (double)(1 / 2.75f)) return c * (7.5625 * t * t) + s;
                    if (t < (double)(2 / 2.75f)) { w = t - 1.5f / 2.75f; return c * (7.5625 * w * w + 0.75) + s; }
                    if (t < 2.5 / 2.75) { w = t - 2.25f / 2.75f; return c * (7.5625 * w * w + 0.9375) + s; }
                    w = t - 2.625f / 2.75f; return c * (7.5625 * w * w + 0.984375) + s;
                case 24: return c * t * t * ((K + 1) * t - K) + s;
                case 25: w = t - 1; return c * (w * w * ((K + 1) * w + K) + 1) + s;
                case 26:
                    {
                        double k = K * 1.525f;
                        if (u < 1) return c / 2 * (u * u * ((k + 1) * u - k)) + s;
                        w = u - 2; return c / 2 * (w * w * ((k + 1) * w + k) + 2) + s;
                    }
            }
            throw new ArgumentException("no member " + member);
        }

        private static bool Close(double expected, float actual)
        {
            return Math.Abs(expected - actual) <= 2e-5 * Math.Max(1.0, Math.Abs(expected));
        }

        public static string Curves()
        {
            var m = new Mismatches();
            var holder = new GameObject("Easing");
            // A component outside any launch finds no table and stays idle; its curves still work.
            var tween = holder.AddComponent<TweenEngine>();
            float[] values = { 0f, 0.1f, 0.2f, 0.25f, 0.36f, 0.5f, 0.75f, 0.8f, 0.95f, 1f, 1.5f };
            float[][] ends = { new[] { 0f, 1f }, new[] { 0f, 100f }, new[] { 10f, -30f } };
            for (int member = 0; member < TweenEngine.EaseCurveCount; ++member)
            {
                TweenEngine.EaseFunction curve = TweenEngine.EaseFunctionOf(tween, (TweenEngine.Ease)member);
                if (curve == null)
                {
                    m.Fail((TweenEngine.Ease)member + " has no curve");
                    continue;
                }
                foreach (float[] range in ends)
                    foreach (float t in values)
                    {
                        // The circular curves leave their domain past 1.
                        if (t > 1f && member >= 18 && member <= 20)
                            continue;
                        double want = Expected(member, range[0], range[1], t);
                        float got = curve(range[0], range[1], t);
                        if (!Close(want, got))
                            m.Fail((TweenEngine.Ease)member + " " + range[0] + "→" + range[1] + " at " + t + ": expected " + want.ToString("R") + ", got " + got.ToString("R"));
                    }
                // Every family but the exponential one starts at s and ends at e.
                if (member != 15 && member != 16 && member != 17)
                {
                    m.ExpectTrue((TweenEngine.Ease)member + " at 0 is the start", Math.Abs(curve(3f, 8f, 0f) - 3f) < 1e-5);
                    m.ExpectTrue((TweenEngine.Ease)member + " at 1 is the end", Math.Abs(curve(3f, 8f, 1f) - 8f) < 1e-4);
                }
            }
            m.Expect("Kick has no curve", null, TweenEngine.EaseFunctionOf(tween, TweenEngine.Ease.Kick));
            m.Expect("nor does 40", null, TweenEngine.EaseFunctionOf(tween, (TweenEngine.Ease)40));
            m.Expect("members", 28, Enum.GetValues(typeof(TweenEngine.Ease)).Length);

            // The values the curves are known for, exactly where floats hold them.
            m.Expect("InExpo 0→100 at 0", 0.09765625f, tween.InExpo(0f, 100f, 0f));
            m.Expect("OutExpo 0→100 at 1", 99.90234375f, tween.OutExpo(0f, 100f, 1f));
            m.ExpectTrue("OutBounce 0→1 at 0.2 is 0.3025", Math.Abs(tween.OutBounce(0f, 1f, 0.2f) - 0.3025) < 1e-6);
            m.Expect("OutBounce 0→1 at 0.5", 0.765625f, tween.OutBounce(0f, 1f, 0.5f));
            m.Expect("Linear clamps", 8f, tween.Linear(3f, 8f, 1.5f));
            m.Expect("InQuad does not", 3f + 2.25f * 5f, tween.InQuad(3f, 8f, 1.5f));
            m.ExpectTrue("InBack dips to about -0.04645 at 0.2", Math.Abs(tween.InBack(0f, 1f, 0.2f) + 0.04645) < 1e-4);
            m.ExpectTrue("Spring overshoots to about 1.051 at 0.5", Math.Abs(tween.Spring(0f, 1f, 0.5f) - 1.051) < 1e-3);
            float peak = 0f;
            for (int i = 0; i <= 1000; ++i)
                peak = Mathf.Max(peak, tween.Spring(0f, 1f, i / 1000f));
            m.ExpectTrue("Spring peaks at about 1.084", Math.Abs(peak - 1.084) < 2e-3);
            m.Expect("AngleLerp 350→10 at 0.5, the short way", 360f, TweenEngine.AngleLerp(350f, 10f, 0.5f));
            m.Expect("AngleLerp 10→350 at 0.5", 0f, TweenEngine.AngleLerp(10f, 350f, 0.5f));
            m.Expect("AngleLerp 0→90 at 0.5", 45f, TweenEngine.AngleLerp(0f, 90f, 0.5f));
            m.Expect("KickAmplitude at 0", 0f, TweenEngine.KickAmplitude(1f, 0f));
            m.Expect("KickAmplitude at 1", 0f, TweenEngine.KickAmplitude(1f, 1f));
            m.ExpectTrue("KickAmplitude positive just after 0", TweenEngine.KickAmplitude(1f, 0.05f) > 0f);
            for (float t = 0.16f; t < 0.3f; t += 0.02f)
                m.ExpectTrue("KickAmplitude negative at " + t, TweenEngine.KickAmplitude(1f, t) < 0f);
            double kick = Math.Pow(2.0, (float)(-10 * 0.1)) * Math.Sin((float)(0.1 * 6.28318548f / 0.3f));
            m.ExpectTrue("KickAmplitude at 0.1 by its formula", Close(2.0 * kick, TweenEngine.KickAmplitude(2f, 0.1f)));
            VezerEngine.Object.DestroyImmediate(holder);
            return m.ToString();
        }
    }
}
