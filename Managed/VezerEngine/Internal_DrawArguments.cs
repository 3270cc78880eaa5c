using System;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // What GUIStyle.Draw hands the engine by reference: the style's record, the rectangle and the
    // four state flags as 32-bit 0 or 1 (40 bytes on a 64-bit host).
    [StructLayout(LayoutKind.Sequential)]
    internal struct Internal_DrawArguments
    {
        public IntPtr target;
        public Rect position;
        public int isHover;
        public int isActive;
        public int on;
        public int hasKeyboardFocus;
    }
}
