using System;
using VezerEngine;

namespace VezerTests
{
    // Matrix4x4's members and natives against worked values; the mismatches, one a line.
    public static class Matrix4x4Table
    {
        public static string Mismatches()
        {
            var log = new MathCheck();
            using (new CultureScope(""))
            {
                Access(log);
                Products(log);
                Natives(log);
                Identity(log);
                Text(log);
            }
            return log.Result();
        }

        private static Matrix4x4 Numbered()
        {
            Matrix4x4 m = new Matrix4x4();
            for (int i = 0; i < 16; ++i)
                m[i] = i + 1;
            return m;
        }

        private static void Access(MathCheck log)
        {
            Matrix4x4 m = Numbered();
            log.Same("flat index 9 is e12", m.e12, 10f);
            log.Same("[1, 2] is [9]", m[1, 2], m[9]);
            m[1, 2] = -7f;
            log.Same("[1, 2] writes e12", m.e12, -7f);
            log.Same("storage is column by column", m.e30, 4f);

            Vector4 row = Numbered().GetRow(1);
            log.True("GetRow(1)", row.x == 2f && row.y == 6f && row.z == 10f && row.w == 14f);
            Vector4 column = Matrix4x4.identity.GetColumn(3);
            log.True("identity column 3 is (0, 0, 0, 1)", column.x == 0f && column.y == 0f && column.z == 0f && column.w == 1f);

            m = Numbered();
            m.SetRow(2, new Vector4(-1f, -2f, -3f, -4f));
            log.True("SetRow(2)", m.e20 == -1f && m.e21 == -2f && m.e22 == -3f && m.e23 == -4f && m.e12 == 10f);
            m.SetColumn(0, new Vector4(9f, 8f, 7f, 6f));
            log.True("SetColumn(0)", m.e00 == 9f && m.e10 == 8f && m.e20 == 7f && m.e30 == 6f && m.e01 == 5f);

            // A bad row or column raises before anything is written.
            int[] badIndices = { 4, -1, 100, int.MinValue };
            foreach (int bad in badIndices)
            {
                Matrix4x4 before = Numbered();
                Matrix4x4 target = before;
                log.Raises<IndexOutOfRangeException>("SetRow(" + bad + ")", () => target.SetRow(bad, new Vector4(-9f, -9f, -9f, -9f)));
                log.True("SetRow(" + bad + ") left the matrix unchanged", target.Equals(before));
                log.Raises<IndexOutOfRangeException>("SetColumn(" + bad + ")", () => target.SetColumn(bad, new Vector4(-9f, -9f, -9f, -9f)));
                log.True("SetColumn(" + bad + ") left the matrix unchanged", target.Equals(before));
                log.Raises<IndexOutOfRangeException>("GetRow(" + bad + ")", () => target.GetRow(bad));
                // Reads check only the flat index: column int.MinValue wraps to flat index 0.
                if (bad != int.MinValue)
                    log.Raises<IndexOutOfRangeException>("GetColumn(" + bad + ")", () => target.GetColumn(bad));
            }
            log.Raises<IndexOutOfRangeException>("[16]", () => { float f = Numbered()[16]; });
            log.Raises<IndexOutOfRangeException>("[-1] set", () => { Matrix4x4 t = Numbered(); t[-1] = 0f; });
            log.Raises<IndexOutOfRangeException>("[0, 4]", () => { float f = Numbered()[0, 4]; });

            Matrix4x4 zero = Matrix4x4.zero;
            log.True("zero is the default value", zero.Equals(new Matrix4x4()));
            Matrix4x4 scale = Matrix4x4.Scale(new Vector3(2f, 3f, 4f));
            log.True("Scale", scale.e00 == 2f && scale.e11 == 3f && scale.e22 == 4f && scale.e33 == 1f && scale.e03 == 0f && scale.e10 == 0f);
        }

        private static void Products(MathCheck log)
        {
            Matrix4x4 a = Numbered();
            Matrix4x4 b = Matrix4x4.Scale(new Vector3(2f, 3f, 4f));
            b.e03 = 1f;
            Matrix4x4 p = a * b;
            // Column j of a x b: a's columns weighted by b's column j.
            log.True("product columns scaled", p.e00 == 2f && p.e10 == 4f && p.e01 == 15f && p.e02 == 36f);
            log.Same("product e03 = a00 b03 + a03 b33", p.e03, 1f * 1f + 13f);
            Matrix4x4 square = a * a;
            log.Same("a matrix times itself", square.e00, 1f * 1f + 5f * 2f + 9f * 3f + 13f * 4f);

            Vector4 v = a * new Vector4(1f, 0f, 0f, 1f);
            log.True("matrix times Vector4 is row times vector", v.x == 14f && v.y == 16f && v.z == 18f && v.w == 20f);

            Matrix4x4 moved = Matrix4x4.TRS(new Vector3(1f, 2f, 3f), Quaternion.identity, new Vector3(1f, 1f, 1f));
            Vector4 translation = moved.GetColumn(3);
            log.True("TRS column 3 is (pos, 1)", translation.x == 1f && translation.y == 2f && translation.z == 3f && translation.w == 1f);
            Vector3 point = moved.MultiplyPoint3x4(new Vector3(1f, 1f, 1f));
            log.True("MultiplyPoint3x4 adds the translation", point.x == 2f && point.y == 3f && point.z == 4f);
            Vector3 direction = moved.MultiplyVector(new Vector3(1f, 1f, 1f));
            log.True("MultiplyVector ignores the translation", direction.x == 1f && direction.y == 1f && direction.z == 1f);

            Matrix4x4 projection = Matrix4x4.Perspective(90f, 1f, 1f, 3f);
            Vector3 projected = projection.MultiplyPoint(new Vector3(0f, 0f, -2f));
            log.Same("MultiplyPoint divides by w", projected.z, 0.5f);
            log.Same("MultiplyPoint3x4 does not divide", projection.MultiplyPoint3x4(new Vector3(0f, 0f, -2f)).z, 1f);
            Vector3 onPlane = projection.MultiplyPoint(new Vector3(1f, 0f, 0f));
            log.True("w = 0 gives infinity, unchecked", float.IsInfinity(onPlane.x));
        }

        private static void Natives(MathCheck log)
        {
            Matrix4x4 perspective = Matrix4x4.Perspective(90f, 1f, 1f, 3f);
            log.Near("Perspective e00", perspective.e00, 1f, 1e-6f);
            log.Near("Perspective e11", perspective.e11, 1f, 1e-6f);
            log.Same("Perspective e22", perspective.e22, -2f);
            log.Same("Perspective e23", perspective.e23, -3f);
            log.Same("Perspective e32", perspective.e32, -1f);
            log.Same("Perspective e33", perspective.e33, 0f);

            Matrix4x4 ortho = Matrix4x4.Ortho(-1f, 1f, -1f, 1f, -1f, 1f);
            Matrix4x4 diagonal = Matrix4x4.Scale(new Vector3(1f, 1f, -1f));
            log.True("Ortho(-1, 1, -1, 1, -1, 1) is diag(1, 1, -1, 1): " + ortho.ToString("R"), ortho.Equals(diagonal));
            Matrix4x4 ortho2 = Matrix4x4.Ortho(0f, 4f, 0f, 2f, 1f, 5f);
            log.True("Ortho(0, 4, 0, 2, 1, 5)", ortho2.e00 == 0.5f && ortho2.e11 == 1f && ortho2.e22 == -0.5f && ortho2.e03 == -1f && ortho2.e13 == -1f && ortho2.e23 == -1.5f);

            Quaternion q = new Quaternion(0f, 0.6f, 0f, 0.8f);
            Matrix4x4 trs = Matrix4x4.TRS(new Vector3(1f, -2f, 3f), q, new Vector3(2f, 2f, 2f));
            // Rotation about y by q: e00 = 1 - 2 y^2 = 0.28, e02 = 2 w y = 0.96, then scaled by 2.
            log.Near("TRS e00", trs.e00, 0.56f, 1e-6f);
            log.Near("TRS e02", trs.e02, 1.92f, 1e-6f);
            log.Near("TRS e20", trs.e20, -1.92f, 1e-6f);
            log.Same("TRS e30", trs.e30, 0f);
            Matrix4x4 back = trs.inverse * trs;
            for (int i = 0; i < 16; ++i)
                log.Near("inverse x TRS element " + i, back[i], Matrix4x4.identity[i], 1e-5f);
            Matrix4x4 explicitInverse;
            log.True("Invert of TRS succeeds", Matrix4x4.Invert(trs, out explicitInverse));
            log.True("Invert and Inverse agree", explicitInverse.Equals(Matrix4x4.Inverse(trs)));

            log.True("Inverse of zero is zero", Matrix4x4.Inverse(Matrix4x4.zero).Equals(Matrix4x4.zero));
            Matrix4x4 dest = Numbered();
            log.True("Invert of zero is false", !Matrix4x4.Invert(Matrix4x4.zero, out dest));
            log.True("Invert of zero writes zero", dest.Equals(Matrix4x4.zero));
            Matrix4x4 zeroRow = Numbered();
            zeroRow.SetRow(2, new Vector4(0f, 0f, 0f, 0f));
            log.True("Inverse with a zero row is zero", Matrix4x4.Inverse(zeroRow).Equals(Matrix4x4.zero));

            Matrix4x4 t = Numbered().transpose;
            log.True("transpose swaps (r, c) and (c, r)", t.e01 == 2f && t.e10 == 5f && t.e32 == 15f && t.e23 == 12f && t.e00 == 1f);
            log.True("transpose twice", Matrix4x4.Transpose(t).Equals(Numbered()));
        }

        private static void Identity(MathCheck log)
        {
            log.True("identity is identity", Matrix4x4.identity.isIdentity);
            Matrix4x4 near = Matrix4x4.identity;
            near.e12 = 5e-6f;
            log.True("off by 5e-6 is identity", near.isIdentity);
            near.e12 = 1e-5f;
            log.True("off by 1e-5 is not", !near.isIdentity);
            near = Matrix4x4.identity;
            near.e33 = 1f - 9e-6f;
            log.True("diagonal off by 9e-6 is identity", near.isIdentity);
            near.e33 = float.NaN;
            log.True("NaN is not identity", !near.isIdentity);

            Matrix4x4 a = Numbered(), b = Numbered();
            b.e21 += 1e-6f;
            log.True("1e-6 apart is ==", a == b);
            log.True("1e-6 apart is not !=", !(a != b));
            log.True("1e-6 apart is not Equals", !a.Equals(b));
            b.e21 += 1e-3f;
            log.True("1e-3 apart is !=", a != b && !(a == b));
            Matrix4x4 nan = Numbered();
            nan.e11 = float.NaN;
            Matrix4x4 alsoNan = nan;
            log.True("Equals: NaN equals NaN", nan.Equals(alsoNan));
            log.True("== with NaN is false", !(nan == alsoNan));
            log.True("Equals of other types", !Numbered().Equals(null) && !Numbered().Equals(new Vector4()));
            log.Equal("hash of identity", Matrix4x4.identity.GetHashCode(), -879230976);
        }

        private static void Text(MathCheck log)
        {
            Matrix4x4 m = Numbered();
            log.Equal("ToString lists rows", m.ToString(), "1.00000\t5.00000\t9.00000\t13.00000\n2.00000\t6.00000\t10.00000\t14.00000\n" +
                      "3.00000\t7.00000\t11.00000\t15.00000\n4.00000\t8.00000\t12.00000\t16.00000\n");
            log.Equal("ToString(format) first row", m.ToString("F1").Substring(0, 17), "1.0\t5.0\t9.0\t13.0\n");
            using (new CultureScope("de-DE"))
            {
                log.Equal("ToString in the current culture", Matrix4x4.identity.ToString().Substring(0, 8), "1,00000\t");
                log.Equal("ToString(format) in the current culture", Matrix4x4.identity.ToString("F2").Substring(0, 5), "1,00\t");
            }
        }
    }
}
