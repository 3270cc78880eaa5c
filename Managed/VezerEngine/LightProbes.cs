using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The baked light probes of a scene.
    public sealed class LightProbes : Object
    {
        public extern int count
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int cellCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
