using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A float's IEEE bit pattern as a signed int, without allocating (the value types' hash codes;
    // float.GetHashCode folds -0 onto 0).
    [StructLayout(LayoutKind.Explicit)]
    internal struct FloatBits
    {
        [FieldOffset(0)] private float m_Float;
        [FieldOffset(0)] private int m_Int;

        public static int Of(float value)
        {
            FloatBits bits = default(FloatBits);
            bits.m_Float = value;
            return bits.m_Int;
        }
    }
}
