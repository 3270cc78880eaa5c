// Stand-in for the analytics tracker (game services and managers). Each event is recorded as
// "<name> <value>".
using System.Collections.Generic;

public static class EventTracker
{
    public static readonly List<string> events = new List<string>();

    public static void TrackEvent(string name, string value)
    {
        events.Add(name + " " + value);
    }

    internal static void ResetForTests()
    {
        events.Clear();
    }
}
