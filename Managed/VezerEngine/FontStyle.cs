namespace VezerEngine
{
    // Style bits of text: 1 bold, 2 italic.
    public enum FontStyle
    {
        Normal = 0,
        Bold = 1,
        Italic = 2,
        BoldAndItalic = 3,
    }
}
