using System.Runtime.InteropServices;

namespace VezerEngine
{
    // 16 floats kept column by column (mRC is row R, column C), laid out like the engine's
    // Matrix4x4f.
    [StructLayout(LayoutKind.Sequential)]
    public partial struct Matrix4x4
    {
        public float m00;
        public float m10;
        public float m20;
        public float m30;
        public float m01;
        public float m11;
        public float m21;
        public float m31;
        public float m02;
        public float m12;
        public float m22;
        public float m32;
        public float m03;
        public float m13;
        public float m23;
        public float m33;
    }
}
