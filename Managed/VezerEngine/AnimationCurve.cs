using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A curve of keyframes. Its data lives in a native curve record; m_Ptr (the first field, read
    // by the engine at its runtime offset) points to it.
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

        ~AnimationCurve()
        {
            Cleanup();
        }

        // Gives the curve a new empty record.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();
    }
}
