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

        public extern Vector3[] positions
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Probe count x 27 floats: nine spherical-harmonics coefficients for each colour channel.
        public extern float[] coefficients
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The 27 coefficients blended at the position (zeros outside the probes); the renderer,
        // when given, remembers the cell for its next lookup.
        public void GetInterpolatedLightProbe(Vector3 position, Renderer renderer, float[] coefficients)
        {
            INTERNAL_CALL_GetInterpolatedLightProbe(this, ref position, renderer, coefficients);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_GetInterpolatedLightProbe(LightProbes self, ref Vector3 position, Renderer renderer,
                                                                           float[] coefficients);
    }
}
