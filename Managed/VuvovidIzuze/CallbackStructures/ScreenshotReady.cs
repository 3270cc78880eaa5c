using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The report that a screenshot was written: 8 bytes, the screenshot at 0, the result code at 4.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct ScreenshotReady
{
    private readonly ScreenshotHandle local;
    private readonly int result;

    public ScreenshotHandle Local { get { return local; } }
    public int Result { get { return result; } }

    public static ScreenshotReady Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<ScreenshotReady>(data, dataSize); }
}
}
