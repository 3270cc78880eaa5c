using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A joint limit (degrees, or a distance for a linear limit) with its bounce and the spring and
    // damper that make it soft. Laid out like the engine's record (16 bytes).
    [StructLayout(LayoutKind.Sequential)]
    public struct SoftJointLimit
    {
        private float m_Limit;
        private float m_Bounciness;
        private float m_Spring;
        private float m_Damper;

        public float limit { get { return m_Limit; } set { m_Limit = value; } }
        public float spring { get { return m_Spring; } set { m_Spring = value; } }
        public float damper { get { return m_Damper; } set { m_Damper = value; } }
        public float bounciness { get { return m_Bounciness; } set { m_Bounciness = value; } }
        // The older name of bounciness.
        public float bouncinessAlias { get { return m_Bounciness; } set { m_Bounciness = value; } }
    }
}
