using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The body an animator drives: a skeleton, and for a human its muscle space.
    public sealed class Avatar : Object
    {
        private Avatar() { }

        public extern bool isValid
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern bool isHuman
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetMuscleMinMax(int muscleId, float min, float max);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetParameter(int parameterId, float value);
    }
}
