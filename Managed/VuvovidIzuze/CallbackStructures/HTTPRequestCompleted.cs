using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to a sent request: 20 bytes, the request at 0, its context value at 4, success (32 bits,
// any non-zero value) at 12, the status code at 16.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct HTTPRequestCompleted
{
    private readonly HTTPRequestHandle request;
    private readonly ulong contextValue;
    private readonly int requestSuccessful;
    private readonly int statusCode;

    public HTTPRequestHandle Request { get { return request; } }
    public ulong ContextValue { get { return contextValue; } }
    public bool RequestSuccessful { get { return requestSuccessful != 0; } }
    public int StatusCode { get { return statusCode; } }

    public static HTTPRequestCompleted Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<HTTPRequestCompleted>(data, dataSize); }
}
}
