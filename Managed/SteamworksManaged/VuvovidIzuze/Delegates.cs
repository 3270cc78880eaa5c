using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// An interface's handler for one callback kind: reads the native record and queues it.
public delegate void NativeCallback(IntPtr data, int dataSize);
// An interface's handler for one call-result kind.
public delegate void NativeResultCallback(IntPtr data, int dataSize, bool ioFailure);
// The service's callback entry point, called by the native library inside its pump.
[UnmanagedFunctionPointer(CallingConvention.Cdecl)]
public delegate void ManagedCallback(CallbackID id, IntPtr data, int dataSize);
// The service's call-result entry point, called by the native library inside its pump.
[UnmanagedFunctionPointer(CallingConvention.Cdecl)]
public delegate void ManagedResultCallback(ResultID id, IntPtr data, int dataSize, [MarshalAs(UnmanagedType.I1)] bool ioFailure);
// A subscriber of a callback event.
public delegate void CallbackHandler<T>(T value);
// A subscriber of a call-result event.
public delegate void ResultHandler<T>(T value, bool ioFailure);
}
