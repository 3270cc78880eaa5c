using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A clip a layer's state plays and its weight; the engine fills the fields one by one.
    [StructLayout(LayoutKind.Sequential)]
    public struct AnimationInfo
    {
        private AnimationClip m_Clip;
        private float m_Weight;

        public AnimationClip clip { get { return m_Clip; } }
        public float weight { get { return m_Weight; } }
    }
}
