using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to committing an update: 12 bytes, the result code at 0, the published file at 4.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudUpdatePublishedFileResult
{
    private readonly int result;
    private readonly PublishedFileId publishedFile;

    public int Result { get { return result; } }
    public PublishedFileId PublishedFile { get { return publishedFile; } }

    public static CloudUpdatePublishedFileResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudUpdatePublishedFileResult>(data, dataSize); }
}
}
