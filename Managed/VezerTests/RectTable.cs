using VezerEngine;

namespace VezerTests
{
    // Rect's members against worked values; the mismatches, one a line.
    public static class RectTable
    {
        public static string Mismatches()
        {
            var log = new MathCheck();
            using (new CultureScope(""))
            {
                Edges(log);
                Containment(log);
                Identity(log);
                Text(log);
            }
            return log.Result();
        }

        private static bool Is(Rect r, float x, float y, float width, float height)
        {
            return r.x == x && r.y == y && r.width == width && r.height == height;
        }

        private static void Edges(MathCheck log)
        {
            log.True("MinMaxRect(10, 10, 0, 0)", Is(Rect.MinMaxRect(10f, 10f, 0f, 0f), 10f, 10f, -10f, -10f));
            log.True("copy constructor", Is(new Rect(new Rect(1f, 2f, 3f, 4f)), 1f, 2f, 3f, 4f));
            Rect r = new Rect(0f, 0f, 10f, 4f);
            r.Set(1f, 2f, 3f, 4f);
            log.True("Set", Is(r, 1f, 2f, 3f, 4f));

            r = new Rect(0f, 0f, 10f, 10f);
            r.xMin = 15f;
            log.True("xMin beyond xMax keeps the right edge, width negative", Is(r, 15f, 0f, -5f, 10f));
            r = new Rect(0f, 0f, 10f, 10f);
            r.yMin = 4f;
            log.True("yMin keeps the bottom edge", Is(r, 0f, 4f, 10f, 6f));
            r = new Rect(2f, 3f, 10f, 10f);
            r.xMax = 1f;
            log.True("xMax never moves x", Is(r, 2f, 3f, -1f, 10f));
            r.yMax = 20f;
            log.True("yMax never moves y", Is(r, 2f, 3f, -1f, 17f));
            log.True("left, right, top, bottom", r.left == 2f && r.right == 1f && r.top == 3f && r.bottom == 20f && r.xMax == 1f && r.yMax == 20f);

            r = new Rect(5f, 5f, 4f, 2f);
            log.True("center", r.center.x == 7f && r.center.y == 6f);
            r.center = new Vector2(0f, 0f);
            log.True("setting center keeps the size", Is(r, -2f, -1f, 4f, 2f));
        }

        private static void Containment(MathCheck log)
        {
            Rect r = new Rect(0f, 0f, 10f, 10f);
            log.True("contains its minimum corner", r.Contains(new Vector2(0f, 0f)));
            log.True("contains (9.999, 5)", r.Contains(new Vector2(9.999f, 5f)));
            log.True("excludes the right edge", !r.Contains(new Vector2(10f, 5f)));
            log.True("excludes the bottom edge", !r.Contains(new Vector2(5f, 10f)));
            log.True("a NaN point is outside", !r.Contains(new Vector2(float.NaN, 5f)));
            log.True("z is ignored", r.Contains(new Vector3(5f, 5f, float.NaN)));
            log.True("a zero width contains nothing", !new Rect(0f, 0f, 0f, 10f).Contains(new Vector2(0f, 5f)));

            Rect inverse = new Rect(10f, 10f, -10f, -10f);
            log.True("negative size without allowInverse contains nothing", !inverse.Contains(new Vector3(5f, 5f, 0f)));
            log.True("allowInverse false is the plain test", !inverse.Contains(new Vector3(5f, 5f, 0f), false));
            log.True("allowInverse includes the stored edge", inverse.Contains(new Vector3(10f, 10f, 0f), true));
            log.True("allowInverse contains (5, 5)", inverse.Contains(new Vector3(5f, 5f, 0f), true));
            log.True("allowInverse excludes x + width", !inverse.Contains(new Vector3(0f, 0f, 0f), true));
            log.True("allowInverse on a positive size is the plain test", r.Contains(new Vector3(0f, 0f, 0f), true) && !r.Contains(new Vector3(10f, 0f, 0f), true));
            log.True("a NaN width passes neither branch", !new Rect(0f, 0f, float.NaN, 10f).Contains(new Vector3(0f, 1f, 0f), true));
        }

        private static void Identity(MathCheck log)
        {
            Rect a = new Rect(float.NaN, 1f, 2f, 3f), b = new Rect(float.NaN, 1f, 2f, 3f);
            log.True("== with a NaN field is false", !(a == b));
            log.True("!= with a NaN field is true", a != b);
            log.True("Equals with NaN fields is true", a.Equals(b));
            log.True("== is plain float comparison", new Rect(0f, 1f, 2f, 3f) == new Rect(-0f, 1f, 2f, 3f));
            log.True("Equals of other types", !new Rect().Equals(null) && !new Rect().Equals(new Vector4()));
            // h(x) ^ h(width) << 2 ^ h(y) >> 2 ^ h(height) >> 1 for (1, 2, 3, 4).
            int expected = 0x3F800000 ^ (0x40400000 << 2) ^ (0x40000000 >> 2) ^ (0x40800000 >> 1);
            log.Equal("hash in the order x, width, y, height", new Rect(1f, 2f, 3f, 4f).GetHashCode(), expected);
        }

        private static void Text(MathCheck log)
        {
            Rect r = new Rect(1.5f, -2f, 30f, 0.125f);
            log.Equal("ToString", r.ToString(), "(x:1.50, y:-2.00, width:30.00, height:0.13)");
            log.Equal("ToString(format)", r.ToString("F1"), "(x:1.5, y:-2.0, width:30.0, height:0.1)");
            using (new CultureScope("de-DE"))
            {
                log.Equal("ToString in the current culture", r.ToString(), "(x:1,50, y:-2,00, width:30,00, height:0,13)");
                log.Equal("ToString(format) in the current culture", r.ToString("F1"), "(x:1,5, y:-2,0, width:30,0, height:0,1)");
            }
        }
    }
}
