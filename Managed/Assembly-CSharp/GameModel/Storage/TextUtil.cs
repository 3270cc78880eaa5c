public static class TextUtil
{
    // The five predefined markup entities decoded, "&amp;" last so that "&amp;lt;" gives "&lt;".
    public static string Unescape(string text)
    {
        if (string.IsNullOrEmpty(text))
            return text;
        return text.Replace("&apos;", "'").Replace("&quot;", "\"").Replace("&gt;", ">").Replace("&lt;", "<").Replace("&amp;", "&");
    }
}
