using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to ending a subscription: 4 bytes, the result code.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudUnsubscribePublishedFileResult
{
    private readonly int result;

    public int Result { get { return result; } }

    public static CloudUnsubscribePublishedFileResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudUnsubscribePublishedFileResult>(data, dataSize); }
}
}
