using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A published file's votes: 28 bytes, the result code at 0, the file at 4, the votes for and
// against at 12 and 16, the reports at 20, the score (a 32-bit float) at 24.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudGetPublishedItemVoteDetailsResult
{
    private readonly int result;
    private readonly PublishedFileId publishedFile;
    private readonly int votesFor;
    private readonly int votesAgainst;
    private readonly int reports;
    private readonly float score;

    public int Result { get { return result; } }
    public PublishedFileId PublishedFile { get { return publishedFile; } }
    public int VotesFor { get { return votesFor; } }
    public int VotesAgainst { get { return votesAgainst; } }
    public int Reports { get { return reports; } }
    public float Score { get { return score; } }

    public static CloudGetPublishedItemVoteDetailsResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudGetPublishedItemVoteDetailsResult>(data, dataSize); }
}
}
