using System;

namespace VuvovidIzuze
{
// An interface's handler for one call-result kind.
public delegate void NativeResultCallback(IntPtr data, int dataSize, bool ioFailure);
}
