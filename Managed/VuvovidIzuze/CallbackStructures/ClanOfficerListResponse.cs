using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to a clan's officer list: 16 bytes, the clan at 0, the officers at 8, success (one byte) at 12.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct ClanOfficerListResponse
{
    private readonly SteamID clan;
    private readonly int officers;
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool success;

    public SteamID Clan { get { return clan; } }
    public int Officers { get { return officers; } }
    public bool Success { get { return success; } }

    public static ClanOfficerListResponse Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<ClanOfficerListResponse>(data, dataSize); }
}
}
