using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A piece of a streamed response arrived: 20 bytes, the request at 0, its context value at 4, the
// piece's offset at 12 and its length at 16.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct HTTPRequestDataReceived
{
    private readonly HTTPRequestHandle request;
    private readonly ulong contextValue;
    private readonly uint offset;
    private readonly uint bytesReceived;

    public HTTPRequestHandle Request { get { return request; } }
    public ulong ContextValue { get { return contextValue; } }
    public uint Offset { get { return offset; } }
    public uint BytesReceived { get { return bytesReceived; } }

    public static HTTPRequestDataReceived Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<HTTPRequestDataReceived>(data, dataSize); }
}
}
