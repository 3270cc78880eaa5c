using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A page of the user's published files. The binding defines this layout: 412 bytes, the result
// code at 0, the number returned at 4, the total at 8, 50 files of 8 bytes at 12.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudEnumerateUserPublishedFilesResult
{
    public const int Capacity = 50;

    private readonly int result;
    private readonly int resultsReturned;
    private readonly int totalResultCount;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = Capacity)]
    private readonly ulong[] publishedFiles;

    public int Result { get { return result; } }
    public int ResultsReturned { get { return resultsReturned; } }
    public int TotalResultCount { get { return totalResultCount; } }
    public PublishedFileId[] PublishedFiles { get { return publishedFiles == null ? new PublishedFileId[0] : Array.ConvertAll(publishedFiles, id => new PublishedFileId(id)); } }

    public static CloudEnumerateUserPublishedFilesResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudEnumerateUserPublishedFilesResult>(data, dataSize); }
}
}
