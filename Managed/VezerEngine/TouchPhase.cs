namespace VezerEngine
{
    // The stage of a finger on the screen within an input frame.
    public enum TouchPhase
    {
        Began = 0,
        Moved = 1,
        Stationary = 2,
        Ended = 3,
        Canceled = 4,
    }
}
