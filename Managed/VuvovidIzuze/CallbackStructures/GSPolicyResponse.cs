using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The server's security policy: 1 byte, secure (any non-zero value).
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GSPolicyResponse
{
    private readonly byte secure;

    public bool Secure { get { return secure != 0; } }

    public static GSPolicyResponse Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GSPolicyResponse>(data, dataSize); }
}
}
