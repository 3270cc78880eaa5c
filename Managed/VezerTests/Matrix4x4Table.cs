using System;
using VezerEngine;

namespace VezerTests
{
    // Matrix4x4's members and natives against worked values; the mismatches, one a line.
    public static class Matrix4x4Table
    {
        public static string Mismatches()
        {
            var log = new CaseLog();
            using (new CultureScope(""))
            {
                Access(log);
                Products(log);
                Natives(log);
                Identity(log);
                Text(log);
            }
            return log.ToString();
        }

        private static Matrix4x4 Numbered()
        {
            Matrix4x4 m = new Matrix4x4();
            for (int i = 0; i < 16; ++i)
                m[i] = i + 1;
            return m;
        }

        private static void Access(CaseLog log)
        {
            Matrix4x4 m = Numbered();
            log.Same(m.e12, 10f, "flat index 9 is e12");
            log.Same(m[1, 2], m[9], "[1, 2] is [9]");
            m[1, 2] = -7f;
            log.Same(m.e12, -7f, "[1, 2] writes e12");
            log.Same(m.e30, 4f, "storage is column by column");

            Vector4 row = Numbered().GetRow(1);
            log.Check(row.x == 2f && row.y == 6f && row.z == 10f && row.w == 14f, "GetRow(1)");
            Vector4 column = Matrix4x4.identity.GetColumn(3);
            log.Check(column.x == 0f && column.y == 0f && column.z == 0f && column.w == 1f, "identity column 3 is (0, 0, 0, 1)");

            m = Numbered();
            m.SetRow(2, new Vector4(-1f, -2f, -3f, -4f));
            log.Check(m.e20 == -1f && m.e21 == -2f && m.e22 == -3f && m.e23 == -4f && m.e12 == 10f, "SetRow(2)");
            m.SetColumn(0, new Vector4(9f, 8f, 7f, 6f));
            log.Check(m.e00 == 9f && m.e10 == 8f && m.e20 == 7f && m.e30 == 6f && m.e01 == 5f, "SetColumn(0)");

            // A bad row or column raises before anything is written.
            int[] badIndices = { 4, -1, 100, int.MinValue };
            foreach (int bad in badIndices)
            {
                Matrix4x4 before = Numbered();
                Matrix4x4 target = before;
                log.Throws<IndexOutOfRangeException>(() => target.SetRow(bad, new Vector4(-9f, -9f, -9f, -9f)), "SetRow(" + bad + ")");
                log.Check(target.Equals(before), "SetRow(" + bad + ") left the matrix unchanged");
                log.Throws<IndexOutOfRangeException>(() => target.SetColumn(bad, new Vector4(-9f, -9f, -9f, -9f)), "SetColumn(" + bad + ")");
                log.Check(target.Equals(before), "SetColumn(" + bad + ") left the matrix unchanged");
                log.Throws<IndexOutOfRangeException>(() => target.GetRow(bad), "GetRow(" + bad + ")");
                // Reads check only the flat index: column int.MinValue wraps to flat index 0.
                if (bad != int.MinValue)
                    log.Throws<IndexOutOfRangeException>(() => target.GetColumn(bad), "GetColumn(" + bad + ")");
            }
            log.Throws<IndexOutOfRangeException>(() => { float f = Numbered()[16]; }, "[16]");
            log.Throws<IndexOutOfRangeException>(() => { Matrix4x4 t = Numbered(); t[-1] = 0f; }, "[-1] set");
            log.Throws<IndexOutOfRangeException>(() => { float f = Numbered()[0, 4]; }, "[0, 4]");

            Matrix4x4 zero = Matrix4x4.zero;
            log.Check(zero.Equals(new Matrix4x4()), "zero is the default value");
            Matrix4x4 scale = Matrix4x4.Scale(new Vector3(2f, 3f, 4f));
            log.Check(scale.e00 == 2f && scale.e11 == 3f && scale.e22 == 4f && scale.e33 == 1f && scale.e03 == 0f && scale.e10 == 0f, "Scale");
        }

        private static void Products(CaseLog log)
        {
            Matrix4x4 a = Numbered();
            Matrix4x4 b = Matrix4x4.Scale(new Vector3(2f, 3f, 4f));
            b.e03 = 1f;
            Matrix4x4 p = a * b;
            // Column j of a x b: a's columns weighted by b's column j.
            log.Check(p.e00 == 2f && p.e10 == 4f && p.e01 == 15f && p.e02 == 36f, "product columns scaled");
            log.Same(p.e03, 1f * 1f + 13f, "product e03 = a00 b03 + a03 b33");
            Matrix4x4 square = a * a;
            log.Same(square.e00, 1f * 1f + 5f * 2f + 9f * 3f + 13f * 4f, "a matrix times itself");

            Vector4 v = a * new Vector4(1f, 0f, 0f, 1f);
            log.Check(v.x == 14f && v.y == 16f && v.z == 18f && v.w == 20f, "matrix times Vector4 is row times vector");

            Matrix4x4 moved = Matrix4x4.TRS(new Vector3(1f, 2f, 3f), Quaternion.identity, new Vector3(1f, 1f, 1f));
            Vector4 translation = moved.GetColumn(3);
            log.Check(translation.x == 1f && translation.y == 2f && translation.z == 3f && translation.w == 1f, "TRS column 3 is (pos, 1)");
            Vector3 point = moved.MultiplyPoint3x4(new Vector3(1f, 1f, 1f));
            log.Check(point.x == 2f && point.y == 3f && point.z == 4f, "MultiplyPoint3x4 adds the translation");
            Vector3 direction = moved.MultiplyVector(new Vector3(1f, 1f, 1f));
            log.Check(direction.x == 1f && direction.y == 1f && direction.z == 1f, "MultiplyVector ignores the translation");

            Matrix4x4 projection = Matrix4x4.Perspective(90f, 1f, 1f, 3f);
            Vector3 projected = projection.MultiplyPoint(new Vector3(0f, 0f, -2f));
            log.Same(projected.z, 0.5f, "MultiplyPoint divides by w");
            log.Same(projection.MultiplyPoint3x4(new Vector3(0f, 0f, -2f)).z, 1f, "MultiplyPoint3x4 does not divide");
            Vector3 onPlane = projection.MultiplyPoint(new Vector3(1f, 0f, 0f));
            log.Check(float.IsInfinity(onPlane.x), "w = 0 gives infinity, unchecked");
        }

        private static void Natives(CaseLog log)
        {
            Matrix4x4 perspective = Matrix4x4.Perspective(90f, 1f, 1f, 3f);
            log.Near(perspective.e00, 1f, 1e-6f, "Perspective e00");
            log.Near(perspective.e11, 1f, 1e-6f, "Perspective e11");
            log.Same(perspective.e22, -2f, "Perspective e22");
            log.Same(perspective.e23, -3f, "Perspective e23");
            log.Same(perspective.e32, -1f, "Perspective e32");
            log.Same(perspective.e33, 0f, "Perspective e33");

            Matrix4x4 ortho = Matrix4x4.Ortho(-1f, 1f, -1f, 1f, -1f, 1f);
            Matrix4x4 diagonal = Matrix4x4.Scale(new Vector3(1f, 1f, -1f));
            log.Check(ortho.Equals(diagonal), "Ortho(-1, 1, -1, 1, -1, 1) is diag(1, 1, -1, 1): " + ortho.ToString("R"));
            Matrix4x4 ortho2 = Matrix4x4.Ortho(0f, 4f, 0f, 2f, 1f, 5f);
            log.Check(ortho2.e00 == 0.5f && ortho2.e11 == 1f && ortho2.e22 == -0.5f && ortho2.e03 == -1f && ortho2.e13 == -1f && ortho2.e23 == -1.5f,
                      "Ortho(0, 4, 0, 2, 1, 5)");

            Quaternion q = new Quaternion(0f, 0.6f, 0f, 0.8f);
            Matrix4x4 trs = Matrix4x4.TRS(new Vector3(1f, -2f, 3f), q, new Vector3(2f, 2f, 2f));
            // Rotation about y by q: e00 = 1 - 2 y^2 = 0.28, e02 = 2 w y = 0.96, then scaled by 2.
            log.Near(trs.e00, 0.56f, 1e-6f, "TRS e00");
            log.Near(trs.e02, 1.92f, 1e-6f, "TRS e02");
            log.Near(trs.e20, -1.92f, 1e-6f, "TRS e20");
            log.Same(trs.e30, 0f, "TRS e30");
            Matrix4x4 back = trs.inverse * trs;
            for (int i = 0; i < 16; ++i)
                log.Near(back[i], Matrix4x4.identity[i], 1e-5f, "inverse x TRS element " + i);
            Matrix4x4 explicitInverse;
            log.Check(Matrix4x4.Invert(trs, out explicitInverse), "Invert of TRS succeeds");
            log.Check(explicitInverse.Equals(Matrix4x4.Inverse(trs)), "Invert and Inverse agree");

            log.Check(Matrix4x4.Inverse(Matrix4x4.zero).Equals(Matrix4x4.zero), "Inverse of zero is zero");
            Matrix4x4 dest = Numbered();
            log.Check(!Matrix4x4.Invert(Matrix4x4.zero, out dest), "Invert of zero is false");
            log.Check(dest.Equals(Matrix4x4.zero), "Invert of zero writes zero");
            Matrix4x4 zeroRow = Numbered();
            zeroRow.SetRow(2, new Vector4(0f, 0f, 0f, 0f));
            log.Check(Matrix4x4.Inverse(zeroRow).Equals(Matrix4x4.zero), "Inverse with a zero row is zero");

            Matrix4x4 t = Numbered().transpose;
            log.Check(t.e01 == 2f && t.e10 == 5f && t.e32 == 15f && t.e23 == 12f && t.e00 == 1f, "transpose swaps (r, c) and (c, r)");
            log.Check(Matrix4x4.Transpose(t).Equals(Numbered()), "transpose twice");
        }

        private static void Identity(CaseLog log)
        {
            log.Check(Matrix4x4.identity.isIdentity, "identity is identity");
            Matrix4x4 near = Matrix4x4.identity;
            near.e12 = 5e-6f;
            log.Check(near.isIdentity, "off by 5e-6 is identity");
            near.e12 = 1e-5f;
            log.Check(!near.isIdentity, "off by 1e-5 is not");
            near = Matrix4x4.identity;
            near.e33 = 1f - 9e-6f;
            log.Check(near.isIdentity, "diagonal off by 9e-6 is identity");
            near.e33 = float.NaN;
            log.Check(!near.isIdentity, "NaN is not identity");

            Matrix4x4 a = Numbered(), b = Numbered();
            b.e21 += 1e-6f;
            log.Check(a == b, "1e-6 apart is ==");
            log.Check(!(a != b), "1e-6 apart is not !=");
            log.Check(!a.Equals(b), "1e-6 apart is not Equals");
            b.e21 += 1e-3f;
            log.Check(a != b && !(a == b), "1e-3 apart is !=");
            Matrix4x4 nan = Numbered();
            nan.e11 = float.NaN;
            Matrix4x4 alsoNan = nan;
            log.Check(nan.Equals(alsoNan), "Equals: NaN equals NaN");
            log.Check(!(nan == alsoNan), "== with NaN is false");
            log.Check(!Numbered().Equals(null) && !Numbered().Equals(new Vector4()), "Equals of other types");
            log.Equal(Matrix4x4.identity.GetHashCode(), -879230976, "hash of identity");
        }

        private static void Text(CaseLog log)
        {
            Matrix4x4 m = Numbered();
            log.Equal(m.ToString(),
                      "1.00000\t5.00000\t9.00000\t13.00000\n2.00000\t6.00000\t10.00000\t14.00000\n" +
                      "3.00000\t7.00000\t11.00000\t15.00000\n4.00000\t8.00000\t12.00000\t16.00000\n", "ToString lists rows");
            log.Equal(m.ToString("F1").Substring(0, 17), "1.0\t5.0\t9.0\t13.0\n", "ToString(format) first row");
            using (new CultureScope("de-DE"))
            {
                log.Equal(Matrix4x4.identity.ToString().Substring(0, 8), "1,00000\t", "ToString in the current culture");
                log.Equal(Matrix4x4.identity.ToString("F2").Substring(0, 5), "1,00\t", "ToString(format) in the current culture");
            }
        }
    }
}
