using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The user's vote on a file: 16 bytes, the result code at 0, the file at 4, the vote at 12.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudUserVoteDetails
{
    private readonly int result;
    private readonly PublishedFileId publishedFile;
    private readonly int vote;

    public int Result { get { return result; } }
    public PublishedFileId PublishedFile { get { return publishedFile; } }
    public int Vote { get { return vote; } }

    public static CloudUserVoteDetails Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudUserVoteDetails>(data, dataSize); }
}
}
