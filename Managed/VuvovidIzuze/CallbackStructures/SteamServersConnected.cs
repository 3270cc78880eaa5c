using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// The report that the client reached its servers; it carries no data (one byte natively, as an empty record).
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct SteamServersConnected
{
    public static SteamServersConnected Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<SteamServersConnected>(data, dataSize); }
}
}
