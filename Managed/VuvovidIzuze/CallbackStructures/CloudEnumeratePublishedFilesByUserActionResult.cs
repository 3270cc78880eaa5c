using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A page of files by a user action. The binding defines this layout: 616 bytes, the result code at
// 0, the action at 4, the number returned at 8, the total at 12, 50 files of 8 bytes at 16, 50 update
// times of 4 bytes at 416.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudEnumeratePublishedFilesByUserActionResult
{
    public const int Capacity = 50;

    private readonly int result;
    private readonly int action;
    private readonly int resultsReturned;
    private readonly int totalResultCount;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = Capacity)]
    private readonly ulong[] publishedFiles;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = Capacity)]
    private readonly uint[] timesUpdated;

    public int Result { get { return result; } }
    public int Action { get { return action; } }
    public int ResultsReturned { get { return resultsReturned; } }
    public int TotalResultCount { get { return totalResultCount; } }
    public PublishedFileId[] PublishedFiles { get { return publishedFiles == null ? new PublishedFileId[0] : Array.ConvertAll(publishedFiles, id => new PublishedFileId(id)); } }
    public uint[] TimesUpdated { get { return timesUpdated == null ? new uint[0] : (uint[])timesUpdated.Clone(); } }

    public static CloudEnumeratePublishedFilesByUserActionResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudEnumeratePublishedFilesByUserActionResult>(data, dataSize); }
}
}
