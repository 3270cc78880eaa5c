using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// The native library's answer entry of the server browser: a pinged server answered with its details block.
[UnmanagedFunctionPointer(CallingConvention.Cdecl)]
public delegate void MatchmakingPingResponse_ServerRespondedCallback(uint objectId, IntPtr server, int serverSize);
}
