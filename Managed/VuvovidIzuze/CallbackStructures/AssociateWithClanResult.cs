using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to associating the server with a clan: 4 bytes, the result code.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct AssociateWithClanResult
{
    private readonly int result;

    public int Result { get { return result; } }

    public static AssociateWithClanResult Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<AssociateWithClanResult>(data, dataSize); }
}
}
