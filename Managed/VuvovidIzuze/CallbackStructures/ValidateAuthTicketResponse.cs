using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to an authentication session: 12 bytes, the user at 0, the response code at 8.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct ValidateAuthTicketResponse
{
    private readonly SteamID user;
    private readonly int authSessionResponse;

    public SteamID User { get { return user; } }
    public int AuthSessionResponse { get { return authSessionResponse; } }

    public static ValidateAuthTicketResponse Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<ValidateAuthTicketResponse>(data, dataSize); }
}
}
