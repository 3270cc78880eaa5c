using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// The report that the client shuts down; a one-byte record.
[StructLayout(LayoutKind.Sequential, Pack = 4, Size = 1)]
public struct SteamShutdown
{
    public static SteamShutdown Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<SteamShutdown>(data, dataSize); }
}
}
