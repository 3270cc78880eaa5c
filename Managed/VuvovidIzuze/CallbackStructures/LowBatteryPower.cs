using System;
using System.Runtime.InteropServices;

namespace VuvovidIzuze.CallbackStructures
{
// The report that the battery runs low: the minutes left.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct LowBatteryPower
{
    private readonly byte minutesBatteryLeft;

    public byte MinutesBatteryLeft { get { return minutesBatteryLeft; } }

    public static LowBatteryPower Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<LowBatteryPower>(data, dataSize); }
}
}
