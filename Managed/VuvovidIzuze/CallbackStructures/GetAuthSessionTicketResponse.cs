using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to a ticket request: 8 bytes, the ticket at 0, the result code at 4.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GetAuthSessionTicketResponse
{
    private readonly AuthTicketHandle authTicket;
    private readonly int result;

    public AuthTicketHandle AuthTicket { get { return authTicket; } }
    public int Result { get { return result; } }

    public static GetAuthSessionTicketResponse Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GetAuthSessionTicketResponse>(data, dataSize); }
}
}
