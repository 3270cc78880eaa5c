namespace VezerEngine
{
    public enum ProceduralProcessorUsage
    {
        One = 0,
        Half = 1,
        All = 2,
        Unsupported = 3,
    }
}
