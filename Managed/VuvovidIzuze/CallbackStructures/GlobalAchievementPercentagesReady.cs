using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The answer to the global achievement percentages request: 12 bytes, the game at 0, the result code at 8.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GlobalAchievementPercentagesReady
{
    private readonly AppID game;
    private readonly int result;

    public AppID Game { get { return game; } }
    public int Result { get { return result; } }

    public static GlobalAchievementPercentagesReady Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GlobalAchievementPercentagesReady>(data, dataSize); }
}
}
