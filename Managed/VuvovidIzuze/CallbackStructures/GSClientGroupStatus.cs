using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A player's membership of a group: 20 bytes, the player at 0, the group at 8, member and officer
// (one byte each, any non-zero value) at 16 and 17.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GSClientGroupStatus
{
    private readonly SteamID user;
    private readonly SteamID group;
    private readonly byte member;
    private readonly byte officer;

    public SteamID User { get { return user; } }
    public SteamID Group { get { return group; } }
    public bool Member { get { return member != 0; } }
    public bool Officer { get { return officer != 0; } }

    public static GSClientGroupStatus Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GSClientGroupStatus>(data, dataSize); }
}
}
