using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// The report that the client lost its servers: 4 bytes, the result code.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct SteamServersDisconnected
{
    private readonly int result;

    public int Result { get { return result; } }

    public static SteamServersDisconnected Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<SteamServersDisconnected>(data, dataSize); }
}
}
