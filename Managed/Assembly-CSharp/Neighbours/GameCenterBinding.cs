// Stand-in for the game's Game Center plug-in binding (web and platform service clients). Off the
// phone the plug-in is absent: availability is a flag, false unless set, and every call is recorded
// instead of reaching a platform.
using System.Collections.Generic;
using System.Globalization;

public static class GameCenterBinding
{
    public static bool available;

    // One line per call, in order: "AuthenticateLocalPlayer", "ReportAchievement <id> <percent>",
    // "ShowAchievements".
    public static readonly List<string> calls = new List<string>();

    public static bool IsGameCenterAvailable()
    {
        return available;
    }

    public static void AuthenticateLocalPlayer()
    {
        calls.Add("AuthenticateLocalPlayer");
    }

    public static void ReportAchievement(string id, float percent)
    {
        calls.Add("ReportAchievement " + id + " " + percent.ToString("R", CultureInfo.InvariantCulture));
    }

    public static void ShowAchievements()
    {
        calls.Add("ShowAchievements");
    }
}
