using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// The native library's answer entry of the server browser: a pinged server did not answer.
[UnmanagedFunctionPointer(CallingConvention.Cdecl)]
public delegate void MatchmakingPingResponse_ServerFailedToRespond(uint objectId);
}
