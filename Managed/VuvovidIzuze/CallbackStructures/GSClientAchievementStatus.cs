using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// A player's achievement: 140 bytes, the player at 0, the achievement's name at 8 (128 bytes of
// UTF-8 up to the first zero byte), unlocked (one byte, any non-zero value) at 136.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct GSClientAchievementStatus
{
    private readonly SteamID user;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = 128)]
    private readonly byte[] achievementName;
    private readonly byte unlocked;

    public SteamID User { get { return user; } }
    public string AchievementName { get { return NativeAccess.ReadInlineUtf8(achievementName); } }
    public bool Unlocked { get { return unlocked != 0; } }

    public static GSClientAchievementStatus Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<GSClientAchievementStatus>(data, dataSize); }
}
}
