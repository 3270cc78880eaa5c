using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A member's state in a lobby changed: 28 bytes, the lobby at 0, the user changed at 8, the user
// making the change at 16, the state change bits at 24.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LobbyChatUpdate
{
    private readonly SteamID lobby;
    private readonly SteamID userChanged;
    private readonly SteamID makingChange;
    private readonly uint stateChange;

    public SteamID Lobby { get { return lobby; } }
    public SteamID UserChanged { get { return userChanged; } }
    public SteamID MakingChange { get { return makingChange; } }
    public uint StateChange { get { return stateChange; } }

    public static LobbyChatUpdate Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LobbyChatUpdate>(data, dataSize); }
}
}
