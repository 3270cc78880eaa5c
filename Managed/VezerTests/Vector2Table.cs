using System;
using VezerEngine;

namespace VezerTests
{
    public static partial class MathTables
    {
        public static string Vector2Mismatches()
        {
            MathCheck c = new MathCheck();
            float nan = float.NaN;

            c.True("(0, 0) == (9.9e-6, 0)", new Vector2(0f, 0f) == new Vector2(9.9e-6f, 0f));
            c.True("(0, 0) != (1e-5, 0): exactly the tolerance", new Vector2(0f, 0f) != new Vector2(1e-5f, 0f));
            c.True("not (0, 0) == (1e-5, 0)", !(new Vector2(0f, 0f) == new Vector2(1e-5f, 0f)));
            Vector2 n = new Vector2(nan, 0f);
            Vector2 same = n;
            c.True("NaN: neither == nor !=, even with itself", !(n == same) && !(n != same));
            c.True("NaN: Equals of a copy", n.Equals(new Vector2(nan, 0f)));
            Vector2 zero = new Vector2(0f, 0f), negativeZero = new Vector2(-0f, 0f);
            c.True("(0, 0) == (-0, 0)", zero == negativeZero);
            c.True("(0, 0) Equals (-0, 0)", zero.Equals(negativeZero));
            c.True("(0, 0) and (-0, 0) hash apart", zero.GetHashCode() != negativeZero.GetHashCode());
            c.Same("hash of (1.5, -2.5)", new Vector2(1.5f, -2.5f).GetHashCode(), 1061158912);
            c.True("Equals of another type", !new Vector2(1f, 2f).Equals(new Vector3(1f, 2f, 0f)));
            c.True("Equals of null", !new Vector2(1f, 2f).Equals(null));

            Vector2 small = new Vector2(1e-5f, 0f);
            small.Normalize();
            c.Same("Normalize (1e-5, 0)", small.x, 0f);
            c.Same("normalized (2e-5, 0)", new Vector2(2e-5f, 0f).normalized.x, 1f);
            Vector2 v = new Vector2(3f, 4f);
            Vector2 unit = v.normalized;
            c.Same("normalized leaves the vector", v.x, 3f);
            c.Same("normalized.y", unit.y, 0.8f);
            c.Same("magnitude", v.magnitude, 5f);
            c.Same("sqrMagnitude", v.sqrMagnitude, 25f);
            c.Same("SqrMagnitude()", v.SqrMagnitude(), 25f);
            c.Same("SqrMagnitude(v)", Vector2.SqrMagnitude(v), 25f);
            c.Same("ClampMagnitude((3, 4), 2).x", Vector2.ClampMagnitude(v, 2f).x, 1.2f);
            c.Same("ClampMagnitude((3, 4), 2).y", Vector2.ClampMagnitude(v, 2f).y, 1.6f);
            c.Same("ClampMagnitude((3, 4), -2).x", Vector2.ClampMagnitude(v, -2f).x, -1.2f);
            c.Same("ClampMagnitude((3, 4), 10).y", Vector2.ClampMagnitude(v, 10f).y, 4f);
            c.Same("Distance", Vector2.Distance(new Vector2(1f, 1f), new Vector2(4f, 5f)), 5f);
            c.Same("Dot", Vector2.Dot(new Vector2(1f, 2f), new Vector2(3f, 4f)), 11f);
            c.Same("Angle of perpendiculars", Vector2.Angle(new Vector2(2f, 0f), new Vector2(0f, 3f)), 90f);
            c.Same("Angle with zero", Vector2.Angle(new Vector2(2f, 0f), Vector2.zero), 90f);
            c.Same("Angle of opposites", Vector2.Angle(new Vector2(2f, 0f), new Vector2(-1f, 0f)), 180f);
            c.Same("Lerp t = 2 as 1", Vector2.Lerp(zero, v, 2f).y, 4f);
            c.Same("Lerp t = -1 as 0", Vector2.Lerp(v, zero, -1f).x, 3f);
            c.Same("Lerp t = 0.5", Vector2.Lerp(zero, v, 0.5f).x, 1.5f);
            c.Same("MoveTowards far enough", Vector2.MoveTowards(zero, v, 5f).y, 4f);
            c.Same("MoveTowards on the target, negative", Vector2.MoveTowards(v, v, -1f).x, 3f);
            c.Same("MoveTowards negative moves away", Vector2.MoveTowards(zero, v, -5f).x, -3f);
            c.Same("MoveTowards part way", Vector2.MoveTowards(zero, v, 2.5f).x, 1.5f);
            c.Same("Min", Vector2.Min(new Vector2(1f, 5f), new Vector2(2f, nan)).y, nan);
            c.Same("Max", Vector2.Max(new Vector2(1f, 5f), new Vector2(2f, 3f)).y, 5f);
            c.Same("Scale", Vector2.Scale(new Vector2(2f, 3f), new Vector2(4f, 5f)).y, 15f);
            Vector2 scaled = new Vector2(2f, 3f);
            scaled.Scale(new Vector2(4f, 5f));
            c.Same("Scale in place", scaled.x, 8f);
            c.Same("-a", (-v).y, -4f);
            c.Same("s * a", (2f * v).x, 6f);
            c.Same("a / 0", (v / 0f).x, float.PositiveInfinity);
            c.Same("constants", Vector2.up.y + Vector2.right.x + Vector2.one.y + Vector2.zero.x, 3f);

            Vector3 full = new Vector3(1f, 2f, 3f);
            Vector2 dropped = full;
            Vector3 back = dropped;
            c.Same("Vector3 to Vector2 drops z, back z = 0", back, 1f, 2f, 0f);

            Vector2 indexed = new Vector2(1f, 2f);
            c.Same("[1]", indexed[1], 2f);
            indexed[0] = 5f;
            c.Same("[0] set", indexed.x, 5f);
            c.Raises<IndexOutOfRangeException>("[2] get", () => { float unused = indexed[2]; }, "Invalid Vector2 index!");
            c.Raises<IndexOutOfRangeException>("[-1] set", () => { indexed[-1] = 9f; }, "Invalid Vector2 index!");
            c.Same("failed set changes nothing", indexed.x + indexed.y, 7f);
            indexed.Set(-1f, -2f);
            c.Same("Set", indexed.y, -2f);

            string text = null, formatted = null;
            MathCheck.InCulture("", () => { text = new Vector2(1.5f, -2.26f).ToString(); formatted = new Vector2(1.5f, -2.26f).ToString("F2"); });
            c.Same("ToString (invariant)", text, "(1.5, -2.3)");
            c.Same("ToString(F2) (invariant)", formatted, "(1.50, -2.26)");
            MathCheck.InCulture("de-DE", () => { text = new Vector2(1.5f, -2.26f).ToString(); formatted = new Vector2(1.5f, -2.26f).ToString("F2"); });
            c.Same("ToString (decimal comma)", text, "(1,5, -2,3)");
            c.Same("ToString(F2) (decimal comma)", formatted, "(1,50, -2,26)");
            return c.Result();
        }
    }
}
