using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A lobby's or member's data changed: 20 bytes, the lobby at 0, the member at 8, success (one byte,
// true only when 1) at 16.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LobbyDataUpdate
{
    private readonly SteamID lobby;
    private readonly SteamID member;
    private readonly byte success;

    public SteamID Lobby { get { return lobby; } }
    public SteamID Member { get { return member; } }
    public bool Success { get { return success == 1; } }

    public static LobbyDataUpdate Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LobbyDataUpdate>(data, dataSize); }
}
}
