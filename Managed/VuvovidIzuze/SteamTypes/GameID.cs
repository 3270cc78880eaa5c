using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// The id of a game: application id, type and modification id packed in 64 bits; its native form is the ulong number alone.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GameID
{
    private readonly ulong value;

    public GameID(ulong value) { this.value = value; }

    public ulong Value { get { return value; } }

    // The kind of game, the byte at bits 24 to 31.
    public enum GameIDType : byte
    {
        App = 0,
        GameMod = 1,
        Shortcut = 2,
        P2P = 3,
    }

    public GameIDType Type { get { return (GameIDType)((value >> 24) & 0xFF); } }
    public uint ModID { get { return (uint)(value >> 32); } }
    public AppID AppID { get { return new AppID(value & 0xFFFFFF); } }
    public bool IsSteamApp { get { return Type == GameIDType.App; } }
    public bool IsMod { get { return Type == GameIDType.GameMod; } }
    public bool IsShortcut { get { return Type == GameIDType.Shortcut; } }
    public bool IsP2PFile { get { return Type == GameIDType.P2P; } }

    public static bool operator ==(GameID a, GameID b) { return a.value == b.value; }
    public static bool operator !=(GameID a, GameID b) { return a.value != b.value; }

    public bool Equals(GameID other) { return this == other; }
    public override bool Equals(object other) { return other is GameID && this == (GameID)other; }
    public override int GetHashCode() { return (int)((uint)value ^ (uint)(value >> 32)); }
    public override string ToString() { return ValueText.Format(value); }
}
}
