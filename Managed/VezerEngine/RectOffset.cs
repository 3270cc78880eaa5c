using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // Left, right, top and bottom offsets of a GUI rectangle. Its data lives in a native record;
    // m_Ptr (the first field, read by the engine at its runtime offset) points to it.
    [StructLayout(LayoutKind.Sequential)]
    [Serializable]
    public sealed partial class RectOffset
    {
        [NonSerialized]
        internal IntPtr m_Ptr;

        public RectOffset()
        {
            Init();
        }

        ~RectOffset()
        {
            Cleanup();
        }

        // Gives the offset a new record of four zeros.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();
    }
}
