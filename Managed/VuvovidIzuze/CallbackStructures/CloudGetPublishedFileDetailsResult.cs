using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A published file's details. The binding defines this layout beyond the title: 9740 bytes, the
// result code at 0, the file at 4, the creator and consumer applications at 12 and 16, the title at
// 20 (129 bytes), the description at 149 (8000 bytes), the content and preview handles at 8152 and
// 8160, the owner at 8168, the two times at 8176 and 8180, the visibility at 8184, banned (one byte)
// at 8188, the tags at 8189 (1025 bytes), tags truncated (one byte) at 9214, the file name at 9215
// (260 bytes), the two sizes at 9476 and 9480, the address at 9484 (256 bytes). Texts are UTF-8 up
// to their first zero byte.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudGetPublishedFileDetailsResult
{
    private readonly int result;
    private readonly PublishedFileId publishedFile;
    private readonly int creatorApp;
    private readonly int consumerApp;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 129)]
    private readonly byte[] title;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 8000)]
    private readonly byte[] description;
    private readonly UGCHandle file;
    private readonly UGCHandle previewFile;
    private readonly SteamID owner;
    private readonly int timeCreated;
    private readonly int timeUpdated;
    private readonly int visibility;
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool banned;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 1025)]
    private readonly byte[] tags;
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool tagsTruncated;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 260)]
    private readonly byte[] fileName;
    private readonly int fileSize;
    private readonly int previewFileSize;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 256)]
    private readonly byte[] uRL;

    public int Result { get { return result; } }
    public PublishedFileId PublishedFile { get { return publishedFile; } }
    public int CreatorApp { get { return creatorApp; } }
    public int ConsumerApp { get { return consumerApp; } }
    public string Title { get { return NativeAccess.ReadInlineUtf8(title); } }
    public string Description { get { return NativeAccess.ReadInlineUtf8(description); } }
    public UGCHandle File { get { return file; } }
    public UGCHandle PreviewFile { get { return previewFile; } }
    public SteamID Owner { get { return owner; } }
    public int TimeCreated { get { return timeCreated; } }
    public int TimeUpdated { get { return timeUpdated; } }
    public int Visibility { get { return visibility; } }
    public bool Banned { get { return banned; } }
    public string Tags { get { return NativeAccess.ReadInlineUtf8(tags); } }
    public bool TagsTruncated { get { return tagsTruncated; } }
    public string FileName { get { return NativeAccess.ReadInlineUtf8(fileName); } }
    public int FileSize { get { return fileSize; } }
    public int PreviewFileSize { get { return previewFileSize; } }
    public string URL { get { return NativeAccess.ReadInlineUtf8(uRL); } }

    public static CloudGetPublishedFileDetailsResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudGetPublishedFileDetailsResult>(data, dataSize); }
}
}
