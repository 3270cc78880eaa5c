using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A lobby's game server: 24 bytes, the lobby at 0, the server at 8, its address at 16, its port at 20.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LobbyGameCreated
{
    private readonly SteamID lobby;
    private readonly SteamID gameServer;
    private readonly uint ip;
    private readonly ushort port;

    public SteamID Lobby { get { return lobby; } }
    public SteamID GameServer { get { return gameServer; } }
    public uint IP { get { return ip; } }
    public ushort Port { get { return port; } }

    public static LobbyGameCreated Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LobbyGameCreated>(data, dataSize); }
}
}
