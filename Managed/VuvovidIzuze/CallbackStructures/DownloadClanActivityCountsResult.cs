using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to the clan activity download: one byte, success.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct DownloadClanActivityCountsResult
{
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool success;

    public bool Success { get { return success; } }

    public static DownloadClanActivityCountsResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<DownloadClanActivityCountsResult>(data, dataSize); }
}
}
