using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// The report that the client's inter-process link failed: 4 bytes, the failure type.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct IPCFailure
{
    private readonly int failureType;

    public int FailureType { get { return failureType; } }

    public static IPCFailure Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<IPCFailure>(data, dataSize); }
}
}
