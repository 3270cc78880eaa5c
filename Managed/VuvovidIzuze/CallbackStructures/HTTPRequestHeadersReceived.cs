using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A streamed request's headers arrived: 12 bytes, the request at 0, its context value at 4.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct HTTPRequestHeadersReceived
{
    private readonly HTTPRequestHandle request;
    private readonly ulong contextValue;

    public HTTPRequestHandle Request { get { return request; } }
    public ulong ContextValue { get { return contextValue; } }

    public static HTTPRequestHeadersReceived Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<HTTPRequestHeadersReceived>(data, dataSize); }
}
}
