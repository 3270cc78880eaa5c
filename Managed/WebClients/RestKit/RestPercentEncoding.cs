// Percent-encoding of RFC 3986: the text's UTF-8 bytes, each unreserved one copied and every other
// one as '%' and two capital hexadecimal digits.
using System.Text;

public static class RestPercentEncoding
{
    public const string UnreservedCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    private const string HexDigits = "0123456789ABCDEF";

    public static string Encode(string text)
    {
        var result = new StringBuilder(text.Length);
        foreach (byte b in new UTF8Encoding(false).GetBytes(text))
        {
            if (b < 128 && UnreservedCharacters.IndexOf((char)b) >= 0)
                result.Append((char)b);
            else
                result.Append('%').Append(HexDigits[b >> 4]).Append(HexDigits[b & 15]);
        }
        return result.ToString();
    }

    // The text of a form or query component: '+' is a blank and %XX a byte of UTF-8 text.
    public static string DecodeFormComponent(string text)
    {
        return System.Uri.UnescapeDataString(text.Replace('+', ' '));
    }
}
