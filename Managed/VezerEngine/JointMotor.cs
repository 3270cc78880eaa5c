using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A hinge motor: target speed in degrees per second, the force it may use, and whether it never
    // brakes (0 or 1). Laid out like the engine's record (12 bytes).
    [StructLayout(LayoutKind.Sequential)]
    public struct JointMotor
    {
        private float m_TargetVelocity;
        private float m_Force;
        private int m_FreeSpin;

        public float targetVelocity { get { return m_TargetVelocity; } set { m_TargetVelocity = value; } }
        public float force { get { return m_Force; } set { m_Force = value; } }
        public bool freeSpin { get { return m_FreeSpin != 0; } set { m_FreeSpin = value ? 1 : 0; } }
    }
}
