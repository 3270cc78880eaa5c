using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// The service's entry point for a batched pump: the native library hands every pending report in
// one call, an array of count records in pump order (ServiceCallbacks reads their layout).
[UnmanagedFunctionPointer(CallingConvention.Cdecl)]
public delegate void ManagedReportBatch(IntPtr reports, int count);
}
