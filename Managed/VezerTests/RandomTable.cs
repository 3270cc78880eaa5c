using VezerEngine;

namespace VezerTests
{
    // Random's sequences for fixed seeds against the generator evaluated apart (xorshift128, unit
    // floats and ranges in single precision); the mismatches, one a line.
    public static class RandomTable
    {
        public static string Mismatches()
        {
            var log = new MathCheck();
            Seeds(log);
            IntegerRanges(log);
            FloatRanges(log);
            Shapes(log);
            return log.Result();
        }

        // Two draws from wherever the generator stands.
        public static string DrawTwice()
        {
            float a = Random.value;
            float b = Random.value;
            return a >= 0f && b >= 0f ? "done" : "out of range";
        }

        private static void Seeds(MathCheck log)
        {
            Random.seed = 42;
            log.Equal("seed reads back before a draw", Random.seed, 42);
            uint[] values = { 0x3A60D802, 0x3ED5E3EA, 0x3F2D24D7, 0x3ED9726E, 0x3E95AF09 };
            for (int i = 0; i < values.Length; ++i)
            {
                log.SameBits("value " + i + " after seed 42", Random.value, values[i]);
                if (i == 0)
                    log.Equal("seed after one draw is the old y word", Random.seed, unchecked((int)3107752595u));
            }
            Random.seed = 42;
            log.SameBits("reseeding repeats the sequence", Random.value, values[0]);

            // Seeds whose first draw has low bits all ones or all zeros: both ends of [0, 1] occur.
            Random.seed = 7597963;
            log.Same("value can be exactly 1", Random.value, 1f);
            Random.seed = 3351175;
            log.Same("value can be exactly 0", Random.value, 0f);
        }

        private static void IntegerRanges(MathCheck log)
        {
            Random.seed = 42;
            log.Equal("Range(5, 5)", Random.Range(5, 5), 5);
            log.Equal("Range(5, 5) does not draw", Random.seed, 42);
            int[] up = { 3, 2, 5, 7, 4, 2, 5, 6 };
            for (int i = 0; i < up.Length; ++i)
                log.Equal("Range(0, 10) draw " + i, Random.Range(0, 10), up[i]);
            Random.seed = 42;
            int[] down = { 7, 8, 5, 3, 6, 8, 5, 4 };
            for (int i = 0; i < down.Length; ++i)
                log.Equal("Range(10, 0) draw " + i, Random.Range(10, 0), down[i]);
            Random.seed = 42;
            int[] full = { 1929387035, 775256314, -447311253, 473324699 };
            for (int i = 0; i < full.Length; ++i)
                log.Equal("full int span draw " + i, Random.Range(int.MinValue, int.MaxValue), full[i]);

            Random.seed = 1;
            bool upInRange = true, downInRange = true, sawTop = false;
            for (int i = 0; i < 2000; ++i)
            {
                int u = Random.Range(0, 10);
                upInRange &= u >= 0 && u < 10;
                int d = Random.Range(10, 0);
                downInRange &= d >= 1 && d <= 10;
                sawTop |= d == 10;
            }
            log.True("Range(0, 10) stays in 0 to 9", upInRange);
            log.True("Range(10, 0) gives 1 to 10", downInRange && sawTop);
            Random.seed = 42;
            log.Equal("legacy integer alias", Random.RandomRange(0, 10), up[0]);
        }

        private static void FloatRanges(MathCheck log)
        {
            Random.seed = 42;
            uint[] highLow = { 0x3F801C1B, 0x3FB578FA, 0x3FD6926C };
            for (int i = 0; i < highLow.Length; ++i)
                log.SameBits("Range(2, 1) draw " + i, Random.Range(2f, 1f), highLow[i]);
            Random.seed = 42;
            uint[] lowHigh = { 0x3FFFE3E5, 0x3FCA8706, 0x3FA96D94 };
            for (int i = 0; i < lowHigh.Length; ++i)
                log.SameBits("Range(1, 2) draw " + i, Random.Range(1f, 2f), lowHigh[i]);
            Random.seed = 42;
            log.SameBits("legacy float alias", Random.RandomRange(1f, 2f), lowHigh[0]);
            // t = 1 gives min, t = 0 gives max.
            Random.seed = 7597963;
            log.Same("t = 1 gives min", Random.Range(1f, 2f), 1f);
            Random.seed = 3351175;
            log.Same("t = 0 gives max", Random.Range(1f, 2f), 2f);
        }

        private static void Shapes(MathCheck log)
        {
            Random.seed = 42;
            Vector3 onSphere = Random.onUnitSphere;
            log.Near("onUnitSphere x after seed 42", onSphere.x, -0.0509033576f, 2e-7f);
            log.Near("onUnitSphere y after seed 42", onSphere.y, -0.0289269984f, 2e-7f);
            log.SameBits("onUnitSphere z after seed 42 (the lerp of -1 and 1)", onSphere.z, 0x3F7F8F94u);
            log.Equal("onUnitSphere draws twice", Random.seed, 1225807616);

            Random.seed = 5;
            bool rotationsUpright = true, unitRotations = true, circles = true, balls = true, spheres = true;
            for (int i = 0; i < 500; ++i)
            {
                Quaternion q = Random.rotation;
                rotationsUpright &= q.w >= 0f;
                unitRotations &= System.Math.Abs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1f) < 1e-5f;
                Quaternion u = Random.rotationUniform;
                rotationsUpright &= u.w >= 0f;
                unitRotations &= System.Math.Abs(u.x * u.x + u.y * u.y + u.z * u.z + u.w * u.w - 1f) < 1e-5f;
                Vector2 c = Random.insideUnitCircle;
                circles &= c.x * c.x + c.y * c.y <= 1.00001f;
                Vector3 b = Random.insideUnitSphere;
                balls &= b.x * b.x + b.y * b.y + b.z * b.z <= 1.00001f;
                Vector3 s = Random.onUnitSphere;
                spheres &= System.Math.Abs(s.x * s.x + s.y * s.y + s.z * s.z - 1f) < 1e-5f;
            }
            log.True("rotations never have a negative w", rotationsUpright);
            log.True("rotations have unit length", unitRotations);
            log.True("insideUnitCircle within the circle", circles);
            log.True("insideUnitSphere within the sphere", balls);
            log.True("onUnitSphere on the sphere", spheres);
        }
    }
}
