using VezerEngine;

namespace VezerTests
{
    // Random's sequences for fixed seeds against the generator evaluated apart (xorshift128, unit
    // floats and ranges in single precision); the mismatches, one a line.
    public static class RandomTable
    {
        public static string Mismatches()
        {
            var log = new CaseLog();
            Seeds(log);
            IntegerRanges(log);
            FloatRanges(log);
            Shapes(log);
            return log.ToString();
        }

        // Two draws from wherever the generator stands.
        public static string DrawTwice()
        {
            float a = Random.value;
            float b = Random.value;
            return a >= 0f && b >= 0f ? "done" : "out of range";
        }

        private static void Seeds(CaseLog log)
        {
            Random.seed = 42;
            log.Equal(Random.seed, 42, "seed reads back before a draw");
            uint[] values = { 0x3A60D802, 0x3ED5E3EA, 0x3F2D24D7, 0x3ED9726E, 0x3E95AF09 };
            for (int i = 0; i < values.Length; ++i)
            {
                log.Bits(Random.value, values[i], "value " + i + " after seed 42");
                if (i == 0)
                    log.Equal(Random.seed, unchecked((int)3107752595u), "seed after one draw is the old y word");
            }
            Random.seed = 42;
            log.Bits(Random.value, values[0], "reseeding repeats the sequence");

            // Seeds whose first draw has low bits all ones or all zeros: both ends of [0, 1] occur.
            Random.seed = 7597963;
            log.Same(Random.value, 1f, "value can be exactly 1");
            Random.seed = 3351175;
            log.Same(Random.value, 0f, "value can be exactly 0");
        }

        private static void IntegerRanges(CaseLog log)
        {
            Random.seed = 42;
            log.Equal(Random.Range(5, 5), 5, "Range(5, 5)");
            log.Equal(Random.seed, 42, "Range(5, 5) does not draw");
            int[] up = { 3, 2, 5, 7, 4, 2, 5, 6 };
            for (int i = 0; i < up.Length; ++i)
                log.Equal(Random.Range(0, 10), up[i], "Range(0, 10) draw " + i);
            Random.seed = 42;
            int[] down = { 7, 8, 5, 3, 6, 8, 5, 4 };
            for (int i = 0; i < down.Length; ++i)
                log.Equal(Random.Range(10, 0), down[i], "Range(10, 0) draw " + i);
            Random.seed = 42;
            int[] full = { 1929387035, 775256314, -447311253, 473324699 };
            for (int i = 0; i < full.Length; ++i)
                log.Equal(Random.Range(int.MinValue, int.MaxValue), full[i], "full int span draw " + i);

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
            log.Check(upInRange, "Range(0, 10) stays in 0 to 9");
            log.Check(downInRange && sawTop, "Range(10, 0) gives 1 to 10");
            Random.seed = 42;
            log.Equal(Random.RandomRange(0, 10), up[0], "legacy integer alias");
        }

        private static void FloatRanges(CaseLog log)
        {
            Random.seed = 42;
            uint[] highLow = { 0x3F801C1B, 0x3FB578FA, 0x3FD6926C };
            for (int i = 0; i < highLow.Length; ++i)
                log.Bits(Random.Range(2f, 1f), highLow[i], "Range(2, 1) draw " + i);
            Random.seed = 42;
            uint[] lowHigh = { 0x3FFFE3E5, 0x3FCA8706, 0x3FA96D94 };
            for (int i = 0; i < lowHigh.Length; ++i)
                log.Bits(Random.Range(1f, 2f), lowHigh[i], "Range(1, 2) draw " + i);
            Random.seed = 42;
            log.Bits(Random.RandomRange(1f, 2f), lowHigh[0], "legacy float alias");
            // t = 1 gives min, t = 0 gives max.
            Random.seed = 7597963;
            log.Same(Random.Range(1f, 2f), 1f, "t = 1 gives min");
            Random.seed = 3351175;
            log.Same(Random.Range(1f, 2f), 2f, "t = 0 gives max");
        }

        private static void Shapes(CaseLog log)
        {
            Random.seed = 42;
            Vector3 onSphere = Random.onUnitSphere;
            log.Near(onSphere.x, -0.0509033576f, 2e-7f, "onUnitSphere x after seed 42");
            log.Near(onSphere.y, -0.0289269984f, 2e-7f, "onUnitSphere y after seed 42");
            log.Bits(onSphere.z, 0x3F7F8F94u, "onUnitSphere z after seed 42 (the lerp of -1 and 1)");
            log.Equal(Random.seed, 1225807616, "onUnitSphere draws twice");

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
            log.Check(rotationsUpright, "rotations never have a negative w");
            log.Check(unitRotations, "rotations have unit length");
            log.Check(circles, "insideUnitCircle within the circle");
            log.Check(balls, "insideUnitSphere within the sphere");
            log.Check(spheres, "onUnitSphere on the sphere");
        }
    }
}
