using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to a lobby search: 4 bytes, the number of lobbies found.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LobbyMatchList
{
    private readonly uint lobbiesMatching;

    public uint LobbiesMatching { get { return lobbiesMatching; } }

    public static LobbyMatchList Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LobbyMatchList>(data, dataSize); }
}
}
