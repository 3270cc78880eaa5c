// A minimal assembly that proves the embedded runtime can load our code, call back into the
// host through an internal call registered by name, and format numbers through the class
// libraries' native helper.
using System;
using System.Globalization;
using System.Runtime.CompilerServices;

namespace Probe
{
    public static class NativeBridge
    {
        // Registered by the host as "Probe.NativeBridge::Add".
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int Add(int a, int b);
    }

    public static class Entry
    {
        public static int AddThroughHost(int a, int b)
        {
            return NativeBridge.Add(a, b);
        }

        public static string FormatSingle(float value)
        {
            return value.ToString(CultureInfo.InvariantCulture);
        }

        // A null dereference in managed code arrives as a hardware fault that the runtime turns
        // into an exception; -1 when it was caught as one.
        public static int LengthOrMinusOne(string text)
        {
            try
            {
                return text.Length;
            }
            catch (NullReferenceException)
            {
                return -1;
            }
        }
    }
}
