using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// The native library's answer entry of the server browser: a server of a list answered.
[UnmanagedFunctionPointer(CallingConvention.Cdecl)]
public delegate void MatchmakingServerListResponse_ServerRespondedCallback(uint objectId, uint request, int server);
}
