using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to creating a lobby: 12 bytes, the result code at 0, the lobby at 4.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LobbyCreated
{
    private readonly int result;
    private readonly SteamID lobby;

    public int Result { get { return result; } }
    public SteamID Lobby { get { return lobby; } }

    public static LobbyCreated Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LobbyCreated>(data, dataSize); }
}
}
