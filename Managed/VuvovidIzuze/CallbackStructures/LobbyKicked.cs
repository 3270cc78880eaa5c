using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The user was removed from a lobby: 20 bytes, the lobby at 0, the admin at 8, due to a disconnect
// (one byte, true only when 1) at 16.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LobbyKicked
{
    private readonly SteamID lobby;
    private readonly SteamID admin;
    private readonly byte kickedDueToDisconnect;

    public SteamID Lobby { get { return lobby; } }
    public SteamID Admin { get { return admin; } }
    public bool KickedDueToDisconnect { get { return kickedDueToDisconnect == 1; } }

    public static LobbyKicked Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LobbyKicked>(data, dataSize); }
}
}
