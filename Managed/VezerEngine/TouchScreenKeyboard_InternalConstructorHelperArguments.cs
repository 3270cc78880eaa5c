using System.Runtime.InteropServices;

namespace VezerEngine
{
    // The settings a new keyboard object hands to its native record; the flags are 0 or 1.
    [StructLayout(LayoutKind.Sequential)]
    internal struct TouchScreenKeyboard_InternalConstructorHelperArguments
    {
        public uint keyboardType;
        public uint autocorrection;
        public uint multiline;
        public uint secure;
        public uint alert;
    }
}
