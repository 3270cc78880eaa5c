using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A layer's transition as the animator reports it; the engine fills it whole.
    [StructLayout(LayoutKind.Sequential)]
    public struct AnimatorTransitionInfo
    {
        private int m_Name;
        private int m_UserName;
        private float m_NormalizedTime;

        public bool HasName(string name) { return Animator.StringToHash(name) == m_Name; }
        public bool HasUserName(string name) { return Animator.StringToHash(name) == m_UserName; }
        public int nameHash { get { return m_Name; } }
        public int userNameHash { get { return m_UserName; } }
        public float normalizedTime { get { return m_NormalizedTime; } }
    }
}
