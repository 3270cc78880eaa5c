using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The scripts' one generator (xorshift128, kept by the engine). Deterministic for a seed; every
    // member that draws advances it. Float ranges include both ends, in either argument order.
    public sealed class Random
    {
        // Reading gives the generator's current x word: the seed only until the first draw.
        public static extern int seed
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // One draw in [0, 1]; both ends occur.
        public static extern float value
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float Range(float min, float max);

        // [min, max) for min < max, (max, min] for min > max, min itself (no draw) when equal.
        public static int Range(int min, int max)
        {
            return RandomRangeInt(min, max);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int RandomRangeInt(int min, int max);

        public static Vector3 insideUnitSphere
        {
            get
            {
                Vector3 value;
                INTERNAL_get_insideUnitSphere(out value);
                return value;
            }
        }

        public static Vector2 insideUnitCircle
        {
            get
            {
                Vector2 value;
                GetRandomUnitCircle(out value);
                return value;
            }
        }

        public static Vector3 onUnitSphere
        {
            get
            {
                Vector3 value;
                INTERNAL_get_onUnitSphere(out value);
                return value;
            }
        }

        // Never with a negative w.
        public static Quaternion rotation
        {
            get
            {
                Quaternion value;
                INTERNAL_get_rotation(out value);
                return value;
            }
        }

        public static Quaternion rotationUniform
        {
            get
            {
                Quaternion value;
                INTERNAL_get_rotationUniform(out value);
                return value;
            }
        }

        // Older names of the two ranges.
        public static float RandomRange(float min, float max)
        {
            return Range(min, max);
        }

        public static int RandomRange(int min, int max)
        {
            return Range(min, max);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_insideUnitSphere(out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void GetRandomUnitCircle(out Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_onUnitSphere(out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_rotation(out Quaternion value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_rotationUniform(out Quaternion value);
    }
}
