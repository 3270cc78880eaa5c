using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to a following check: 16 bytes, the result code at 0, the user at 4, following (one byte)
// at 12.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct FriendsIsFollowing
{
    private readonly int result;
    private readonly SteamID user;
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool isFollowing;

    public int Result { get { return result; } }
    public SteamID User { get { return user; } }
    public bool IsFollowing { get { return isFollowing; } }

    public static FriendsIsFollowing Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<FriendsIsFollowing>(data, dataSize); }
}
}
