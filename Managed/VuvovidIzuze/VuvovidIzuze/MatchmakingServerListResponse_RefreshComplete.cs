using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// The native library's answer entry of the server browser: a server list is complete.
[UnmanagedFunctionPointer(CallingConvention.Cdecl)]
public delegate void MatchmakingServerListResponse_RefreshComplete(uint objectId, uint request, int response);
}
