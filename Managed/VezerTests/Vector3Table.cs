using System;
using VezerEngine;

namespace VezerTests
{
    public static partial class MathTables
    {
        public static string Vector3Mismatches()
        {
            MathCheck c = new MathCheck();
            float nan = float.NaN;
            Vector3 zero = Vector3.zero;

            c.True("tolerance bits", MathCheck.Bits(1e-5f * 1e-5f) == 0x2EDBE6FE);
            c.True("(0, 0, 0) == (9.9e-6, 0, 0)", zero == new Vector3(9.9e-6f, 0f, 0f));
            c.True("(0, 0, 0) != (1e-5, 0, 0): exactly the tolerance", zero != new Vector3(1e-5f, 0f, 0f));
            Vector3 n = new Vector3(0f, nan, 0f);
            Vector3 same = n;
            c.True("NaN: neither == nor !=, even with itself", !(n == same) && !(n != same));
            c.True("NaN: Equals of a copy", n.Equals(new Vector3(0f, nan, 0f)));
            c.True("Equals is exact", !new Vector3(1f, 2f, 3f).Equals(new Vector3(1f, 2f, 3.0000002f)));
            c.True("== within the tolerance", new Vector3(1f, 2f, 3f) == new Vector3(1f, 2f, 3.0000002f));
            c.True("(0, 0, 0) and (-0, 0, 0) hash apart", zero.GetHashCode() != new Vector3(-0f, 0f, 0f).GetHashCode());
            c.Same("hash of (1, 2, -1)", new Vector3(1f, 2f, -1f).GetHashCode(), -799014912);

            Vector3 v = new Vector3(1e-5f, 0f, 0f);
            c.Same("Normalize(1e-5, 0, 0)", Vector3.Normalize(v), 0f, 0f, 0f);
            v.Normalize();
            c.Same("Normalize() of (1e-5, 0, 0)", v, 0f, 0f, 0f);
            c.Same("normalized (2e-5, 0, 0)", new Vector3(2e-5f, 0f, 0f).normalized, 1f, 0f, 0f);
            c.Same("Normalize(NaN)", Vector3.Normalize(new Vector3(nan, 1f, 0f)), 0f, 0f, 0f);
            Vector3 a = new Vector3(3f, 4f, 0f);
            c.Same("Magnitude", Vector3.Magnitude(a), 5f);
            c.Same("sqrMagnitude", a.sqrMagnitude, 25f);
            c.Same("ClampMagnitude((3, 4, 0), 2)", Vector3.ClampMagnitude(a, 2f), 1.2f, 1.6f, 0f);
            c.Same("ClampMagnitude((3, 4, 0), -2)", Vector3.ClampMagnitude(a, -2f), -1.2f, -1.6f, -0f);
            c.Same("ClampMagnitude((3, 4, 0), 10)", Vector3.ClampMagnitude(a, 10f), 3f, 4f, 0f);
            c.Same("Distance", Vector3.Distance(new Vector3(1f, 1f, 1f), new Vector3(1f, 4f, 5f)), 5f);
            c.Same("Cross", Vector3.Cross(Vector3.right, Vector3.up), 0f, 0f, 1f);
            c.Same("Dot", Vector3.Dot(new Vector3(1f, 2f, 3f), new Vector3(4f, 5f, 6f)), 32f);
            c.Same("Reflect", Vector3.Reflect(new Vector3(1f, -1f, 0f), Vector3.up), 1f, 1f, 0f);
            c.Same("Project", Vector3.Project(new Vector3(1f, 2f, 3f), new Vector3(0f, 2f, 0f)), 0f, 2f, 0f);
            c.Same("Project onto zero", Vector3.Project(new Vector3(1f, 2f, 3f), zero), 0f, 0f, 0f);
            c.Same("Project onto a denormal-length normal", Vector3.Project(new Vector3(1f, 2f, 3f), new Vector3(1e-20f, 0f, 0f)), 0f, 0f, 0f);
            c.Same("RemoveProjection", Vector3.RemoveProjection(new Vector3(0f, 2f, 0f), new Vector3(1f, 2f, 3f)), 1f, 0f, 3f);
            c.Same("Angle with zero", Vector3.Angle(new Vector3(1f, 0f, 0f), zero), 90f);
            c.Same("Angle of perpendiculars", Vector3.Angle(Vector3.forward, Vector3.left), 90f);
            c.Same("AngleRadians", Vector3.AngleRadians(Vector3.forward, Vector3.left), (float)Math.Acos(0.0));
            c.Same("Lerp t = 2 as 1", Vector3.Lerp(zero, a, 2f), 3f, 4f, 0f);
            c.Same("Lerp t = -1 as 0", Vector3.Lerp(a, zero, -1f), 3f, 4f, 0f);
            c.Same("MoveTowards far enough", Vector3.MoveTowards(zero, a, 7f), 3f, 4f, 0f);
            c.Same("MoveTowards on the target, negative", Vector3.MoveTowards(a, a, -1f), 3f, 4f, 0f);
            c.Same("MoveTowards negative moves away", Vector3.MoveTowards(zero, a, -5f), -3f, -4f, 0f);
            c.Same("Min", Vector3.Min(new Vector3(1f, 5f, -1f), new Vector3(2f, 3f, -2f)), 1f, 3f, -2f);
            c.Same("Max", Vector3.Max(new Vector3(1f, 5f, -1f), new Vector3(2f, 3f, -2f)), 2f, 5f, -1f);
            c.Same("constants", Vector3.forward + Vector3.back + Vector3.up + Vector3.down + Vector3.left + Vector3.right, 0f, 0f, 0f);
            c.Same("forwardLegacy", Vector3.forwardLegacy, 0f, 0f, 1f);
            c.Same("two-argument constructor", new Vector3(1f, 2f), 1f, 2f, 0f);

            // SmoothDamp: one step of the formula evaluated apart; deltaTime 0; the stop on the target.
            Vector3 velocity = zero;
            Vector3 step = Vector3.SmoothDamp(zero, new Vector3(10f, 0f, 0f), ref velocity, 1f, float.PositiveInfinity, 0.1f);
            c.Same("SmoothDamp step", step, MathCheck.FromBits(0x3E30C700), 0f, 0f);
            c.Same("SmoothDamp velocity", velocity, MathCheck.FromBits(0x4051A685), 0f, 0f);
            velocity = new Vector3(1f, 2f, 3f);
            c.Near("SmoothDamp deltaTime 0 stays", Vector3.SmoothDamp(a, zero, ref velocity, 1f, 100f, 0f), 3f, 4f, 0f, 1e-6f);
            c.Same("SmoothDamp deltaTime 0 keeps the velocity", velocity, 1f, 2f, 3f);
            velocity = new Vector3(300f, 400f, 0f);
            c.Same("SmoothDamp overshoot stops on the target", Vector3.SmoothDamp(zero, a, ref velocity, 1f, float.PositiveInfinity, 0.1f), 3f, 4f, 0f);
            c.Same("SmoothDamp overshoot velocity", velocity, 0f, 0f, 0f);
            Vector3 v0 = zero, v1 = zero;
            c.True("SmoothDamp smoothTime 0 as 1e-4",
                   Vector3.SmoothDamp(zero, a, ref v0, 0f, 100f, 0.00001f).Equals(Vector3.SmoothDamp(zero, a, ref v1, 0.0001f, 100f, 0.00001f)) && v0.Equals(v1));

            // The engine's natives, through sinf, cosf and acosf: a stated tolerance.
            Vector3 half = Vector3.Slerp(new Vector3(1f, 0f, 0f), new Vector3(0f, 2f, 0f), 0.5f);
            c.Near("Slerp half way", half, 1.06066012f, 1.06066012f, 0f, 2e-7f);
            c.Near("Slerp half way length", half.magnitude, 1.5f, 2e-7f);
            c.True("Slerp t = 2 as 1", Vector3.Slerp(Vector3.right, new Vector3(0f, 2f, 0f), 2f).Equals(Vector3.Slerp(Vector3.right, new Vector3(0f, 2f, 0f), 1f)));
            c.True("Slerp t = -1 as 0", Vector3.Slerp(Vector3.right, Vector3.up, -1f).Equals(Vector3.Slerp(Vector3.right, Vector3.up, 0f)));
            c.Same("Slerp from zero blends", Vector3.Slerp(zero, new Vector3(2f, 0f, 0f), 0.25f), 0.5f, 0f, 0f);
            Vector3 turned = Vector3.RotateTowards(new Vector3(1f, 0f, 0f), new Vector3(-1f, 0f, 0f), 0.1f, 0f);
            c.Near("RotateTowards opposite turns 0.1 rad", turned, 0.995004177f, 0f, -0.0998334214f, 2e-7f);
            c.Near("RotateTowards angle", Vector3.AngleRadians(Vector3.right, turned), 0.1f, 1e-6f);
            c.Near("RotateTowards all the way, length by 1", Vector3.RotateTowards(Vector3.right, new Vector3(0f, 3f, 0f), 10f, 1f), 0f, 2f, 0f, 2e-7f);
            c.Same("RotateTowards from zero steps", Vector3.RotateTowards(zero, new Vector3(3f, 0f, 0f), 1f, 1f), 1f, 0f, 0f);
            Vector3 normal = zero, tangent = new Vector3(0f, 5f, 0f);
            Vector3.OrthoNormalize(ref normal, ref tangent);
            c.Same("OrthoNormalize zero normal", normal, 1f, 0f, 0f);
            c.Same("OrthoNormalize tangent", tangent, 0f, 1f, 0f);
            normal = new Vector3(0f, 2f, 0f);
            tangent = new Vector3(1f, 1f, 0f);
            Vector3 binormal = new Vector3(5f, 5f, 5f);
            Vector3.OrthoNormalize(ref normal, ref tangent, ref binormal);
            c.Same("OrthoNormalize3 normal", normal, 0f, 1f, 0f);
            c.Same("OrthoNormalize3 tangent", tangent, 1f, 0f, 0f);
            c.Same("OrthoNormalize3 binormal", binormal, 0f, 0f, 1f);
            normal = Vector3.up;
            tangent = new Vector3(0f, 3f, 0f);
            binormal = new Vector3(0f, 1f, 0f);
            Vector3.OrthoNormalize(ref normal, ref tangent, ref binormal);
            c.Same("OrthoNormalize3 parallel binormal is the cross product", binormal, Vector3.Cross(normal, tangent).x, Vector3.Cross(normal, tangent).y, Vector3.Cross(normal, tangent).z);

            Vector3 indexed = new Vector3(1f, 2f, 3f);
            c.Same("[2]", indexed[2], 3f);
            indexed[1] = 7f;
            c.Same("[1] set", indexed.y, 7f);
            c.Raises<IndexOutOfRangeException>("[3] get", () => { float unused = indexed[3]; }, "Invalid Vector3 index!");
            c.Raises<IndexOutOfRangeException>("[-1] set", () => { indexed[-1] = 9f; }, "Invalid Vector3 index!");
            c.Same("failed set changes nothing", indexed, 1f, 7f, 3f);
            indexed.Scale(new Vector3(2f, 0.5f, -1f));
            c.Same("Scale in place", indexed, 2f, 3.5f, -3f);

            string text = null, formatted = null;
            MathCheck.InCulture("", () => { text = new Vector3(1.5f, 2.26f, -3f).ToString(); formatted = new Vector3(1.5f, 2.26f, -3f).ToString("F2"); });
            c.Same("ToString (invariant)", text, "(1.5, 2.3, -3.0)");
            c.Same("ToString(F2) (invariant)", formatted, "(1.50, 2.26, -3.00)");
            MathCheck.InCulture("de-DE", () => { text = new Vector3(1.5f, 2.26f, -3f).ToString(); formatted = new Vector3(1.5f, 2.26f, -3f).ToString("F2"); });
            c.Same("ToString (decimal comma)", text, "(1,5, 2,3, -3,0)");
            c.Same("ToString(F2) (decimal comma)", formatted, "(1,50, 2,26, -3,00)");
            return c.Result();
        }
    }
}
