using System.Runtime.InteropServices;

namespace VezerEngine
{
    // One vertex's skin: four weights and the four bones they apply to (32 bytes, the engine's layout).
    [StructLayout(LayoutKind.Sequential)]
    public struct BoneWeight
    {
        private float m_Weight0;
        private float m_Weight1;
        private float m_Weight2;
        private float m_Weight3;
        private int m_BoneIndex0;
        private int m_BoneIndex1;
        private int m_BoneIndex2;
        private int m_BoneIndex3;

        public float weight0 { get { return m_Weight0; } set { m_Weight0 = value; } }
        public float weight1 { get { return m_Weight1; } set { m_Weight1 = value; } }
        public float weight2 { get { return m_Weight2; } set { m_Weight2 = value; } }
        public float weight3 { get { return m_Weight3; } set { m_Weight3 = value; } }
        public int boneIndex0 { get { return m_BoneIndex0; } set { m_BoneIndex0 = value; } }
        public int boneIndex1 { get { return m_BoneIndex1; } set { m_BoneIndex1 = value; } }
        public int boneIndex2 { get { return m_BoneIndex2; } set { m_BoneIndex2 = value; } }
        public int boneIndex3 { get { return m_BoneIndex3; } set { m_BoneIndex3 = value; } }

        private static int FloatHash(float value)
        {
            return FloatBits.Of(value);
        }

        public override int GetHashCode()
        {
            return m_BoneIndex0 ^ (m_BoneIndex1 << 2) ^ (m_BoneIndex2 >> 2) ^ (m_BoneIndex3 >> 1) ^ (FloatHash(m_Weight0) << 5) ^
                   (FloatHash(m_Weight1) << 4) ^ (FloatHash(m_Weight2) >> 4) ^ (FloatHash(m_Weight3) >> 3);
        }

        // Exact: the bone indices equal and the weights equal component by component.
        public override bool Equals(object other)
        {
            if (!(other is BoneWeight))
                return false;
            BoneWeight rhs = (BoneWeight)other;
            return m_BoneIndex0 == rhs.m_BoneIndex0 && m_BoneIndex1 == rhs.m_BoneIndex1 && m_BoneIndex2 == rhs.m_BoneIndex2 &&
                   m_BoneIndex3 == rhs.m_BoneIndex3 &&
                   new Vector4(m_Weight0, m_Weight1, m_Weight2, m_Weight3).Equals(new Vector4(rhs.m_Weight0, rhs.m_Weight1, rhs.m_Weight2, rhs.m_Weight3));
        }

        // Approximate on the weights, as Vector4's == is.
        public static bool operator ==(BoneWeight lhs, BoneWeight rhs)
        {
            return lhs.m_BoneIndex0 == rhs.m_BoneIndex0 && lhs.m_BoneIndex1 == rhs.m_BoneIndex1 && lhs.m_BoneIndex2 == rhs.m_BoneIndex2 &&
                   lhs.m_BoneIndex3 == rhs.m_BoneIndex3 &&
                   new Vector4(lhs.m_Weight0, lhs.m_Weight1, lhs.m_Weight2, lhs.m_Weight3) == new Vector4(rhs.m_Weight0, rhs.m_Weight1, rhs.m_Weight2, rhs.m_Weight3);
        }

        public static bool operator !=(BoneWeight lhs, BoneWeight rhs)
        {
            return !(lhs == rhs);
        }
    }
}
