// Stand-in for the chat feed (game services and managers), grown in place by that subsystem. The
// reseed from the whole seconds of real time and the draw are the feed's own; the line is recorded
// instead of shown: "<category> <speaker>".
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public static class ChatFeed
{
    public static readonly List<string> shown = new List<string>();

    public static void ShowRandomLine(int category, float chance, int speaker)
    {
        Random.seed = (int)Time.realtimeSinceStartup;
        if (Random.Range(0f, 1f) < chance)
            shown.Add(category.ToString(CultureInfo.InvariantCulture) + " " + speaker.ToString(CultureInfo.InvariantCulture));
    }

    internal static void ResetForTests()
    {
        shown.Clear();
    }
}
