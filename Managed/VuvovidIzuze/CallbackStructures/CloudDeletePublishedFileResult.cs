using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to deleting a published file: 12 bytes, the result code at 0, the file at 4.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudDeletePublishedFileResult
{
    private readonly int result;
    private readonly PublishedFileId publishedFile;

    public int Result { get { return result; } }
    public PublishedFileId PublishedFile { get { return publishedFile; } }

    public static CloudDeletePublishedFileResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudDeletePublishedFileResult>(data, dataSize); }
}
}
