namespace VezerEngine
{
    // How the lines of a text line up with each other.
    public enum TextAlignment
    {
        Left = 0,
        Center = 1,
        Right = 2,
    }
}
