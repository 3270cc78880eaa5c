using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// The report that an asynchronous call completed: its 64-bit handle.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct SteamAPICallCompleted
{
    private readonly ulong asyncCall;

    public ulong AsyncCall { get { return asyncCall; } }

    public static SteamAPICallCompleted Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<SteamAPICallCompleted>(data, dataSize); }
}
}
