using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A friend's rich presence changed: 12 bytes, the friend at 0, the application's 32-bit number at 8.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct FriendRichPresenceUpdate
{
    private readonly SteamID friend;
    private readonly uint app;

    public SteamID Friend { get { return friend; } }
    public AppID App { get { return new AppID(app); } }

    public static FriendRichPresenceUpdate Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<FriendRichPresenceUpdate>(data, dataSize); }
}
}
