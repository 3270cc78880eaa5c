using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to sharing a file: 12 bytes, the result code at 0, the shared content at 4.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudFileShareResult
{
    private readonly int result;
    private readonly UGCHandle file;

    public int Result { get { return result; } }
    public UGCHandle File { get { return file; } }

    public static CloudFileShareResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudFileShareResult>(data, dataSize); }
}
}
