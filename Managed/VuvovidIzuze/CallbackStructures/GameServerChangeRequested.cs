using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// The client asks the game to join a server. The binding defines this layout: 128 bytes, the server's
// address at 0 and its password at 64, each 64 bytes of UTF-8 up to the first zero byte. The password
// is never logged.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GameServerChangeRequested
{
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 64)]
    private readonly byte[] server;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 64)]
    private readonly byte[] password;

    public string Server { get { return NativeAccess.ReadInlineUtf8(server); } }
    public string Password { get { return NativeAccess.ReadInlineUtf8(password); } }

    public static GameServerChangeRequested Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GameServerChangeRequested>(data, dataSize); }
}
}
