using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// The native library's answer entry of the server browser: one player of a queried server, the name as UTF-8.
[UnmanagedFunctionPointer(CallingConvention.Cdecl)]
public delegate void MatchmakingPlayersResponse_AddPlayerToList(uint objectId, IntPtr name, int score, float timePlayed);
}
