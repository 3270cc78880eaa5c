// Stand-in for the Game Center login screen's score report (game menus and screens): each report goes to
// the output as "<board> <score>".
using System.Globalization;

public static class GameCenterLogin
{
    public static IStandInOutput output;

    public static void ReportBest(string board, long score)
    {
        if (output != null)
            output.Write(board + " " + score.ToString(CultureInfo.InvariantCulture));
    }
}
