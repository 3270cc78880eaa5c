using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A curve of keyframes. Its data lives in a native curve record; m_Ptr (the first field, read
    // by the engine at its runtime offset) points to it. A key index out of range raises
    // IndexOutOfRangeException.
    [StructLayout(LayoutKind.Sequential)]
    [Serializable]
    public sealed partial class AnimationCurve
    {
        [NonSerialized]
        internal IntPtr m_Ptr;

        public AnimationCurve()
        {
            Init();
        }

        // A curve of these keys (sorted by time).
        public AnimationCurve(params Keyframe[] keys)
        {
            Init();
            if (keys != null)
                SetKeys(keys);
        }

        ~AnimationCurve()
        {
            Cleanup();
        }

        // Gives the curve a new empty record.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();

        // The value at that time; 0 for a curve without keys.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float Evaluate(float time);

        public Keyframe[] keys
        {
            get { return GetKeys(); }
            set { SetKeys(value); }
        }

        // Adds a key with smooth slopes; the new key's index, or -1 when a key has that time.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int AddKey(float time, float value);

        // Adds the key as given; its index, or -1 when a key has that time.
        public int AddKey(Keyframe key)
        {
            return AddKey_Internal(key);
        }

        private int AddKey_Internal(Keyframe key)
        {
            return INTERNAL_CALL_AddKey_Internal(this, ref key);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_AddKey_Internal(AnimationCurve self, ref Keyframe key);

        // Replaces the key at index; the key's new index, or -1 when another key has its time.
        public int MoveKey(int index, Keyframe key)
        {
            return INTERNAL_CALL_MoveKey(this, index, ref key);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_MoveKey(AnimationCurve self, int index, ref Keyframe key);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RemoveKey(int index);

        public Keyframe this[int index]
        {
            get { return GetKey_Internal(index); }
        }

        public extern int length
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetKeys(Keyframe[] keys);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Keyframe GetKey_Internal(int index);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Keyframe[] GetKeys();

        // Smooths the slopes of the key at index; weight 0 averages both sides' slopes.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SmoothTangents(int index, float weight);

        // A straight curve from (timeStart, valueStart) to (timeEnd, valueEnd).
        public static AnimationCurve CreateLinear(float timeStart, float valueStart, float timeEnd, float valueEnd)
        {
            float slope = (float)(((double)valueEnd - valueStart) / ((double)timeEnd - timeStart));
            Keyframe[] keys = { new Keyframe(timeStart, valueStart, 0, slope), new Keyframe(timeEnd, valueEnd, slope, 0) };
            return new AnimationCurve(keys);
        }

        // A curve from (timeStart, valueStart) to (timeEnd, valueEnd) with flat ends.
        public static AnimationCurve CreateEaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
        {
            Keyframe[] keys = { new Keyframe(timeStart, valueStart, 0, 0), new Keyframe(timeEnd, valueEnd, 0, 0) };
            return new AnimationCurve(keys);
        }

        // Before the first key: Loop repeats, PingPong mirrors, any other mode holds the first value
        // (and reads back as ClampForever).
        public extern WrapMode preWrapMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // After the last key, as preWrapMode.
        public extern WrapMode postWrapMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
