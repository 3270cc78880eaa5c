using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A spring towards a target position (degrees for a hinge). Laid out like the engine's record
    // (12 bytes).
    [StructLayout(LayoutKind.Sequential)]
    public struct JointSpring
    {
        public float spring;
        public float damper;
        public float targetPosition;
    }
}
