using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A page of the user's subscriptions. The binding defines this layout: 612 bytes, the result code
// at 0, the number returned at 4, the total at 8, 50 files of 8 bytes at 12, 50 subscription
// times of 4 bytes at 412.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudEnumerateUserSubscribedFilesResult
{
    public const int Capacity = 50;

    private readonly int result;
    private readonly int resultsReturned;
    private readonly int totalResultCount;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = Capacity)]
    private readonly ulong[] publishedFiles;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = Capacity)]
    private readonly uint[] timesSubscribed;

    public int Result { get { return result; } }
    public int ResultsReturned { get { return resultsReturned; } }
    public int TotalResultCount { get { return totalResultCount; } }
    public PublishedFileId[] PublishedFiles { get { return publishedFiles == null ? new PublishedFileId[0] : Array.ConvertAll(publishedFiles, id => new PublishedFileId(id)); } }
    public uint[] TimesSubscribed { get { return timesSubscribed == null ? new uint[0] : (uint[])timesSubscribed.Clone(); } }

    public static CloudEnumerateUserSubscribedFilesResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudEnumerateUserSubscribedFilesResult>(data, dataSize); }
}
}
