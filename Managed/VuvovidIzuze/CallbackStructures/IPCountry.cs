using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// The report that the client's IP country changed; the record is empty (one byte).
[StructLayout(LayoutKind.Sequential, Pack = 4, Size = 1)]
public struct IPCountry
{
    public static IPCountry Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<IPCountry>(data, dataSize); }
}
}
