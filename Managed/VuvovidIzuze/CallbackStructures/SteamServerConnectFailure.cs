using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// The report that the client could not reach its servers: 4 bytes, the result code.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct SteamServerConnectFailure
{
    private readonly int result;

    public int Result { get { return result; } }

    public static SteamServerConnectFailure Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<SteamServerConnectFailure>(data, dataSize); }
}
}
