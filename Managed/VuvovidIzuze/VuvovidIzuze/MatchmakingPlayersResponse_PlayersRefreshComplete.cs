using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// The native library's answer entry of the server browser: a player query is complete.
[UnmanagedFunctionPointer(CallingConvention.Cdecl)]
public delegate void MatchmakingPlayersResponse_PlayersRefreshComplete(uint objectId);
}
