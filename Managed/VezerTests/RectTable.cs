using VezerEngine;

namespace VezerTests
{
    // Rect's members against worked values; the mismatches, one a line.
    public static class RectTable
    {
        public static string Mismatches()
        {
            var log = new CaseLog();
            using (new CultureScope(""))
            {
                Edges(log);
                Containment(log);
                Identity(log);
                Text(log);
            }
            return log.ToString();
        }

        private static bool Is(Rect r, float x, float y, float width, float height)
        {
            return r.x == x && r.y == y && r.width == width && r.height == height;
        }

        private static void Edges(CaseLog log)
        {
            log.Check(Is(Rect.MinMaxRect(10f, 10f, 0f, 0f), 10f, 10f, -10f, -10f), "MinMaxRect(10, 10, 0, 0)");
            log.Check(Is(new Rect(new Rect(1f, 2f, 3f, 4f)), 1f, 2f, 3f, 4f), "copy constructor");
            Rect r = new Rect(0f, 0f, 10f, 4f);
            r.Set(1f, 2f, 3f, 4f);
            log.Check(Is(r, 1f, 2f, 3f, 4f), "Set");

            r = new Rect(0f, 0f, 10f, 10f);
            r.xMin = 15f;
            log.Check(Is(r, 15f, 0f, -5f, 10f), "xMin beyond xMax keeps the right edge, width negative");
            r = new Rect(0f, 0f, 10f, 10f);
            r.yMin = 4f;
            log.Check(Is(r, 0f, 4f, 10f, 6f), "yMin keeps the bottom edge");
            r = new Rect(2f, 3f, 10f, 10f);
            r.xMax = 1f;
            log.Check(Is(r, 2f, 3f, -1f, 10f), "xMax never moves x");
            r.yMax = 20f;
            log.Check(Is(r, 2f, 3f, -1f, 17f), "yMax never moves y");
            log.Check(r.left == 2f && r.right == 1f && r.top == 3f && r.bottom == 20f && r.xMax == 1f && r.yMax == 20f,
                      "left, right, top, bottom");

            r = new Rect(5f, 5f, 4f, 2f);
            log.Check(r.center.x == 7f && r.center.y == 6f, "center");
            r.center = new Vector2(0f, 0f);
            log.Check(Is(r, -2f, -1f, 4f, 2f), "setting center keeps the size");
        }

        private static void Containment(CaseLog log)
        {
            Rect r = new Rect(0f, 0f, 10f, 10f);
            log.Check(r.Contains(new Vector2(0f, 0f)), "contains its minimum corner");
            log.Check(r.Contains(new Vector2(9.999f, 5f)), "contains (9.999, 5)");
            log.Check(!r.Contains(new Vector2(10f, 5f)), "excludes the right edge");
            log.Check(!r.Contains(new Vector2(5f, 10f)), "excludes the bottom edge");
            log.Check(!r.Contains(new Vector2(float.NaN, 5f)), "a NaN point is outside");
            log.Check(r.Contains(new Vector3(5f, 5f, float.NaN)), "z is ignored");
            log.Check(!new Rect(0f, 0f, 0f, 10f).Contains(new Vector2(0f, 5f)), "a zero width contains nothing");

            Rect inverse = new Rect(10f, 10f, -10f, -10f);
            log.Check(!inverse.Contains(new Vector3(5f, 5f, 0f)), "negative size without allowInverse contains nothing");
            log.Check(!inverse.Contains(new Vector3(5f, 5f, 0f), false), "allowInverse false is the plain test");
            log.Check(inverse.Contains(new Vector3(10f, 10f, 0f), true), "allowInverse includes the stored edge");
            log.Check(inverse.Contains(new Vector3(5f, 5f, 0f), true), "allowInverse contains (5, 5)");
            log.Check(!inverse.Contains(new Vector3(0f, 0f, 0f), true), "allowInverse excludes x + width");
            log.Check(r.Contains(new Vector3(0f, 0f, 0f), true) && !r.Contains(new Vector3(10f, 0f, 0f), true),
                      "allowInverse on a positive size is the plain test");
            log.Check(!new Rect(0f, 0f, float.NaN, 10f).Contains(new Vector3(0f, 1f, 0f), true), "a NaN width passes neither branch");
        }

        private static void Identity(CaseLog log)
        {
            Rect a = new Rect(float.NaN, 1f, 2f, 3f), b = new Rect(float.NaN, 1f, 2f, 3f);
            log.Check(!(a == b), "== with a NaN field is false");
            log.Check(a != b, "!= with a NaN field is true");
            log.Check(a.Equals(b), "Equals with NaN fields is true");
            log.Check(new Rect(0f, 1f, 2f, 3f) == new Rect(-0f, 1f, 2f, 3f), "== is plain float comparison");
            log.Check(!new Rect().Equals(null) && !new Rect().Equals(new Vector4()), "Equals of other types");
            // h(x) ^ h(width) << 2 ^ h(y) >> 2 ^ h(height) >> 1 for (1, 2, 3, 4).
            int expected = 0x3F800000 ^ (0x40400000 << 2) ^ (0x40000000 >> 2) ^ (0x40800000 >> 1);
            log.Equal(new Rect(1f, 2f, 3f, 4f).GetHashCode(), expected, "hash in the order x, width, y, height");
        }

        private static void Text(CaseLog log)
        {
            Rect r = new Rect(1.5f, -2f, 30f, 0.125f);
            log.Equal(r.ToString(), "(x:1.50, y:-2.00, width:30.00, height:0.13)", "ToString");
            log.Equal(r.ToString("F1"), "(x:1.5, y:-2.0, width:30.0, height:0.1)", "ToString(format)");
            using (new CultureScope("de-DE"))
            {
                log.Equal(r.ToString(), "(x:1,50, y:-2,00, width:30,00, height:0,13)", "ToString in the current culture");
                log.Equal(r.ToString("F1"), "(x:1,5, y:-2,0, width:30,0, height:0,1)", "ToString(format) in the current culture");
            }
        }
    }
}
