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
            var log = new MathCheck();
            using (new CultureScope(""))
            {
                Constants(log);
                Arithmetic(log);
                Identity(log);
                Text(log);
            }
            return log.Result();
        }

        public static string Color32Mismatches()
        {
            var log = new MathCheck();
            using (new CultureScope(""))
            {
                Bytes(log);
                Color32Text(log);
            }
            return log.Result();
        }

        private static bool Is(Color c, float r, float g, float b, float a)
        {
            return c.r == r && c.g == g && c.b == b && c.a == a;
        }

        private static bool Is(Color32 c, int r, int g, int b, int a)
        {
            return c.r == r && c.g == g && c.b == b && c.a == a;
        }

        private static void Constants(MathCheck log)
        {
            log.True("red, green, blue", Is(Color.red, 1f, 0f, 0f, 1f) && Is(Color.green, 0f, 1f, 0f, 1f) && Is(Color.blue, 0f, 0f, 1f, 1f));
            log.True("white, black, clear", Is(Color.white, 1f, 1f, 1f, 1f) && Is(Color.black, 0f, 0f, 0f, 1f) && Is(Color.clear, 0f, 0f, 0f, 0f));
            log.True("cyan, magenta", Is(Color.cyan, 0f, 1f, 1f, 1f) && Is(Color.magenta, 1f, 0f, 1f, 1f));
            log.True("gray is grey", Is(Color.gray, 0.5f, 0.5f, 0.5f, 1f) && Color.gray == Color.grey && Color.gray.Equals(Color.grey));
            Color yellow = Color.yellow;
            log.Same("yellow r", yellow.r, 1f);
            log.SameBits("yellow g is 235/255", yellow.g, 0x3F6BEBECu);
            log.SameBits("yellow b is 4/255", yellow.b, 0x3C808081u);
            log.Same("three channels give alpha 1", new Color(0.1f, 0.2f, 0.3f).a, 1f);
        }

        private static void Arithmetic(MathCheck log)
        {
            Color a = new Color(0.25f, 0.5f, 0.75f, 1f), b = new Color(1f, 2f, 3f, 4f);
            log.True("+ includes alpha", Is(a + b, 1.25f, 2.5f, 3.75f, 5f));
            log.True("- includes alpha", Is(b - a, 0.75f, 1.5f, 2.25f, 3f));
            log.True("colour product channel by channel", Is(a * b, 0.25f, 1f, 2.25f, 4f));
            log.True("white * 0.5 halves alpha too", Is(Color.white * 0.5f, 0.5f, 0.5f, 0.5f, 0.5f));
            log.True("scalar times colour", Is(2f * a, 0.5f, 1f, 1.5f, 2f) && Is(Color.ScalarTimes(2f, a), 0.5f, 1f, 1.5f, 2f));
            log.True("/ divides every channel", Is(b / 2f, 0.5f, 1f, 1.5f, 2f));
            Color infinite = b / 0f;
            log.True("/ 0 is unchecked", float.IsPositiveInfinity(infinite.r) && float.IsPositiveInfinity(infinite.a));

            Color from = new Color(0f, 0f, 0f, 0f), to = new Color(1f, 0.5f, 0.25f, 1f);
            log.True("Lerp halfway, alpha too", Is(Color.Lerp(from, to, 0.5f), 0.5f, 0.25f, 0.125f, 0.5f));
            log.True("Lerp above 1 is the far end", Is(Color.Lerp(from, to, 2f), 1f, 0.5f, 0.25f, 1f));
            log.True("Lerp below 0 is the near end", Is(Color.Lerp(from, to, -1f), 0f, 0f, 0f, 0f));
            log.True("Lerp with NaN t gives NaN", float.IsNaN(Color.Lerp(from, to, float.NaN).g));

            log.Same("grayscale of white", Color.white.grayscale, 1f);
            // Rounded per operation, as the runtime computes floats: one unit in the last place above the
            // 0.841749012 of a double-precision evaluation.
            log.Same("grayscale of yellow", Color.yellow.grayscale, 0.841749072f);
            log.Same("grayscale ignores alpha", new Color(0f, 0f, 0f, 9f).grayscale, 0f);

            Color c = new Color(1f, 2f, 3f, 4f);
            log.True("indexer reads r, g, b, a", c[0] == 1f && c[1] == 2f && c[2] == 3f && c[3] == 4f);
            c[2] = 9f;
            log.Same("indexer writes b", c.b, 9f);
            Color target = c;
            // The message is the Vector3 indexer's.
            log.Raises<IndexOutOfRangeException>("indexer 4", () => { float f = target[4]; }, "Invalid Vector3 index!");
            log.Raises<IndexOutOfRangeException>("indexer -1", () => { float f = target[-1]; }, "Invalid Vector3 index!");
            log.Raises<IndexOutOfRangeException>("indexer set 4", () => { target[4] = 0f; }, "Invalid Vector3 index!");

            // r, g and b through the colour-space natives, alpha copied.
            Color gammaColor = new Color(0.04f, 0.5f, 1f, 0.25f);
            Color linear = gammaColor.linear;
            log.SameBits("linear r", linear.r, 0x3B4AE5D8);
            log.Same("linear g", linear.g, Mathf.GammaToLinearSpace(0.5f));
            log.Same("linear b", linear.b, Mathf.GammaToLinearSpace(1f));
            log.Same("linear keeps alpha", linear.a, 0.25f);
            Color gamma = gammaColor.gamma;
            log.Same("gamma r", gamma.r, Mathf.LinearToGammaSpace(0.04f));
            log.Same("gamma g", gamma.g, Mathf.LinearToGammaSpace(0.5f));
            log.Same("gamma b", gamma.b, Mathf.LinearToGammaSpace(1f));
            log.Same("gamma keeps alpha", gamma.a, 0.25f);
            log.True("a failed set changes nothing", target.Equals(c));

            Vector4 v = new Color(1f, 2f, 3f, 4f);
            log.True("Color to Vector4", v.x == 1f && v.y == 2f && v.z == 3f && v.w == 4f);
            Color back = new Vector4(5f, 6f, 7f, 8f);
            log.True("Vector4 to Color", Is(back, 5f, 6f, 7f, 8f));
        }

        private static void Bytes(MathCheck log)
        {
            Color32 bytes = new Color(0.5f, 1f, 1.5f, -0.2f);
            log.True("Color (0.5, 1, 1.5, -0.2) to bytes is (127, 255, 255, 0)", Is(bytes, 127, 255, 255, 0));
            log.True("truncation, NaN to 0", Is((Color32)new Color(254.9f / 255f, float.NaN, 0.999f, 0.01f), 254, 0, 254, 2));
            Color round = (Color32)new Color(0.5f, 0f, 0f, 1f);
            log.Same("0.5 through bytes is 127/255", round.r, 0.498039216f);
            log.Same("255 is exactly 1", round.a, 1f);

            Color32 black = new Color32(0, 0, 0, 0), white = new Color32(255, 255, 255, 255);
            log.True("Lerp 0 to 255 halfway is 127", Is(Color32.Lerp(black, white, 0.5f), 127, 127, 127, 127));
            log.True("Lerp 255 to 0 halfway is 127", Is(Color32.Lerp(white, black, 0.5f), 127, 127, 127, 127));
            log.True("Lerp t 2", Is(Color32.Lerp(black, white, 2f), 255, 255, 255, 255));
            log.True("Lerp t -1", Is(Color32.Lerp(black, white, -1f), 0, 0, 0, 0));
            log.True("Lerp truncates toward zero", Is(Color32.Lerp(new Color32(10, 200, 0, 255), new Color32(20, 100, 255, 0), 0.25f), 12, 175, 63, 191));
            log.True("Lerp with NaN t gives 0", Is(Color32.Lerp(black, white, float.NaN), 0, 0, 0, 0));

            log.True("Color32 uses the runtime's value equality", new Color32(1, 2, 3, 4).Equals(new Color32(1, 2, 3, 4)) && !new Color32(1, 2, 3, 4).Equals(new Color32(1, 2, 3, 5)));
        }

        private static void Identity(MathCheck log)
        {
            Color a = new Color(0.25f, 0.5f, 0.75f, 1f), b = a;
            b.g += 1e-6f;
            log.True("1e-6 apart is ==", a == b && !(a != b));
            log.True("1e-6 apart is not Equals", !a.Equals(b));
            b.g += 1e-3f;
            log.True("1e-3 apart is !=", a != b && !(a == b));
            Color nan = new Color(float.NaN, 0f, 0f, 0f), alsoNan = nan;
            log.True("NaN: Equals but neither == nor !=", nan.Equals(alsoNan) && !(nan == alsoNan) && !(nan != alsoNan));
            log.True("Equals of other types", !a.Equals(null) && !a.Equals(new Vector4(0.25f, 0.5f, 0.75f, 1f)));
            int expected = 0x3F800000 ^ (0x40000000 << 2) ^ (0x40400000 >> 2) ^ (0x40800000 >> 1);
            log.Equal("hash is the Vector4 hash", new Color(1f, 2f, 3f, 4f).GetHashCode(), expected);
        }

        private static void Color32Text(MathCheck log)
        {
            Color32 bytes = new Color32(127, 255, 0, 4);
            log.Equal("Color32.ToString", bytes.ToString(), "RGBA(127, 255, 0, 4)");
            log.Equal("Color32.ToString(format)", bytes.ToString("X2"), "RGBA(7F, FF, 00, 04)");
            using (new CultureScope("de-DE"))
                log.Equal("Color32.ToString(format) in the current culture", bytes.ToString("N1"), "RGBA(127,0, 255,0, 0,0, 4,0)");
        }

        private static void Text(MathCheck log)
        {
            Color c = new Color(0.5f, 1f, 0.0625f, 1f);
            log.Equal("Color.ToString", c.ToString(), "RGBA(0.500, 1.000, 0.063, 1.000)");
            log.Equal("Color.ToString(format)", c.ToString("F1"), "RGBA(0.5, 1.0, 0.1, 1.0)");
            using (new CultureScope("de-DE"))
            {
                log.Equal("Color.ToString in the current culture", c.ToString(), "RGBA(0,500, 1,000, 0,063, 1,000)");
                log.Equal("Color.ToString(format) in the current culture", c.ToString("F2"), "RGBA(0,50, 1,00, 0,06, 1,00)");
            }
        }
    }
}
