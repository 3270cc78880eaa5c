using System;
using VezerEngine;

namespace VezerTests
{
    public static partial class MathTables
    {
        private static void SameQuaternion(MathCheck c, string what, Quaternion actual, float x, float y, float z, float w)
        {
            c.Same(what + ".x", actual.x, x);
            c.Same(what + ".y", actual.y, y);
            c.Same(what + ".z", actual.z, z);
            c.Same(what + ".w", actual.w, w);
        }

        // The engine logs that the viewing vector is zero.
        public static float LookRotationOfZero()
        {
            return Quaternion.LookRotation(Vector3.zero, Vector3.up).w;
        }

        public static string QuaternionMismatches()
        {
            MathCheck c = new MathCheck();
            float nan = float.NaN;
            Quaternion id = Quaternion.identity;
            Quaternion q = new Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
            Quaternion minusQ = new Quaternion(-0.5f, -0.5f, -0.5f, -0.5f);

            c.True("threshold bits", MathCheck.Bits(0.999999f) == 0x3F7FFFEF);
            SameQuaternion(c, "product", new Quaternion(1f, 2f, 3f, 4f) * new Quaternion(5f, 6f, 7f, 8f), 24f, 48f, 48f, -6f);
            SameQuaternion(c, "identity * q", id * q, 0.5f, 0.5f, 0.5f, 0.5f);
            c.Same("identity * p", id * new Vector3(1f, -2f, 3f), 1f, -2f, 3f);
            // (0.5, 0.5, 0.5, 0.5) turns x to y, y to z, z to x.
            c.Same("q * p", q * new Vector3(1f, 2f, 3f), 3f, 1f, 2f);
            c.True("q != -q", q != minusQ && !(q == minusQ));
            c.Same("Angle(q, -q)", Quaternion.Angle(q, minusQ), 0f);
            c.True("(0, 0, 0, 2) == identity", new Quaternion(0f, 0f, 0f, 2f) == id);
            Quaternion n = new Quaternion(nan, 0f, 0f, 1f);
            Quaternion same = n;
            c.True("NaN: neither == nor !=, even with itself", !(n == same) && !(n != same));
            c.True("NaN: Equals of a copy", n.Equals(new Quaternion(nan, 0f, 0f, 1f)));
            c.True("Equals of a Vector4", !id.Equals(new Vector4(0f, 0f, 0f, 1f)));
            c.Same("Angle capped when the dot product passes 1", Quaternion.Angle(new Quaternion(0f, 0f, 0f, 1.0000001f), id), 0f);
            c.Same("Angle of zero quaternions", Quaternion.Angle(new Quaternion(0f, 0f, 0f, 0f), new Quaternion(0f, 0f, 0f, 0f)), 180f);
            c.Same("Dot", Quaternion.Dot(new Quaternion(1f, 2f, 3f, 4f), new Quaternion(5f, 6f, 7f, 8f)), 70f);
            c.Same("hash", new Quaternion(0.5f, 0.25f, -3f, 7f).GetHashCode(), 358612992);

            // Rotations built by the engine.
            Quaternion up90 = Quaternion.AngleAxis(90f, Vector3.up);
            c.Near("AngleAxis(90, up)", up90, 0f, 0.707106769f, 0f, 0.707106769f, 1e-7f);
            c.True("AngleAxis scales the axis", Quaternion.AngleAxis(90f, new Vector3(0f, 2f, 0f)).Equals(up90));
            SameQuaternion(c, "AngleAxis about zero", Quaternion.AngleAxis(90f, Vector3.zero), 0f, 0f, 0f, 1f);
            c.Near("AxisAngle in radians", Quaternion.AxisAngle(Vector3.up, 1.57079637f), 0f, 0.707106769f, 0f, 0.707106769f, 1e-7f);
            c.Near("rotated point", up90 * Vector3.right, 0f, 0f, -1f, 2e-7f);
            c.Near("FromToRotation of opposites", Quaternion.FromToRotation(Vector3.right, Vector3.left), 0f, 1f, 0f, 0f, 1e-7f);
            SameQuaternion(c, "FromToRotation of one vector", Quaternion.FromToRotation(new Vector3(1f, 2f, 3f), new Vector3(1f, 2f, 3f)), 0f, 0f, 0f, 1f);
            c.Near("FromToRotation x to y", Quaternion.FromToRotation(Vector3.right, new Vector3(0f, 5f, 0f)), 0f, 0f, 0.707106769f, 0.707106769f, 1e-7f);
            SameQuaternion(c, "LookRotation forward", Quaternion.LookRotation(Vector3.forward), 0f, 0f, 0f, 1f);
            c.True("LookRotation along up falls back to from-to",
                   Quaternion.LookRotation(Vector3.up, Vector3.up).Equals(Quaternion.FromToRotation(Vector3.forward, Vector3.up)));
            c.Near("LookRotation right", Quaternion.LookRotation(Vector3.right, Vector3.up), 0f, 0.707106769f, 0f, 0.707106769f, 1e-7f);
            Quaternion looking = id;
            looking.SetLookRotation(Vector3.right);
            c.True("SetLookRotation", looking.Equals(Quaternion.LookRotation(Vector3.right)));
            Quaternion fromTo = id;
            fromTo.SetFromToRotation(Vector3.right, Vector3.left);
            c.True("SetFromToRotation", fromTo.Equals(Quaternion.FromToRotation(Vector3.right, Vector3.left)));
            SameQuaternion(c, "Inverse is the conjugate", Quaternion.Inverse(new Quaternion(1f, 2f, 3f, 4f)), -1f, -2f, -3f, 4f);

            // Interpolation: Slerp and Lerp clamp t, UnclampedSlerp extrapolates; rotations closer
            // than acos(0.95) blend linearly and normalise.
            c.True("Slerp t = 2 as 1", Quaternion.Slerp(id, up90, 2f).Equals(Quaternion.Slerp(id, up90, 1f)));
            c.True("Lerp t = -1 as 0", Quaternion.Lerp(id, up90, -1f).Equals(Quaternion.Lerp(id, up90, 0f)));
            c.Near("UnclampedSlerp t = 2 extrapolates", Quaternion.UnclampedSlerp(id, up90, 2f), 0f, 1f, 0f, 0f, 2e-7f);
            c.Near("Slerp half way", Quaternion.Slerp(id, up90, 0.5f), 0f, 0.382683426f, 0f, 0.923879504f, 2e-7f);
            Quaternion up20 = Quaternion.AngleAxis(20f, Vector3.up);
            float blendY = 0.25f * up20.y, blendW = 1f + (up20.w - 1f) * 0.25f;
            float length = (float)Math.Sqrt(blendY * blendY + blendW * blendW);
            c.Near("Slerp of close rotations is the normalised blend", Quaternion.Slerp(id, up20, 0.25f), 0f, blendY / length, 0f, blendW / length, 1e-7f);
            c.Near("Lerp takes the shorter way", Quaternion.Lerp(id, new Quaternion(-up20.x, -up20.y, -up20.z, -up20.w), 0.25f), 0f, blendY / length, 0f, blendW / length, 1e-7f);
            SameQuaternion(c, "RotateTowards at angle 0 returns to", Quaternion.RotateTowards(id, new Quaternion(0f, 0f, 0f, 2f), 5f), 0f, 0f, 0f, 2f);
            c.True("RotateTowards past the angle", Quaternion.RotateTowards(id, up90, 400f).Equals(Quaternion.UnclampedSlerp(id, up90, 1f)));
            c.Near("RotateTowards by 45 degrees", Quaternion.Angle(id, Quaternion.RotateTowards(id, up90, 45f)), 45f, 1e-3f);
            c.Near("RotateTowards away", Quaternion.Angle(up90, Quaternion.RotateTowards(id, up90, -10f)), 100f, 1e-3f);

            // Euler angles: radians in the engine, 0.0174532924 and 57.2957802 here; the engine
            // normalises before it extracts, and wraps into [-1e-4, 2 pi - 1e-4).
            c.True("degree factors", MathCheck.Bits(0.0174532924f) == 0x3C8EFA35 && MathCheck.Bits(57.29578f) == 0x42652EE1);
            c.Near("euler of identity", id.eulerAngles, 0f, 0f, 0f, 0f);
            c.Near("euler of -10 about x wraps", Quaternion.AngleAxis(-10f, Vector3.right).ToEulerRad(), 6.10865259f, 0f, 0f, 1e-6f);
            Quaternion up40Scaled = Quaternion.AngleAxis(40f, Vector3.right);
            up40Scaled.Set(up40Scaled.x * 3f, up40Scaled.y * 3f, up40Scaled.z * 3f, up40Scaled.w * 3f);
            c.Near("euler of a scaled rotation", up40Scaled.eulerAngles, 40f, 0f, 0f, 1e-4f);
            c.Near("euler of the zero quaternion is the identity's", Quaternion.ToEulerRad(new Quaternion(0f, 0f, 0f, 0f)), 0f, 0f, 0f, 0f);
            c.Near("a tiny negative angle stays negative", Quaternion.FromEulerRad(0f, -5e-5f, 0f).ToEulerRadAlias(), 0f, -5e-5f, 0f, 1e-7f);
            Quaternion e = Quaternion.Euler(30f, 45f, 60f);
            c.Near("Euler(30, 45, 60)", e, 0.391903818f, 0.200562149f, 0.360423386f, 0.822363138f, 2e-7f);
            c.Near("Euler(30, 45, 60) back", e.eulerAngles, 30f, 45f, 60f, 1e-4f);
            c.Near("looking down: x 90", Quaternion.Euler(90f, 30f, 0f).eulerAngles, 90f, 30f, 0f, 2e-3f);
            c.Near("looking up: x 270", Quaternion.Euler(-90f, 30f, 0f).eulerAngles, 270f, 30f, 0f, 2e-3f);
            Quaternion set = id;
            set.eulerAngles = new Vector3(0f, 90f, 0f);
            c.True("eulerAngles set, Euler, Euler(vector)", set.Equals(Quaternion.Euler(0f, 90f, 0f)) && set.Equals(Quaternion.Euler(new Vector3(0f, 90f, 0f))));
            Quaternion rad = id;
            rad.SetFromEulerRad(new Vector3(0f, 1.57079637f, 0f));
            Quaternion alias = id;
            alias.SetFromEulerRadAlias(0f, 1.57079637f, 0f);
            c.True("radian setters", rad.Equals(alias) && rad.Equals(Quaternion.FromEulerRadAlias(new Vector3(0f, 1.57079637f, 0f))));

            float angle;
            Vector3 axis;
            Quaternion.AngleAxis(60f, new Vector3(0f, 0f, 3f)).ToAngleAxis(out angle, out axis);
            c.Near("ToAngleAxis angle", angle, 60f, 1e-4f);
            c.Near("ToAngleAxis axis", axis, 0f, 0f, 1f, 1e-6f);
            float radians;
            Vector3 radianAxis;
            Quaternion.AngleAxis(60f, new Vector3(0f, 0f, 3f)).ToAxisAngleRad(out radianAxis, out radians);
            c.Near("ToAxisAngleRad angle", radians, 1.04719758f, 1e-6f);
            c.True("ToAxisAngleRad axis", radianAxis.Equals(axis));
            id.ToAngleAxis(out angle, out axis);
            c.Same("identity angle", angle, 0f);
            c.Same("identity axis", axis, 1f, 0f, 0f);
            Quaternion setAxis = id;
            setAxis.SetAxisAngle(Vector3.up, 1.57079637f);
            c.True("SetAxisAngle", setAxis.Equals(Quaternion.AxisAngle(Vector3.up, 1.57079637f)));

            Quaternion indexed = new Quaternion(1f, 2f, 3f, 4f);
            c.Same("[3]", indexed[3], 4f);
            indexed[0] = 9f;
            c.Same("[0] set", indexed.x, 9f);
            c.Raises<IndexOutOfRangeException>("[4] get", () => { float unused = indexed[4]; }, "Invalid Quaternion index!");
            c.Raises<IndexOutOfRangeException>("[-1] set", () => { indexed[-1] = 0f; }, "Invalid Quaternion index!");
            SameQuaternion(c, "failed set changes nothing", indexed, 9f, 2f, 3f, 4f);

            string text = null, formatted = null;
            MathCheck.InCulture("", () => { text = new Quaternion(0.5f, -0.26f, 0f, 1f).ToString(); formatted = new Quaternion(0.5f, -0.26f, 0f, 1f).ToString("F3"); });
            c.Same("ToString (invariant)", text, "(0.5, -0.3, 0.0, 1.0)");
            c.Same("ToString(F3) (invariant)", formatted, "(0.500, -0.260, 0.000, 1.000)");
            MathCheck.InCulture("de-DE", () => { text = new Quaternion(0.5f, -0.26f, 0f, 1f).ToString(); });
            c.Same("ToString (decimal comma)", text, "(0,5, -0,3, 0,0, 1,0)");
            return c.Result();
        }
    }
}
