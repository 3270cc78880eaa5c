using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to joining a lobby: 20 bytes, the lobby at 0, the chat permissions at 8, locked (one
// byte, any non-zero value) at 12, the enter response at 16.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LobbyEnter
{
    private readonly SteamID lobby;
    private readonly uint chatPermissions;
    private readonly byte locked;
    private readonly uint enterResponse;

    public SteamID Lobby { get { return lobby; } }
    public uint ChatPermissions { get { return chatPermissions; } }
    public bool Locked { get { return locked != 0; } }
    public uint EnterResponse { get { return enterResponse; } }

    public static LobbyEnter Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LobbyEnter>(data, dataSize); }
}
}
