using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A style of the immediate-mode GUI. Its data lives in a native style record that the GUI
    // draws with; m_Ptr (the first field, read by the engine at its runtime offset) points to it.
    [StructLayout(LayoutKind.Sequential)]
    [Serializable]
    public sealed partial class GUIStyle
    {
        [NonSerialized]
        internal IntPtr m_Ptr;

        public GUIStyle()
        {
            Init();
        }

        ~GUIStyle()
        {
            Cleanup();
        }

        // Gives the style a new default record.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();

        // Called by the engine after it has changed the record underneath the style; the style
        // keeps no managed copy of the record's values yet, so there is nothing to refresh.
        internal void Apply()
        {
        }
    }
}
