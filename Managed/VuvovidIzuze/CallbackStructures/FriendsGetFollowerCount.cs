using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to a follower count: 16 bytes, the result code at 0, the user at 4, the count at 12.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct FriendsGetFollowerCount
{
    private readonly int result;
    private readonly SteamID user;
    private readonly int count;

    public int Result { get { return result; } }
    public SteamID User { get { return user; } }
    public int Count { get { return count; } }

    public static FriendsGetFollowerCount Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<FriendsGetFollowerCount>(data, dataSize); }
}
}
