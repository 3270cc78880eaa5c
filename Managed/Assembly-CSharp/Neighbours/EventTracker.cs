// Stand-in for the analytics tracker (game services and managers). Each event goes to the output
// as "<name> <value>".

public static class EventTracker
{
    public static IStandInOutput output;

    public static void TrackEvent(string name, string value)
    {
        if (output != null)
            output.Write(name + " " + value);
    }
}
