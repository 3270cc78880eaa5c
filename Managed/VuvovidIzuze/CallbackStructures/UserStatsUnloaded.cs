using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The report that a user's stats were dropped: 8 bytes, the user at 0.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct UserStatsUnloaded
{
    private readonly SteamID user;

    public SteamID User { get { return user; } }

    public static UserStatsUnloaded Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<UserStatsUnloaded>(data, dataSize); }
}
}
