using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// The service's callback entry point, called by the native library inside its pump.
[UnmanagedFunctionPointer(CallingConvention.Cdecl)]
public delegate void ManagedCallback(CallbackID id, IntPtr data, int dataSize);
}
