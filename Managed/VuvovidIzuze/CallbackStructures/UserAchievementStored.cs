using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// The report that an achievement was stored: 148 bytes, the game at 0, the group flag (one byte) at 8,
// the name (128 bytes of UTF-8) at 9, the current and the maximum progress at 140 and 144.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct UserAchievementStored
{
    private readonly AppID game;
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool groupAchievement;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = NativeAccess.InlineTextSize)]
    private readonly byte[] achievementName;
    private readonly uint currentProgress;
    private readonly uint maxProgress;

    public AppID Game { get { return game; } }
    public bool GroupAchievement { get { return groupAchievement; } }
    public string AchievementName { get { return NativeAccess.ReadInlineUtf8(achievementName); } }
    public uint CurrentProgress { get { return currentProgress; } }
    public uint MaxProgress { get { return maxProgress; } }

    public static UserAchievementStored Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<UserAchievementStored>(data, dataSize); }
}
}
