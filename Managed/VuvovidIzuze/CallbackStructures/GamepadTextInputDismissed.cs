using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// The report that the gamepad text dialog closed: 8 bytes, submitted (one byte) at 0, the text's length at 4 (not exposed).
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GamepadTextInputDismissed
{
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool submitted;
    private readonly uint submittedTextLength;

    public bool Submitted { get { return submitted; } }

    public static GamepadTextInputDismissed Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GamepadTextInputDismissed>(data, dataSize); }
}
}
