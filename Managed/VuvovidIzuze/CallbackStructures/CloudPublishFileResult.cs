using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to publishing a file: 12 bytes, the result code at 0, the published file at 4.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudPublishFileResult
{
    private readonly int result;
    private readonly PublishedFileId publishedFile;

    public int Result { get { return result; } }
    public PublishedFileId PublishedFile { get { return publishedFile; } }

    public static CloudPublishFileResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudPublishFileResult>(data, dataSize); }
}
}
