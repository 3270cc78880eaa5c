namespace VezerEngine
{
    // Whether a path reaches its target, ends at the reachable place nearest to it, or failed.
    public enum PathStatus
    {
        Complete = 0,
        Partial = 1,
        Invalid = 2
    }
}
