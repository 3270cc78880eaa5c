using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to a vote: 12 bytes, the result code at 0, the file at 4.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudUpdateUserPublishedItemVoteResult
{
    private readonly int result;
    private readonly PublishedFileId publishedFile;

    public int Result { get { return result; } }
    public PublishedFileId PublishedFile { get { return publishedFile; } }

    public static CloudUpdateUserPublishedItemVoteResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudUpdateUserPublishedItemVoteResult>(data, dataSize); }
}
}
