using System;
using VezerEngine;

namespace VezerTests
{
    // Color's and Color32's members against worked values and bit patterns; each method gives the
    // mismatches, one a line.
    public static class ColorTable
    {
        public static string Mismatches()
        {
            var log = new CaseLog();
            using (new CultureScope(""))
            {
                Constants(log);
                Arithmetic(log);
                Identity(log);
                Text(log);
            }
            return log.ToString();
        }

        public static string Color32Mismatches()
        {
            var log = new CaseLog();
            using (new CultureScope(""))
            {
                Bytes(log);
                Color32Text(log);
            }
            return log.ToString();
        }

        private static bool Is(Color c, float r, float g, float b, float a)
        {
            return c.r == r && c.g == g && c.b == b && c.a == a;
        }

        private static bool Is(Color32 c, int r, int g, int b, int a)
        {
            return c.r == r && c.g == g && c.b == b && c.a == a;
        }

        private static void Constants(CaseLog log)
        {
            log.Check(Is(Color.red, 1f, 0f, 0f, 1f) && Is(Color.green, 0f, 1f, 0f, 1f) && Is(Color.blue, 0f, 0f, 1f, 1f), "red, green, blue");
            log.Check(Is(Color.white, 1f, 1f, 1f, 1f) && Is(Color.black, 0f, 0f, 0f, 1f) && Is(Color.clear, 0f, 0f, 0f, 0f), "white, black, clear");
            log.Check(Is(Color.cyan, 0f, 1f, 1f, 1f) && Is(Color.magenta, 1f, 0f, 1f, 1f), "cyan, magenta");
            log.Check(Is(Color.gray, 0.5f, 0.5f, 0.5f, 1f) && Color.gray == Color.grey && Color.gray.Equals(Color.grey), "gray is grey");
            Color yellow = Color.yellow;
            log.Same(yellow.r, 1f, "yellow r");
            log.Bits(yellow.g, 0x3F6BEBECu, "yellow g is 235/255");
            log.Bits(yellow.b, 0x3C808081u, "yellow b is 4/255");
            log.Same(new Color(0.1f, 0.2f, 0.3f).a, 1f, "three channels give alpha 1");
        }

        private static void Arithmetic(CaseLog log)
        {
            Color a = new Color(0.25f, 0.5f, 0.75f, 1f), b = new Color(1f, 2f, 3f, 4f);
            log.Check(Is(a + b, 1.25f, 2.5f, 3.75f, 5f), "+ includes alpha");
            log.Check(Is(b - a, 0.75f, 1.5f, 2.25f, 3f), "- includes alpha");
            log.Check(Is(a * b, 0.25f, 1f, 2.25f, 4f), "colour product channel by channel");
            log.Check(Is(Color.white * 0.5f, 0.5f, 0.5f, 0.5f, 0.5f), "white * 0.5 halves alpha too");
            log.Check(Is(2f * a, 0.5f, 1f, 1.5f, 2f) && Is(Color.ScalarTimes(2f, a), 0.5f, 1f, 1.5f, 2f), "scalar times colour");
            log.Check(Is(b / 2f, 0.5f, 1f, 1.5f, 2f), "/ divides every channel");
            Color infinite = b / 0f;
            log.Check(float.IsPositiveInfinity(infinite.r) && float.IsPositiveInfinity(infinite.a), "/ 0 is unchecked");

            Color from = new Color(0f, 0f, 0f, 0f), to = new Color(1f, 0.5f, 0.25f, 1f);
            log.Check(Is(Color.Lerp(from, to, 0.5f), 0.5f, 0.25f, 0.125f, 0.5f), "Lerp halfway, alpha too");
            log.Check(Is(Color.Lerp(from, to, 2f), 1f, 0.5f, 0.25f, 1f), "Lerp above 1 is the far end");
            log.Check(Is(Color.Lerp(from, to, -1f), 0f, 0f, 0f, 0f), "Lerp below 0 is the near end");
            log.Check(float.IsNaN(Color.Lerp(from, to, float.NaN).g), "Lerp with NaN t gives NaN");

            log.Same(Color.white.grayscale, 1f, "grayscale of white");
            // Rounded per operation, as the runtime computes floats: one unit in the last place above the
            // 0.841749012 of a double-precision evaluation.
            log.Same(Color.yellow.grayscale, 0.841749072f, "grayscale of yellow");
            log.Same(new Color(0f, 0f, 0f, 9f).grayscale, 0f, "grayscale ignores alpha");

            Color c = new Color(1f, 2f, 3f, 4f);
            log.Check(c[0] == 1f && c[1] == 2f && c[2] == 3f && c[3] == 4f, "indexer reads r, g, b, a");
            c[2] = 9f;
            log.Same(c.b, 9f, "indexer writes b");
            Color target = c;
            log.Throws<IndexOutOfRangeException>(() => { float f = target[4]; }, "indexer 4");
            log.Throws<IndexOutOfRangeException>(() => { float f = target[-1]; }, "indexer -1");
            log.Throws<IndexOutOfRangeException>(() => { target[4] = 0f; }, "indexer set 4");
            log.Check(target.Equals(c), "a failed set changes nothing");

            Vector4 v = new Color(1f, 2f, 3f, 4f);
            log.Check(v.x == 1f && v.y == 2f && v.z == 3f && v.w == 4f, "Color to Vector4");
            Color back = new Vector4(5f, 6f, 7f, 8f);
            log.Check(Is(back, 5f, 6f, 7f, 8f), "Vector4 to Color");
        }

        private static void Bytes(CaseLog log)
        {
            Color32 bytes = new Color(0.5f, 1f, 1.5f, -0.2f);
            log.Check(Is(bytes, 127, 255, 255, 0), "Color (0.5, 1, 1.5, -0.2) to bytes is (127, 255, 255, 0)");
            log.Check(Is((Color32)new Color(254.9f / 255f, float.NaN, 0.999f, 0.01f), 254, 0, 254, 2), "truncation, NaN to 0");
            Color round = (Color32)new Color(0.5f, 0f, 0f, 1f);
            log.Same(round.r, 0.498039216f, "0.5 through bytes is 127/255");
            log.Same(round.a, 1f, "255 is exactly 1");

            Color32 black = new Color32(0, 0, 0, 0), white = new Color32(255, 255, 255, 255);
            log.Check(Is(Color32.Lerp(black, white, 0.5f), 127, 127, 127, 127), "Lerp 0 to 255 halfway is 127");
            log.Check(Is(Color32.Lerp(white, black, 0.5f), 127, 127, 127, 127), "Lerp 255 to 0 halfway is 127");
            log.Check(Is(Color32.Lerp(black, white, 2f), 255, 255, 255, 255), "Lerp t 2");
            log.Check(Is(Color32.Lerp(black, white, -1f), 0, 0, 0, 0), "Lerp t -1");
            log.Check(Is(Color32.Lerp(new Color32(10, 200, 0, 255), new Color32(20, 100, 255, 0), 0.25f), 12, 175, 63, 191),
                      "Lerp truncates toward zero");
            log.Check(Is(Color32.Lerp(black, white, float.NaN), 0, 0, 0, 0), "Lerp with NaN t gives 0");

            log.Check(new Color32(1, 2, 3, 4).Equals(new Color32(1, 2, 3, 4)) && !new Color32(1, 2, 3, 4).Equals(new Color32(1, 2, 3, 5)),
                      "Color32 uses the runtime's value equality");
        }

        private static void Identity(CaseLog log)
        {
            Color a = new Color(0.25f, 0.5f, 0.75f, 1f), b = a;
            b.g += 1e-6f;
            log.Check(a == b && !(a != b), "1e-6 apart is ==");
            log.Check(!a.Equals(b), "1e-6 apart is not Equals");
            b.g += 1e-3f;
            log.Check(a != b && !(a == b), "1e-3 apart is !=");
            Color nan = new Color(float.NaN, 0f, 0f, 0f), alsoNan = nan;
            log.Check(nan.Equals(alsoNan) && !(nan == alsoNan) && !(nan != alsoNan), "NaN: Equals but neither == nor !=");
            log.Check(!a.Equals(null) && !a.Equals(new Vector4(0.25f, 0.5f, 0.75f, 1f)), "Equals of other types");
            int expected = 0x3F800000 ^ (0x40000000 << 2) ^ (0x40400000 >> 2) ^ (0x40800000 >> 1);
            log.Equal(new Color(1f, 2f, 3f, 4f).GetHashCode(), expected, "hash is the Vector4 hash");
        }

        private static void Color32Text(CaseLog log)
        {
            Color32 bytes = new Color32(127, 255, 0, 4);
            log.Equal(bytes.ToString(), "RGBA(127, 255, 0, 4)", "Color32.ToString");
            log.Equal(bytes.ToString("X2"), "RGBA(7F, FF, 00, 04)", "Color32.ToString(format)");
            using (new CultureScope("de-DE"))
                log.Equal(bytes.ToString("N1"), "RGBA(127,0, 255,0, 0,0, 4,0)", "Color32.ToString(format) in the current culture");
        }

        private static void Text(CaseLog log)
        {
            Color c = new Color(0.5f, 1f, 0.0625f, 1f);
            log.Equal(c.ToString(), "RGBA(0.500, 1.000, 0.063, 1.000)", "Color.ToString");
            log.Equal(c.ToString("F1"), "RGBA(0.5, 1.0, 0.1, 1.0)", "Color.ToString(format)");
            using (new CultureScope("de-DE"))
            {
                log.Equal(c.ToString(), "RGBA(0,500, 1,000, 0,063, 1,000)", "Color.ToString in the current culture");
                log.Equal(c.ToString("F2"), "RGBA(0,50, 1,00, 0,06, 1,00)", "Color.ToString(format) in the current culture");
            }
        }
    }
}
