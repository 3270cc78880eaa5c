using System;
using VezerEngine;

namespace VezerTests
{
    public static partial class MathTables
    {
        // Float arithmetic of the JIT rounds each operation to single precision: 2^24 + 1 is
        // absorbed before the subtraction (with wider intermediates the answer would be 1).
        public static float Float32Absorption(float big, float one) { return (big + one) - big; }

        public static string MathfMismatches()
        {
            MathCheck c = new MathCheck();
            float nan = float.NaN;
            float inf = float.PositiveInfinity;

            // Halves go to the even neighbour; literal arguments, so nothing may fold them.
            c.Same("RoundToInt(0.5)", Mathf.RoundToInt(0.5f), 0);
            c.Same("RoundToInt(1.5)", Mathf.RoundToInt(1.5f), 2);
            c.Same("RoundToInt(2.5)", Mathf.RoundToInt(2.5f), 2);
            c.Same("RoundToInt(3.5)", Mathf.RoundToInt(3.5f), 4);
            c.Same("RoundToInt(-0.5)", Mathf.RoundToInt(-0.5f), 0);
            c.Same("RoundToInt(-1.5)", Mathf.RoundToInt(-1.5f), -2);
            c.Same("RoundToInt(-2.5)", Mathf.RoundToInt(-2.5f), -2);
            c.Same("RoundToInt(2.5000002)", Mathf.RoundToInt(2.50000024f), 3);
            c.Same("RoundToInt(-2.6)", Mathf.RoundToInt(-2.6f), -3);
            c.Same("Round(0.5)", Mathf.Round(0.5f), 0f);
            c.Same("Round(2.5)", Mathf.Round(2.5f), 2f);
            c.Same("Round(-3.5)", Mathf.Round(-3.5f), -4f);
            c.Same("Round(-0.5) is +0", Mathf.Round(-0.5f), 0f);
            c.Same("Round(8388609.0)", Mathf.Round(8388609f), 8388609f);
            c.Same("FloorToInt(-0.5)", Mathf.FloorToInt(-0.5f), -1);
            c.Same("CeilToInt(-0.5)", Mathf.CeilToInt(-0.5f), 0);
            c.Same("Ceil(-0.5) is +0", Mathf.Ceil(-0.5f), 0f);
            c.Same("Ceil(1.25)", Mathf.Ceil(1.25f), 2f);
            c.Same("Floor(-1.25)", Mathf.Floor(-1.25f), -2f);
            // Saturation and NaN, where the plain conversion gives int.MinValue.
            c.Same("RoundToInt(NaN)", Mathf.RoundToInt(nan), 0);
            c.Same("FloorToInt(NaN)", Mathf.FloorToInt(nan), 0);
            c.Same("CeilToInt(NaN)", Mathf.CeilToInt(nan), 0);
            c.Same("RoundToInt(3e9)", Mathf.RoundToInt(3e9f), int.MaxValue);
            c.Same("FloorToInt(2^31)", Mathf.FloorToInt(2147483648f), int.MaxValue);
            c.Same("CeilToInt(-3e9)", Mathf.CeilToInt(-3e9f), int.MinValue);
            c.Same("RoundToInt(-2^31)", Mathf.RoundToInt(-2147483648f), int.MinValue);
            c.Same("RoundToInt(+inf)", Mathf.RoundToInt(inf), int.MaxValue);
            c.Same("FloorToInt(-inf)", Mathf.FloorToInt(-inf), int.MinValue);

            c.Same("Abs(-0) keeps -0", Mathf.Abs(-0f), -0f);
            c.Same("Abs(-2)", Mathf.Abs(-2f), 2f);
            c.Same("Abs(int -7)", Mathf.Abs(-7), 7);
            c.Raises<OverflowException>("Abs(int.MinValue)", () => Mathf.Abs(int.MinValue));
            c.Same("Min(NaN, 1)", Mathf.Min(nan, 1f), 1f);
            c.Same("Min(1, NaN)", Mathf.Min(1f, nan), nan);
            c.Same("Max(NaN, 1)", Mathf.Max(nan, 1f), 1f);
            c.Same("Max(int)", Mathf.Max(-3, 4), 4);
            c.Same("MinOf()", Mathf.MinOf(new float[0]), 0f);
            c.Same("MaxOf(int[0])", Mathf.MaxOf(new int[0]), 0);
            c.Same("MinOf(3, 1, 2)", Mathf.MinOf(3f, 1f, 2f), 1f);
            c.Same("MaxOf(3, 5, 2)", Mathf.MaxOf(3, 5, 2), 5);
            c.Same("MaxOf(NaN, 1) keeps the first", Mathf.MaxOf(nan, 1f), nan);
            c.Raises<NullReferenceException>("MinOf(null)", () => Mathf.MinOf((float[])null));
            c.Same("Sign(0)", Mathf.Sign(0f), 1f);
            c.Same("Sign(-0)", Mathf.Sign(-0f), 1f);
            c.Same("Sign(-3)", Mathf.Sign(-3f), -1f);
            c.Same("Sign(NaN)", Mathf.Sign(nan), -1f);
            c.Same("Clamp(5, 10, 0)", Mathf.Clamp(5f, 10f, 0f), 10f);
            c.Same("ClampInt(7, 0, 5)", Mathf.ClampInt(7, 0, 5), 5);
            c.Same("Clamp01(NaN)", Mathf.Clamp01(nan), nan);
            c.Same("Clamp01(-1)", Mathf.Clamp01(-1f), 0f);

            // Relative tolerance 1e-6, floor 8 x the smallest normal float, both strict.
            c.True("Approximately(1, 1.0000005)", Mathf.Approximately(1f, 1.0000005f));
            c.True("not Approximately(1, 1.000002)", !Mathf.Approximately(1f, 1.000002f));
            c.True("not Approximately(1e-20, 0)", !Mathf.Approximately(1e-20f, 0f));
            c.True("Approximately(0, 0)", Mathf.Approximately(0f, 0f));
            c.True("not Approximately(0, floor)", !Mathf.Approximately(0f, MathCheck.FromBits(0x02000000)));
            c.True("Approximately(0, below floor)", Mathf.Approximately(0f, MathCheck.FromBits(0x01FFFFFF)));
            c.True("not Approximately(NaN, NaN)", !Mathf.Approximately(nan, nan));

            c.Same("Lerp(0, 10, 2)", Mathf.Lerp(0f, 10f, 2f), 10f);
            c.Same("Lerp(0, 10, 0.25)", Mathf.Lerp(0f, 10f, 0.25f), 2.5f);
            c.Same("DeltaAngle(10, 350)", Mathf.DeltaAngle(10f, 350f), -20f);
            c.Same("DeltaAngle(0, 180)", Mathf.DeltaAngle(0f, 180f), 180f);
            c.Same("DeltaAngle(0, -180)", Mathf.DeltaAngle(0f, -180f), 180f);
            c.Same("LerpAngle(350, 10, 0.5)", Mathf.LerpAngle(350f, 10f, 0.5f), 360f);
            c.Same("MoveTowards(0, 10, 3)", Mathf.MoveTowards(0f, 10f, 3f), 3f);
            c.Same("MoveTowards(0, 2, 3)", Mathf.MoveTowards(0f, 2f, 3f), 2f);
            c.Same("MoveTowardsAngle(350, 10, 5)", Mathf.MoveTowardsAngle(350f, 10f, 5f), 355f);
            c.Same("InverseLerp(5, 5, 7)", Mathf.InverseLerp(5f, 5f, 7f), 0f);
            c.Same("InverseLerp(10, 0, 2)", Mathf.InverseLerp(10f, 0f, 2f), MathCheck.FromBits(0x3F4CCCCD));
            c.Same("InverseLerp(0, 10, 12)", Mathf.InverseLerp(0f, 10f, 12f), 1f);
            c.Same("InverseLerp(10, 0, 12)", Mathf.InverseLerp(10f, 0f, 12f), 0f);
            c.Same("PingPong(3, 2)", Mathf.PingPong(3f, 2f), 1f);
            c.Same("Repeat(-1, 3)", Mathf.Repeat(-1f, 3f), 2f);
            c.Same("Repeat(1, 0)", Mathf.Repeat(1f, 0f), nan);
            c.Same("PingPong(1, 0)", Mathf.PingPong(1f, 0f), nan);
            c.Same("SmoothStep(0, 10, 0.5)", Mathf.SmoothStep(0f, 10f, 0.5f), 5f);
            c.Same("SmoothStep(0, 10, 3)", Mathf.SmoothStep(0f, 10f, 3f), 10f);
            c.Same("Gamma(2, 1, 2) above absmax", Mathf.Gamma(2f, 1f, 2f), 2f);
            c.Same("Gamma(-0.5, 1, 2)", Mathf.Gamma(-0.5f, 1f, 2f), -0.25f);

            // SmoothDamp: one step of the formula evaluated apart, the clamped smoothing time, the
            // stop on the target and the zero speed limit.
            float velocity = 0f;
            c.Same("SmoothDamp step", Mathf.SmoothDamp(0f, 10f, ref velocity, 1f, float.PositiveInfinity, 0.1f), MathCheck.FromBits(0x3E30C700));
            c.Same("SmoothDamp step velocity", velocity, MathCheck.FromBits(0x4051A685));
            float v0 = 1f, v1 = 1f;
            c.Same("SmoothDamp smoothTime 0 as 1e-4", Mathf.SmoothDamp(0f, 10f, ref v0, 0f, 1000f, 0.00001f),
                   Mathf.SmoothDamp(0f, 10f, ref v1, 0.0001f, 1000f, 0.00001f));
            c.Same("SmoothDamp smoothTime 0 velocity", v0, v1);
            velocity = 100f;
            c.Same("SmoothDamp overshoot stops on target", Mathf.SmoothDamp(0f, 1f, ref velocity, 1f, float.PositiveInfinity, 0.1f), 1f);
            c.Same("SmoothDamp overshoot velocity", velocity, 0f);
            velocity = 0f;
            c.Same("SmoothDamp maxSpeed 0", Mathf.SmoothDamp(3f, 10f, ref velocity, 1f, 0f, 0.1f), 3f);
            velocity = 0f;
            c.Same("SmoothDamp at rest on the target", Mathf.SmoothDamp(4f, 4f, ref velocity, 1f, 10f, 0.1f), 4f);
            c.Same("SmoothDamp at rest velocity", velocity, 0f);
            velocity = 0f;
            c.Near("SmoothDampAngle(350, 10) turns up through 360", Mathf.SmoothDampAngle(350f, 10f, ref velocity, 1f, float.PositiveInfinity, 0.1f),
                   350f + MathCheck.FromBits(0x3E30C700) * 2f, 1e-4f);

            Vector2 hit = new Vector2(7f, 7f);
            c.True("LineIntersection crossing", Mathf.LineIntersection(new Vector2(0f, 0f), new Vector2(2f, 2f), new Vector2(0f, 2f), new Vector2(2f, 0f), ref hit));
            c.Same("LineIntersection point.x", hit.x, 1f);
            c.Same("LineIntersection point.y", hit.y, 1f);
            hit = new Vector2(7f, 7f);
            c.True("LineIntersection parallel", !Mathf.LineIntersection(new Vector2(0f, 0f), new Vector2(1f, 1f), new Vector2(0f, 1f), new Vector2(1f, 2f), ref hit));
            c.Same("LineIntersection parallel leaves the result", hit.x, 7f);
            c.True("LineIntersection beyond the segments", Mathf.LineIntersection(new Vector2(0f, 0f), new Vector2(1f, 1f), new Vector2(3f, 0f), new Vector2(4f, -1f), ref hit));
            c.Same("LineIntersection beyond.x", hit.x, 1.5f);
            hit = new Vector2(7f, 7f);
            c.True("LineSegmentIntersection beyond", !Mathf.LineSegmentIntersection(new Vector2(0f, 0f), new Vector2(1f, 1f), new Vector2(3f, 0f), new Vector2(4f, -1f), ref hit));
            c.Same("LineSegmentIntersection beyond leaves the result", hit.x, 7f);
            c.True("LineSegmentIntersection crossing", Mathf.LineSegmentIntersection(new Vector2(0f, 0f), new Vector2(2f, 2f), new Vector2(0f, 2f), new Vector2(2f, 0f), ref hit));
            c.Same("LineSegmentIntersection point.y", hit.y, 1f);

            // Forwarded to the runtime's double-precision functions, rounded once.
            c.Same("Sqrt(2)", Mathf.Sqrt(2f), (float)Math.Sqrt(2.0));
            c.Same("Sqrt(-1)", Mathf.Sqrt(-1f), nan);
            c.Same("Log(0)", Mathf.Log(0f), float.NegativeInfinity);
            c.Same("Log(8, 2)", Mathf.Log(8f, 2f), 3f);
            c.Same("Atan2(1, 0)", Mathf.Atan2(1f, 0f), (float)(Math.PI / 2));
            c.Same("Acos(2)", Mathf.Acos(2f), nan);
            c.Same("Pow(2, 10)", Mathf.Pow(2f, 10f), 1024f);

            // The engine's natives.
            c.Same("ClosestPowerOfTwo(12)", Mathf.ClosestPowerOfTwo(12), 16);
            c.Same("ClosestPowerOfTwo(5)", Mathf.ClosestPowerOfTwo(5), 4);
            c.Same("ClosestPowerOfTwo(3)", Mathf.ClosestPowerOfTwo(3), 4);
            c.Same("ClosestPowerOfTwo(6)", Mathf.ClosestPowerOfTwo(6), 8);
            c.Same("NextPowerOfTwo(0)", Mathf.NextPowerOfTwo(0), 0);
            c.Same("NextPowerOfTwo(5)", Mathf.NextPowerOfTwo(5), 8);
            c.Same("NextPowerOfTwo(64)", Mathf.NextPowerOfTwo(64), 64);
            c.Same("NextPowerOfTwo(-3)", Mathf.NextPowerOfTwo(-3), 0);
            c.Same("NextPowerOfTwo(2^30 + 1)", Mathf.NextPowerOfTwo((1 << 30) + 1), int.MinValue);
            c.True("IsPowerOfTwo(0)", Mathf.IsPowerOfTwo(0));
            c.True("IsPowerOfTwo(int.MinValue)", Mathf.IsPowerOfTwo(int.MinValue));
            c.True("not IsPowerOfTwo(6)", !Mathf.IsPowerOfTwo(6));
            c.Same("GammaToLinearSpace(1)", Mathf.GammaToLinearSpace(1f), 1f);
            c.Same("GammaToLinearSpace(0.04)", Mathf.GammaToLinearSpace(0.04f), MathCheck.FromBits(0x3B4AE5D8));
            // powf may differ in the last bit between C libraries: one unit at these magnitudes.
            c.Near("GammaToLinearSpace(0.5)", Mathf.GammaToLinearSpace(0.5f), MathCheck.FromBits(0x3E5B2D9A), 1.5e-8f);
            c.Near("LinearToGammaSpace(0.5)", Mathf.LinearToGammaSpace(0.5f), MathCheck.FromBits(0x3F3C4098), 6e-8f);
            c.Near("LinearToGammaSpace(1)", Mathf.LinearToGammaSpace(1f), 1f, 6e-8f);
            c.Near("LinearToGammaSpace(2) without the offset", Mathf.LinearToGammaSpace(2f), MathCheck.FromBits(0x3FAADBD5), 1.2e-7f);
            c.Same("LinearToGammaSpace(-1)", Mathf.LinearToGammaSpace(-1f), 0f);
            c.Same("LinearToGammaSpace(0.002)", Mathf.LinearToGammaSpace(0.002f), 0.002f * 12.92f);
            c.Same("PerlinNoise at integers", Mathf.PerlinNoise(2f, 7f), MathCheck.FromBits(0x3EEE3846));
            c.Same("PerlinNoise(0.5, 0.5)", Mathf.PerlinNoise(0.5f, 0.5f), MathCheck.FromBits(0x3E97E886));
            c.Same("PerlinNoise(3.7, 1.2)", Mathf.PerlinNoise(3.7f, 1.2f), MathCheck.FromBits(0x3F399BD6));
            c.Same("PerlinNoise mirrored", Mathf.PerlinNoise(-3.7f, 1.2f), Mathf.PerlinNoise(3.7f, 1.2f));
            c.True("PerlinNoise(NaN, 1) is a number", !float.IsNaN(Mathf.PerlinNoise(nan, 1f)));
            c.True("PerlinNoise(1e30, -1e20) is a number", !float.IsNaN(Mathf.PerlinNoise(1e30f, -1e20f)));
            c.True("PerlinNoise(inf, 0.5) is a number", !float.IsNaN(Mathf.PerlinNoise(inf, 0.5f)));
            RoundingAgreesWithTheRuntime(c);
            return c.Result();
        }

        // Floor, Ceil and Round (and their int forms) against their documented rules worked with the
        // runtime's Math.Floor, bit for bit (Ceil and Round give +0 where the runtime's Ceiling and
        // Round give -0): the signed zeros, both sides of every half and whole number near 0, the
        // last floats with a fraction and the first ones without, values beyond the long range, the
        // infinities, NaN, and a spread of float bit patterns.
        private static void RoundingAgreesWithTheRuntime(MathCheck c)
        {
            var values = new System.Collections.Generic.List<float> {
                0f, -0f, 1e-45f, -1e-45f, 0.25f, -0.25f, 0.75f, -0.75f,
                8388607.5f, -8388607.5f, 8388608f, -8388608f, 16777218f, -16777218f,
                4503599627370496f, -4503599627370496f, 1e20f, -1e20f, 3.4e38f, -3.4e38f,
                float.PositiveInfinity, float.NegativeInfinity, float.NaN };
            for (int i = -12; i <= 12; i++)
            {
                values.Add(i * 0.5f);
                values.Add(MathCheck.FromBits(MathCheck.Bits(i * 0.5f) + 1));
                values.Add(MathCheck.FromBits(MathCheck.Bits(i * 0.5f) - 1));
            }
            uint seed = 12345u;
            for (int i = 0; i < 4000; i++)
            {
                seed = seed * 1664525u + 1013904223u;
                // Exponents from 2^-17 to 2^62 in both signs, where the fractions end and the
                // conversion to long stops.
                int bits = (int)((seed & 0x807FFFFFu) | ((uint)(110 + (int)((seed >> 23) % 80u)) << 23));
                values.Add(MathCheck.FromBits(bits));
            }
            foreach (float v in values)
            {
                double x = v;
                double floor = Math.Floor(x);
                double ceil = floor != x ? floor + 1.0 : floor;
                double round = floor;
                double fraction = x - floor;
                if (fraction > 0.5 || (fraction == 0.5 && Math.Floor(floor * 0.5) * 2.0 != floor))
                    round += 1.0;
                string at = "(0x" + MathCheck.Bits(v).ToString("X8") + ")";
                c.Same("Floor" + at, Mathf.Floor(v), (float)floor);
                c.Same("Ceil" + at, Mathf.Ceil(v), (float)ceil);
                c.Same("Round" + at, Mathf.Round(v), (float)round);
                c.Same("FloorToInt" + at, Mathf.FloorToInt(v), Saturated(floor));
                c.Same("CeilToInt" + at, Mathf.CeilToInt(v), Saturated(ceil));
                c.Same("RoundToInt" + at, Mathf.RoundToInt(v), Saturated(round));
            }
        }

        private static int Saturated(double whole)
        {
            if (double.IsNaN(whole))
                return 0;
            if (whole >= 2147483647.0)
                return int.MaxValue;
            if (whole <= -2147483648.0)
                return int.MinValue;
            return (int)whole;
        }
    }
}
