using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A set of layers, one bit per layer 0 to 31.
    [StructLayout(LayoutKind.Sequential)]
    public partial struct LayerMask
    {
        private int m_Mask;

        public int value { get { return m_Mask; } set { m_Mask = value; } }

        public static implicit operator int(LayerMask mask)
        {
            return mask.m_Mask;
        }

        public static implicit operator LayerMask(int bits)
        {
            LayerMask mask;
            mask.m_Mask = bits;
            return mask;
        }
    }
}
