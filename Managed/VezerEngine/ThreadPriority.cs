namespace VezerEngine
{
    // Priority of a background worker (a download's stream decoding, asynchronous loads).
    public enum ThreadPriority
    {
        Low = 0,
        BelowNormal = 1,
        Normal = 2,
        High = 4,
    }
}
