using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The server's reputation: 32 bytes, the result code at 0, the score at 4, banned (one byte, any
// non-zero value) at 8, the banned address at 12 and port at 16, the banned game at 20, the ban's end
// at 28.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GSReputation
{
    private readonly int result;
    private readonly uint reputationScore;
    private readonly byte banned;
    private readonly uint bannedIP;
    private readonly ushort bannedPort;
    private readonly ulong bannedGameID;
    private readonly uint banExpires;

    public int Result { get { return result; } }
    public uint ReputationScore { get { return reputationScore; } }
    public bool Banned { get { return banned != 0; } }
    public uint BannedIP { get { return bannedIP; } }
    public ushort BannedPort { get { return bannedPort; } }
    public ulong BannedGameID { get { return bannedGameID; } }
    public uint BanExpires { get { return banExpires; } }

    public static GSReputation Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GSReputation>(data, dataSize); }
}
}
