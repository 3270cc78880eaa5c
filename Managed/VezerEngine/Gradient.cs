using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A colour gradient of up to eight colour keys and eight alpha keys. Its data lives in a native
    // gradient record; nativeGradient (the first field, read by the engine at its runtime offset)
    // points to it, and the finalizer frees that record only. Key arrays of more than 8 keys, or
    // null, are refused with a logged error.
    [StructLayout(LayoutKind.Sequential)]
    [Serializable]
    public sealed partial class Gradient
    {
        [NonSerialized]
        internal IntPtr nativeGradient;

        public Gradient()
        {
            Init();
        }

        ~Gradient()
        {
            Cleanup();
        }

        // Gives the gradient a new default record: opaque white throughout.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Color Evaluate(float time);

        public extern GradientColorKey[] colorKeys
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern GradientAlphaKey[] alphaKeys
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetKeys(GradientColorKey[] colorKeys, GradientAlphaKey[] alphaKeys);
    }
}
