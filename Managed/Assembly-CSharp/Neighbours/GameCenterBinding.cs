// Stand-in for the game's Game Center plug-in binding (web and platform service clients). Off the
// phone the plug-in is absent: availability is a flag, false unless set, and every call goes to the
// output instead of reaching a platform.
using System.Globalization;

public static class GameCenterBinding
{
    public static bool available;

    // One line per call, in order: "AuthenticateLocalPlayer", "ReportAchievement <id> <percent>",
    // "ShowAchievements".
    public static IStandInOutput output;

    private static void Write(string line)
    {
        if (output != null)
            output.Write(line);
    }

    public static bool IsGameCenterAvailable()
    {
        return available;
    }

    public static void AuthenticateLocalPlayer()
    {
        Write("AuthenticateLocalPlayer");
    }

    public static void ReportAchievement(string id, float percent)
    {
        Write("ReportAchievement " + id + " " + percent.ToString("R", CultureInfo.InvariantCulture));
    }

    public static void ShowAchievements()
    {
        Write("ShowAchievements");
    }
}
