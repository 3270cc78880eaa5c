using System.Runtime.InteropServices;

namespace VezerEngine
{
    // The text, the settings (flags 0 or 1) and the placeholder of a new older-style keyboard
    // object, passed to its native record by value.
    [StructLayout(LayoutKind.Sequential)]
    internal struct iPhoneKeyboard_InternalConstructorHelperArguments
    {
        public string text;
        public uint keyboardType;
        public uint autocorrection;
        public uint multiline;
        public uint secure;
        public uint alert;
        public string textPlaceholder;
    }
}
