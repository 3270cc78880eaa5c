using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A 4 by 4 matrix of floats, laid out like the engine's Matrix4x4f: stored column by column, eRC
    // is row R, column C at flat index R + 4C. Points and vectors are columns (M x p); the translation
    // is column 3.
    [StructLayout(LayoutKind.Sequential)]
    public partial struct Matrix4x4
    {
        public float e00;
        public float e10;
        public float e20;
        public float e30;
        public float e01;
        public float e11;
        public float e21;
        public float e31;
        public float e02;
        public float e12;
        public float e22;
        public float e32;
        public float e03;
        public float e13;
        public float e23;
        public float e33;

        private const string kIndexMessage = "Invalid matrix index: 0 to 15, or row and column 0 to 3.";
        // Sixteen values, row by row, one row a line (placeholders 0 to 15).
        private const string kTextFormat =
            "{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n{4:F5}\t{5:F5}\t{6:F5}\t{7:F5}\n" +
            "{8:F5}\t{9:F5}\t{10:F5}\t{11:F5}\n{12:F5}\t{13:F5}\t{14:F5}\t{15:F5}\n";
        // The same with the values already turned into text.
        private const string kFormattedTextFormat =
            "{0}\t{1}\t{2}\t{3}\n{4}\t{5}\t{6}\t{7}\n{8}\t{9}\t{10}\t{11}\n{12}\t{13}\t{14}\t{15}\n";

        public float this[int row, int column]
        {
            get { return this[row + column * 4]; }
            set { this[row + column * 4] = value; }
        }

        public float this[int index]
        {
            get
            {
                switch (index)
                {
                    case 0: return e00;
                    case 1: return e10;
                    case 2: return e20;
                    case 3: return e30;
                    case 4: return e01;
                    case 5: return e11;
                    case 6: return e21;
                    case 7: return e31;
                    case 8: return e02;
                    case 9: return e12;
                    case 10: return e22;
                    case 11: return e32;
                    case 12: return e03;
                    case 13: return e13;
                    case 14: return e23;
                    case 15: return e33;
                    default: throw new IndexOutOfRangeException(kIndexMessage);
                }
            }
            set
            {
                switch (index)
                {
                    case 0: e00 = value; break;
                    case 1: e10 = value; break;
                    case 2: e20 = value; break;
                    case 3: e30 = value; break;
                    case 4: e01 = value; break;
                    case 5: e11 = value; break;
                    case 6: e21 = value; break;
                    case 7: e31 = value; break;
                    case 8: e02 = value; break;
                    case 9: e12 = value; break;
                    case 10: e22 = value; break;
                    case 11: e32 = value; break;
                    case 12: e03 = value; break;
                    case 13: e13 = value; break;
                    case 14: e23 = value; break;
                    case 15: e33 = value; break;
                    default: throw new IndexOutOfRangeException(kIndexMessage);
                }
            }
        }

        public Vector4 GetColumn(int i)
        {
            return new Vector4(this[0, i], this[1, i], this[2, i], this[3, i]);
        }

        public Vector4 GetRow(int i)
        {
            return new Vector4(this[i, 0], this[i, 1], this[i, 2], this[i, 3]);
        }

        // Rows and columns are checked before anything is written, so a bad index leaves the matrix
        // as it was.
        public void SetColumn(int i, Vector4 v)
        {
            CheckRowOrColumn(i);
            this[0, i] = v.x;
            this[1, i] = v.y;
            this[2, i] = v.z;
            this[3, i] = v.w;
        }

        public void SetRow(int i, Vector4 v)
        {
            CheckRowOrColumn(i);
            this[i, 0] = v.x;
            this[i, 1] = v.y;
            this[i, 2] = v.z;
            this[i, 3] = v.w;
        }

        private static void CheckRowOrColumn(int i)
        {
            if (i < 0 || i > 3)
                throw new IndexOutOfRangeException(kIndexMessage);
        }

        public static Matrix4x4 zero
        {
            get { return new Matrix4x4(); }
        }

        public static Matrix4x4 identity
        {
            get
            {
                Matrix4x4 m = new Matrix4x4();
                m.e00 = 1f;
                m.e11 = 1f;
                m.e22 = 1f;
                m.e33 = 1f;
                return m;
            }
        }

        public static Matrix4x4 Scale(Vector3 v)
        {
            Matrix4x4 m = new Matrix4x4();
            m.e00 = v.x;
            m.e11 = v.y;
            m.e22 = v.z;
            m.e33 = 1f;
            return m;
        }

        public static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s)
        {
            Matrix4x4 result;
            INTERNAL_CALL_TRS(ref pos, ref q, ref s, out result);
            return result;
        }

        public void SetTRS(Vector3 pos, Quaternion q, Vector3 s)
        {
            this = TRS(pos, q, s);
        }

        public static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
        {
            Matrix4x4 result;
            INTERNAL_CALL_Ortho(left, right, bottom, top, zNear, zFar, out result);
            return result;
        }

        // fov in degrees.
        public static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar)
        {
            Matrix4x4 result;
            INTERNAL_CALL_Perspective(fov, aspect, zNear, zFar, out result);
            return result;
        }

        // The zero matrix when m cannot be inverted.
        public static Matrix4x4 Inverse(Matrix4x4 m)
        {
            Matrix4x4 result;
            INTERNAL_CALL_Inverse(ref m, out result);
            return result;
        }

        public static Matrix4x4 Transpose(Matrix4x4 m)
        {
            Matrix4x4 result;
            INTERNAL_CALL_Transpose(ref m, out result);
            return result;
        }

        // False, with the zero matrix in dest, when inMatrix cannot be inverted.
        public static bool Invert(Matrix4x4 inMatrix, out Matrix4x4 dest)
        {
            return INTERNAL_CALL_Invert(ref inMatrix, out dest);
        }

        public Matrix4x4 inverse
        {
            get { return Inverse(this); }
        }

        public Matrix4x4 transpose
        {
            get { return Transpose(this); }
        }

        // Every element within 1e-5 of the identity's.
        public extern bool isIdentity
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static Matrix4x4 operator *(Matrix4x4 lhs, Matrix4x4 rhs)
        {
            Matrix4x4 r;
            r.e00 = lhs.e00 * rhs.e00 + lhs.e01 * rhs.e10 + lhs.e02 * rhs.e20 + lhs.e03 * rhs.e30;
            r.e01 = lhs.e00 * rhs.e01 + lhs.e01 * rhs.e11 + lhs.e02 * rhs.e21 + lhs.e03 * rhs.e31;
            r.e02 = lhs.e00 * rhs.e02 + lhs.e01 * rhs.e12 + lhs.e02 * rhs.e22 + lhs.e03 * rhs.e32;
            r.e03 = lhs.e00 * rhs.e03 + lhs.e01 * rhs.e13 + lhs.e02 * rhs.e23 + lhs.e03 * rhs.e33;

            r.e10 = lhs.e10 * rhs.e00 + lhs.e11 * rhs.e10 + lhs.e12 * rhs.e20 + lhs.e13 * rhs.e30;
            r.e11 = lhs.e10 * rhs.e01 + lhs.e11 * rhs.e11 + lhs.e12 * rhs.e21 + lhs.e13 * rhs.e31;
            r.e12 = lhs.e10 * rhs.e02 + lhs.e11 * rhs.e12 + lhs.e12 * rhs.e22 + lhs.e13 * rhs.e32;
            r.e13 = lhs.e10 * rhs.e03 + lhs.e11 * rhs.e13 + lhs.e12 * rhs.e23 + lhs.e13 * rhs.e33;

            r.e20 = lhs.e20 * rhs.e00 + lhs.e21 * rhs.e10 + lhs.e22 * rhs.e20 + lhs.e23 * rhs.e30;
            r.e21 = lhs.e20 * rhs.e01 + lhs.e21 * rhs.e11 + lhs.e22 * rhs.e21 + lhs.e23 * rhs.e31;
            r.e22 = lhs.e20 * rhs.e02 + lhs.e21 * rhs.e12 + lhs.e22 * rhs.e22 + lhs.e23 * rhs.e32;
            r.e23 = lhs.e20 * rhs.e03 + lhs.e21 * rhs.e13 + lhs.e22 * rhs.e23 + lhs.e23 * rhs.e33;

            r.e30 = lhs.e30 * rhs.e00 + lhs.e31 * rhs.e10 + lhs.e32 * rhs.e20 + lhs.e33 * rhs.e30;
            r.e31 = lhs.e30 * rhs.e01 + lhs.e31 * rhs.e11 + lhs.e32 * rhs.e21 + lhs.e33 * rhs.e31;
            r.e32 = lhs.e30 * rhs.e02 + lhs.e31 * rhs.e12 + lhs.e32 * rhs.e22 + lhs.e33 * rhs.e32;
            r.e33 = lhs.e30 * rhs.e03 + lhs.e31 * rhs.e13 + lhs.e32 * rhs.e23 + lhs.e33 * rhs.e33;
            return r;
        }

        public static Vector4 operator *(Matrix4x4 lhs, Vector4 v)
        {
            Vector4 r;
            r.x = lhs.e00 * v.x + lhs.e01 * v.y + lhs.e02 * v.z + lhs.e03 * v.w;
            r.y = lhs.e10 * v.x + lhs.e11 * v.y + lhs.e12 * v.z + lhs.e13 * v.w;
            r.z = lhs.e20 * v.x + lhs.e21 * v.y + lhs.e22 * v.z + lhs.e23 * v.w;
            r.w = lhs.e30 * v.x + lhs.e31 * v.y + lhs.e32 * v.z + lhs.e33 * v.w;
            return r;
        }

        // The projective transform: the reciprocal of w is formed once and multiplied in, unchecked.
        public Vector3 MultiplyPoint(Vector3 p)
        {
            Vector3 r;
            r.x = e00 * p.x + e01 * p.y + e02 * p.z + e03;
            r.y = e10 * p.x + e11 * p.y + e12 * p.z + e13;
            r.z = e20 * p.x + e21 * p.y + e22 * p.z + e23;
            float w = e30 * p.x + e31 * p.y + e32 * p.z + e33;
            w = 1f / w;
            r.x *= w;
            r.y *= w;
            r.z *= w;
            return r;
        }

        // Rows 0 to 2 with the translation; row 3 is ignored.
        public Vector3 MultiplyPoint3x4(Vector3 p)
        {
            Vector3 r;
            r.x = e00 * p.x + e01 * p.y + e02 * p.z + e03;
            r.y = e10 * p.x + e11 * p.y + e12 * p.z + e13;
            r.z = e20 * p.x + e21 * p.y + e22 * p.z + e23;
            return r;
        }

        // The upper 3 by 3 only.
        public Vector3 MultiplyVector(Vector3 v)
        {
            Vector3 r;
            r.x = e00 * v.x + e01 * v.y + e02 * v.z;
            r.y = e10 * v.x + e11 * v.y + e12 * v.z;
            r.z = e20 * v.x + e21 * v.y + e22 * v.z;
            return r;
        }

        // Column by column, each the vectors' tolerance test (squared length of the difference below
        // 9.99999944e-11).
        public static bool operator ==(Matrix4x4 lhs, Matrix4x4 rhs)
        {
            for (int i = 0; i < 4; ++i)
            {
                if (!(lhs.GetColumn(i) == rhs.GetColumn(i)))
                    return false;
            }
            return true;
        }

        public static bool operator !=(Matrix4x4 lhs, Matrix4x4 rhs)
        {
            return !(lhs == rhs);
        }

        // Exact per element (NaN equals NaN).
        public override bool Equals(object other)
        {
            if (!(other is Matrix4x4))
                return false;
            Matrix4x4 m = (Matrix4x4)other;
            for (int i = 0; i < 16; ++i)
            {
                if (!this[i].Equals(m[i]))
                    return false;
            }
            return true;
        }

        public override int GetHashCode()
        {
            return GetColumn(0).GetHashCode() ^ (GetColumn(1).GetHashCode() << 2) ^ (GetColumn(2).GetHashCode() >> 2) ^ (GetColumn(3).GetHashCode() >> 1);
        }

        public override string ToString()
        {
            object[] values = new object[16];
            for (int i = 0; i < 16; ++i)
                values[i] = this[i / 4, i % 4];
            return VezerString.FormatString(kTextFormat, values);
        }

        public string ToString(string format)
        {
            object[] values = new object[16];
            for (int i = 0; i < 16; ++i)
                values[i] = this[i / 4, i % 4].ToString(format);
            return VezerString.FormatString(kFormattedTextFormat, values);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_TRS(ref Vector3 pos, ref Quaternion q, ref Vector3 s, out Matrix4x4 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Ortho(float left, float right, float bottom, float top, float zNear, float zFar, out Matrix4x4 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Perspective(float fov, float aspect, float zNear, float zFar, out Matrix4x4 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Inverse(ref Matrix4x4 m, out Matrix4x4 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Transpose(ref Matrix4x4 m, out Matrix4x4 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_Invert(ref Matrix4x4 inMatrix, out Matrix4x4 dest);
    }
}
