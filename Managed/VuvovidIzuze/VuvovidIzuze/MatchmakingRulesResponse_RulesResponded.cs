using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// The native library's answer entry of the server browser: one rule of a queried server, both texts as UTF-8.
[UnmanagedFunctionPointer(CallingConvention.Cdecl)]
public delegate void MatchmakingRulesResponse_RulesResponded(uint objectId, IntPtr rule, IntPtr value);
}
