using System;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // What GUIStyle.DrawWithTextSelection hands the engine by reference; the flags are 32-bit 0 or
    // 1 (88 bytes on a 64-bit host, 84 rounded to the pointer's alignment).
    [StructLayout(LayoutKind.Sequential)]
    internal struct Internal_DrawWithTextSelectionArguments
    {
        public IntPtr target;
        public Rect position;
        public int firstPos;
        public int lastPos;
        public Color cursorColor;
        public Color selectionColor;
        public int isHover;
        public int isActive;
        public int on;
        public int hasKeyboardFocus;
        public int drawSelectionAsComposition;
    }
}
