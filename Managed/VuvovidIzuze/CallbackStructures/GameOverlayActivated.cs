using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// The overlay opened or closed: one byte, active.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GameOverlayActivated
{
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool active;

    public bool Active { get { return active; } }

    public static GameOverlayActivated Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GameOverlayActivated>(data, dataSize); }
}
}
