using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A page of the followed accounts. The binding defines this layout: 412 bytes, the result code at 0,
// 50 accounts of 8 bytes at 4, the number returned at 404 and the total at 408.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct FriendsEnumerateFollowingList
{
    public const int UsersCapacity = 50;

    private readonly int result;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = UsersCapacity)]
    private readonly ulong[] users;
    private readonly int resultsReturned;
    private readonly int totalResultCount;

    public int Result { get { return result; } }
    public SteamID[] Users { get { return users == null ? new SteamID[0] : Array.ConvertAll(users, id => new SteamID(id)); } }
    public int ResultsReturned { get { return resultsReturned; } }
    public int TotalResultCount { get { return totalResultCount; } }

    public static FriendsEnumerateFollowingList Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<FriendsEnumerateFollowingList>(data, dataSize); }
}
}
