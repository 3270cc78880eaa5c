using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to a user action on a file: 16 bytes, the result code at 0, the file at 4, the action
// at 12.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudSetUserPublishedFileActionResult
{
    private readonly int result;
    private readonly PublishedFileId publishedFile;
    private readonly int action;

    public int Result { get { return result; } }
    public PublishedFileId PublishedFile { get { return publishedFile; } }
    public int Action { get { return action; } }

    public static CloudSetUserPublishedFileActionResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudSetUserPublishedFileActionResult>(data, dataSize); }
}
}
