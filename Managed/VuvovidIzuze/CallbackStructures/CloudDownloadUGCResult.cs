using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to a content download. The binding defines this layout: 288 bytes, the result code at 0,
// the content at 4, the application number at 12, the size at 16, the file name at 20 (260 bytes of
// UTF-8 up to the first zero byte), the owner at 280.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct CloudDownloadUGCResult
{
    private readonly int result;
    private readonly UGCHandle file;
    private readonly uint app;
    private readonly int sizeInBytes;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 260)]
    private readonly byte[] fileName;
    private readonly SteamID owner;

    public int Result { get { return result; } }
    public UGCHandle File { get { return file; } }
    public AppID App { get { return new AppID(app); } }
    public int SizeInBytes { get { return sizeInBytes; } }
    public string FileName { get { return NativeAccess.ReadInlineUtf8(fileName); } }
    public SteamID Owner { get { return owner; } }

    public static CloudDownloadUGCResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<CloudDownloadUGCResult>(data, dataSize); }
}
}
