using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// The native library's answer entry of the server browser: a server of a list did not answer.
[UnmanagedFunctionPointer(CallingConvention.Cdecl)]
public delegate void MatchmakingServerListResponse_ServerFailedToRespond(uint objectId, uint request, int server);
}
