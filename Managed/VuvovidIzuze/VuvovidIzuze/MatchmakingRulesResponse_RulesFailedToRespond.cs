using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze
{
// The native library's answer entry of the server browser: a rules query got no answer.
[UnmanagedFunctionPointer(CallingConvention.Cdecl)]
public delegate void MatchmakingRulesResponse_RulesFailedToRespond(uint objectId);
}
