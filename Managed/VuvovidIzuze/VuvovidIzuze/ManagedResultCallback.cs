using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// The service's call-result entry point, called by the native library inside its pump.
[UnmanagedFunctionPointer(CallingConvention.Cdecl)]
public delegate void ManagedResultCallback(ResultID id, IntPtr data, int dataSize, [MarshalAs(UnmanagedType.I1)] bool ioFailure);
}
