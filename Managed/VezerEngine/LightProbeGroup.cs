using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // A group of light probe positions. This player keeps none: the positions read back empty.
    public sealed class LightProbeGroup : Component
    {
        public extern Vector3[] probePositions
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
