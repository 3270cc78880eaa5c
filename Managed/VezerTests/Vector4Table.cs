using System;
using VezerEngine;

namespace VezerTests
{
    public static partial class MathTables
    {
        private static void SameVector4(MathCheck c, string what, Vector4 actual, float x, float y, float z, float w)
        {
            c.Same(what + ".x", actual.x, x);
            c.Same(what + ".y", actual.y, y);
            c.Same(what + ".z", actual.z, z);
            c.Same(what + ".w", actual.w, w);
        }

        public static string Vector4Mismatches()
        {
            MathCheck c = new MathCheck();
            Vector4 a = new Vector4(1f, 2f, 3f, 4f);

            SameVector4(c, "Normalize((0, 0, 0, 1e-6))", Vector4.Normalize(new Vector4(0f, 0f, 0f, 1e-6f)), 0f, 0f, 0f, 0f);
            SameVector4(c, "Normalize((0, 0, 0, 2))", Vector4.Normalize(new Vector4(0f, 0f, 0f, 2f)), 0f, 0f, 0f, 1f);
            Vector4 b = new Vector4(0f, 3f, 0f, 4f);
            b.Normalize();
            SameVector4(c, "Normalize()", b, 0f, 0.6f, 0f, 0.8f);
            Vector4 unit = a.normalized;
            c.Same("normalized leaves the vector", a.x, 1f);
            c.Near("normalized length", unit.magnitude, 1f, 1.2e-7f);
            c.True("== within the tolerance", a == new Vector4(1f, 2f, 3f, 4.000001f));
            c.True("Equals is exact", !a.Equals(new Vector4(1f, 2f, 3f, 4.000001f)));
            c.True("!= at exactly the tolerance", new Vector4(0f, 0f, 0f, 0f) != new Vector4(0f, 0f, 0f, 1e-5f));
            Vector4 n = new Vector4(0f, 0f, 0f, float.NaN);
            Vector4 same = n;
            c.True("NaN: neither == nor !=", !(n == same) && !(n != same));
            c.True("NaN: Equals of a copy", n.Equals(new Vector4(0f, 0f, 0f, float.NaN)));
            c.Same("hash", new Vector4(0.5f, 0.25f, -3f, 7f).GetHashCode(), 358612992);

            Vector3 three = a;
            Vector4 back = three;
            SameVector4(c, "to Vector3 and back", back, 1f, 2f, 3f, 0f);
            Vector2 two = a;
            c.Same("to Vector2", two.x + two.y, 3f);
            Vector4 fromTwo = new Vector2(5f, 6f);
            SameVector4(c, "from Vector2", fromTwo, 5f, 6f, 0f, 0f);
            SameVector4(c, "three-argument constructor", new Vector4(1f, 2f, 3f), 1f, 2f, 3f, 0f);
            SameVector4(c, "two-argument constructor", new Vector4(1f, 2f), 1f, 2f, 0f, 0f);

            c.Same("Dot", Vector4.Dot(a, new Vector4(5f, 6f, 7f, 8f)), 70f);
            c.Same("magnitude", new Vector4(1f, 1f, 1f, 1f).magnitude, 2f);
            c.Same("Magnitude", Vector4.Magnitude(new Vector4(0f, 3f, 0f, 4f)), 5f);
            c.Same("sqrMagnitude", a.sqrMagnitude, 30f);
            c.Same("SqrMagnitude()", a.SqrMagnitude(), 30f);
            c.Same("Distance", Vector4.Distance(a, new Vector4(1f, 5f, 3f, 8f)), 5f);
            SameVector4(c, "Project", Vector4.Project(a, new Vector4(0f, 2f, 0f, 0f)), 0f, 2f, 0f, 0f);
            c.True("Project onto zero is NaN", float.IsNaN(Vector4.Project(a, Vector4.zero).x));
            SameVector4(c, "Scale", Vector4.Scale(a, new Vector4(2f, 2f, 0.5f, -1f)), 2f, 4f, 1.5f, -4f);
            Vector4 scaled = a;
            scaled.Scale(new Vector4(2f, 2f, 0.5f, -1f));
            SameVector4(c, "Scale in place", scaled, 2f, 4f, 1.5f, -4f);
            SameVector4(c, "Min", Vector4.Min(a, new Vector4(4f, 3f, 2f, 1f)), 1f, 2f, 2f, 1f);
            SameVector4(c, "Max", Vector4.Max(a, new Vector4(4f, 3f, 2f, 1f)), 4f, 3f, 3f, 4f);
            SameVector4(c, "Lerp t = 2 as 1", Vector4.Lerp(Vector4.zero, a, 2f), 1f, 2f, 3f, 4f);
            SameVector4(c, "Lerp t = 0.5", Vector4.Lerp(Vector4.zero, a, 0.5f), 0.5f, 1f, 1.5f, 2f);
            SameVector4(c, "MoveTowards far enough", Vector4.MoveTowards(Vector4.zero, new Vector4(0f, 3f, 0f, 4f), 6f), 0f, 3f, 0f, 4f);
            SameVector4(c, "MoveTowards negative moves away", Vector4.MoveTowards(Vector4.zero, new Vector4(0f, 3f, 0f, 4f), -5f), 0f, -3f, 0f, -4f);
            SameVector4(c, "operators", (a + a - a * 2f + 2f * a) / 2f + -a, 0f, 0f, 0f, 0f);
            SameVector4(c, "constants", Vector4.one + Vector4.zero, 1f, 1f, 1f, 1f);

            Vector4 indexed = a;
            c.Same("[2]", indexed[2], 3f);
            indexed[3] = 9f;
            c.Same("[3] set", indexed.w, 9f);
            c.Raises<IndexOutOfRangeException>("[4] get", () => { float unused = indexed[4]; }, "Invalid Vector4 index!");
            c.Raises<IndexOutOfRangeException>("[-1] set", () => { indexed[-1] = 0f; }, "Invalid Vector4 index!");
            SameVector4(c, "failed set changes nothing", indexed, 1f, 2f, 3f, 9f);
            indexed.Set(4f, 3f, 2f, 1f);
            SameVector4(c, "Set", indexed, 4f, 3f, 2f, 1f);

            string text = null, formatted = null;
            MathCheck.InCulture("", () => { text = new Vector4(1.5f, 2.26f, -3f, 0f).ToString(); formatted = new Vector4(1.5f, 2.26f, -3f, 0f).ToString("F2"); });
            c.Same("ToString (invariant)", text, "(1.5, 2.3, -3.0, 0.0)");
            c.Same("ToString(F2) (invariant)", formatted, "(1.50, 2.26, -3.00, 0.00)");
            MathCheck.InCulture("de-DE", () => { formatted = new Vector4(1.5f, 2.26f, -3f, 0f).ToString("F2"); });
            c.Same("ToString(F2) (decimal comma)", formatted, "(1,50, 2,26, -3,00, 0,00)");
            return c.Result();
        }
    }
}
