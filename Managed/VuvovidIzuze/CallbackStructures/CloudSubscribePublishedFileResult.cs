using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to a subscription: 4 bytes, the result code.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudSubscribePublishedFileResult
{
    private readonly int result;

    public int Result { get { return result; } }

    public static CloudSubscribePublishedFileResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudSubscribePublishedFileResult>(data, dataSize); }
}
}
