namespace VezerEngine
{
    // When a queued animation starts: after the others finish, or at once.
    public enum QueueMode
    {
        CompleteOthers = 0,
        PlayNow = 2,
    }
}
