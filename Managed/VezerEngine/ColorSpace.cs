namespace VezerEngine
{
    // The colour space the project renders in.
    public enum ColorSpace
    {
        Uninitialized = -1,
        Gamma = 0,
        Linear = 1,
    }
}
