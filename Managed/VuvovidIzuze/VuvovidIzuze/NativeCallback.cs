using System;

namespace VuvovidIzuze
{
// An interface's handler for one callback kind: reads the native record and queues it.
public delegate void NativeCallback(IntPtr data, int dataSize);
}
