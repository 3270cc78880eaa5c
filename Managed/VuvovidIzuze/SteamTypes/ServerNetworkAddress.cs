using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.SteamTypes
{
// A game server's address: 8 bytes, the connection port at 0, the query port at 2, the IPv4 address
// as a number at 4. Addresses compare by address, then query port.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct ServerNetworkAddress : IComparable<ServerNetworkAddress>
{
    private ushort connectionPort;
    private ushort queryPort;
    private uint ip;

    public ServerNetworkAddress(uint ip, ushort queryPort, ushort connectionPort)
    {
        this.connectionPort = connectionPort;
        this.queryPort = queryPort;
        this.ip = ip;
    }

    public void Init(uint ip, ushort queryPort, ushort connectionPort) { this = new ServerNetworkAddress(ip, queryPort, connectionPort); }

    public ushort ConnectionPort { get { return connectionPort; } set { connectionPort = value; } }
    public ushort QueryPort { get { return queryPort; } set { queryPort = value; } }
    public uint IP { get { return ip; } set { ip = value; } }

    public string GetConnectionString() { return ReadText(NativeMethods.MatchmakingServerNetworkAddress_GetConnectionString); }
    public string GetQueryString() { return ReadText(NativeMethods.MatchmakingServerNetworkAddress_GetQueryString); }

    private string ReadText(Func<IntPtr, IntPtr> entry)
    {
        using (NativeBuffer buffer = NativeBuffer.FromStructure(this))
            return NativeAccess.ReadUtf8String(entry(buffer.Pointer));
    }

    public int CompareTo(ServerNetworkAddress other)
    {
        if (ip < other.ip || (ip == other.ip && queryPort < other.queryPort))
            return -1;
        return ip == other.ip && queryPort == other.queryPort ? 0 : 1;
    }

    public static ServerNetworkAddress Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<ServerNetworkAddress>(data, dataSize); }
}
}
