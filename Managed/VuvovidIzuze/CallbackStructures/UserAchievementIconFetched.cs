using System;
using System.Runtime.InteropServices;
using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze.CallbackStructures
{
// An achievement's icon: 144 bytes, the game at 0, the name (128 bytes of UTF-8) at 8, achieved (one
// byte) at 136, the icon at 140.
[StructLayout(LayoutKind.Sequential, Pack = 4)]
public struct UserAchievementIconFetched
{
    private readonly AppID game;
    [MarshalAs(UnmanagedType.ByValArray, SizeConst = NativeAccess.InlineTextSize)]
    private readonly byte[] achievementName;
    [MarshalAs(UnmanagedType.I1)]
    private readonly bool achieved;
    private readonly IconHandle icon;

    public AppID Game { get { return game; } }
    public string AchievementName { get { return NativeAccess.ReadInlineUtf8(achievementName); } }
    public bool Achieved { get { return achieved; } }
    public IconHandle Icon { get { return icon; } }

    public static UserAchievementIconFetched Create(IntPtr data, int dataSize) { return NativeAccess.ReadNativeStruct<UserAchievementIconFetched>(data, dataSize); }
}
}
