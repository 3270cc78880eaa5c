using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A colour gradient. Its data lives in a native gradient record; m_Ptr (the first field, read
    // by the engine at its runtime offset) points to it.
    [StructLayout(LayoutKind.Sequential)]
    [Serializable]
    public sealed partial class Gradient
    {
        [NonSerialized]
        internal IntPtr m_Ptr;

        public Gradient()
        {
            Init();
        }

        ~Gradient()
        {
            Cleanup();
        }

        // Gives the gradient a new default record.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();
    }
}
