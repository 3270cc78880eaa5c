using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// The report that the user asked for a screenshot of a hooking game; a one-byte record.
[StructLayout(LayoutKind.Sequential, Pack = 4, Size = 1)]
public struct ScreenshotRequested
{
    public static ScreenshotRequested Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<ScreenshotRequested>(data, dataSize); }
}
}
