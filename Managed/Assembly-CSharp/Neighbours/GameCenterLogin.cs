// Stand-in for the Game Center login screen's score report (game menus and screens): each report is
// recorded as "<board> <score>".
using System.Collections.Generic;
using System.Globalization;

public static class GameCenterLogin
{
    public static readonly List<string> scores = new List<string>();

    public static void ReportScoreA(string board, long score)
    {
        scores.Add(board + " " + score.ToString(CultureInfo.InvariantCulture));
    }

    internal static void ResetForTests()
    {
        scores.Clear();
    }
}
