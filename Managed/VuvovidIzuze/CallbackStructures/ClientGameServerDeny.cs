using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// A game server's refusal of this client: 16 bytes, the application at 0, the server's IPv4 address at 4,
// its port at 8, the secure flag at 10, the reason at 12.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct ClientGameServerDeny
{
    private readonly uint app;
    private readonly uint iP;
    private readonly ushort port;
    private readonly ushort secure;
    private readonly uint reason;

    public uint App { get { return app; } }
    public uint IP { get { return iP; } }
    public ushort Port { get { return port; } }
    public ushort Secure { get { return secure; } }
    public uint Reason { get { return reason; } }

    public static ClientGameServerDeny Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<ClientGameServerDeny>(data, dataSize); }
}
}
