// Text digests and encodings: an MD5 digest in hexadecimal, Base64 of a text, and a signed form of
// a text (the text followed by the digest of the text and a suffix, in Base64). Texts are taken as
// UTF-8 throughout, so that a signed text of any characters verifies. The suffix is a build setting
// (the environment variable below at start, or what the game sets): never a literal, never logged.
using System;
using System.Security.Cryptography;
using System.Text;

public static class HashUtil
{
    public const string SignSuffixVariable = "VEZER_SIGN_SUFFIX";
    public const int SignSuffixLength = 19;

    private static string s_SignSuffix = Environment.GetEnvironmentVariable(SignSuffixVariable);

    // Only a 19-character text is taken; without one, SignText refuses.
    public static string SignSuffix
    {
        set { s_SignSuffix = value != null && value.Length == SignSuffixLength ? value : null; }
    }

    public static bool HasSignSuffix
    {
        get { return s_SignSuffix != null && s_SignSuffix.Length == SignSuffixLength; }
    }

    private static readonly UTF8Encoding s_Utf8 = new UTF8Encoding(false, false);

    public static string Md5Hex(string text)
    {
        byte[] digest;
        using (MD5 md5 = MD5.Create())
            digest = md5.ComputeHash(s_Utf8.GetBytes(text));
        var hex = new StringBuilder(32);
        foreach (byte b in digest)
            hex.Append(b.ToString("x2"));
        return hex.ToString().PadLeft(32, '0');
    }

    public static string EncodeBase64(string text)
    {
        return Convert.ToBase64String(s_Utf8.GetBytes(text));
    }

    public static string DecodeBase64(string text)
    {
        return s_Utf8.GetString(Convert.FromBase64String(text));
    }

    // The text and the digest of the text with the suffix, in Base64; null (logged) without a
    // suffix setting.
    public static string SignText(string text)
    {
        if (text == null)
            throw new ArgumentNullException("text");
        if (!HasSignSuffix)
        {
            VezerEngine.Debug.LogError("HashUtil: no signing suffix is set (" + SignSuffixVariable + "); nothing is signed");
            return null;
        }
        return EncodeBase64(text + Md5Hex(text + s_SignSuffix));
    }
}
