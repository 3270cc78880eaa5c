namespace VezerEngine
{
    // What a style does with text that does not fit its rectangle.
    public enum TextClipping
    {
        Overflow = 0,
        Clip = 1,
    }
}
