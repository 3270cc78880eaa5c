namespace VezerEngine
{
    // The banner's content sizes.
    public enum ADSizeIdentifier
    {
        Portrait = 1,
        Landscape = 2
    }
}
