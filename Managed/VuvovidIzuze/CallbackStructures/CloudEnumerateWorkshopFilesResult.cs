using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A page of workshop files. The binding defines this layout: 612 bytes, the result code at 0, the
// number returned at 4, the total at 8, 50 files of 8 bytes at 12, 50 scores (32-bit floats) at 412.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudEnumerateWorkshopFilesResult
{
    public const int Capacity = 50;

    private readonly int result;
    private readonly int resultsReturned;
    private readonly int totalResultCount;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = Capacity)]
    private readonly ulong[] publishedFiles;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = Capacity)]
    private readonly float[] scores;

    public int Result { get { return result; } }
    public int ResultsReturned { get { return resultsReturned; } }
    public int TotalResultCount { get { return totalResultCount; } }
    public PublishedFileId[] PublishedFiles { get { return publishedFiles == null ? new PublishedFileId[0] : Array.ConvertAll(publishedFiles, id => new PublishedFileId(id)); } }
    public float[] Scores { get { return scores == null ? new float[0] : (float[])scores.Clone(); } }

    public static CloudEnumerateWorkshopFilesResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudEnumerateWorkshopFilesResult>(data, dataSize); }
}
}
