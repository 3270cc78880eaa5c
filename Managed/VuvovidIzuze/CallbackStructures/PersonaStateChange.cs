using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A change of a user's persona: 12 bytes, the user at 0, the change bits at 8.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct PersonaStateChange
{
    private readonly SteamID user;
    private readonly int changeFlags;

    public SteamID User { get { return user; } }
    public int ChangeFlags { get { return changeFlags; } }

    public static PersonaStateChange Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<PersonaStateChange>(data, dataSize); }
}
}
