using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.SteamTypes
{
// A peer-to-peer session's state: 20 bytes, three one-byte flags and the session error at 0 to 3,
// the bytes and packets queued for sending at 4 and 8, the remote address at 12 and port at 16.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct P2PSessionState
{
    private readonly byte connectionActive;
    private readonly byte connecting;
    private readonly byte sessionError;
    private readonly byte usingRelay;
    private readonly int bytesQueuedForSend;
    private readonly int packetsQueuedForSend;
    private readonly uint remoteIP;
    private readonly ushort remotePort;

    public bool ConnectionActive { get { return connectionActive != 0; } }
    public bool Connecting { get { return connecting != 0; } }
    public byte SessionError { get { return sessionError; } }
    public bool UsingRelay { get { return usingRelay != 0; } }
    public int BytesQueuedForSend { get { return bytesQueuedForSend; } }
    public int PacketsQueuedForSend { get { return packetsQueuedForSend; } }
    public uint RemoteIP { get { return remoteIP; } }
    public ushort RemotePort { get { return remotePort; } }

    public static P2PSessionState Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<P2PSessionState>(data, dataSize); }
}
}
