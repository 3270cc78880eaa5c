namespace VezerEngine
{
    // The one formatting routine behind the text forms of the value types: composite formatting
    // with the current culture.
    public static class VezerString
    {
        public static string FormatString(string format, params object[] args)
        {
            return string.Format(format, args);
        }
    }
}
