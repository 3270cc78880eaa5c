using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The text form of the save store's pairs: each scrambled key, "!", its scrambled value, "#".
// A scrambled code unit that is a separator, the escape mark or half of a broken surrogate pair is
// written as the mark and four hex digits, so every UTF-16 text survives the file's UTF-8; ordinary
// text with a printable key scrambles to code units at or above "@" and is written as it is.
public static class SaveFileText
{
    public const char PairSeparator = '!';
    public const char EntrySeparator = '#';
    // Below "@", so no sum of two printable characters equals it.
    public const char EscapeMark = '%';

    public static readonly UTF8Encoding Utf8 = new UTF8Encoding(false);

    public static string Build(Dictionary<string, string> pairs)
    {
        var text = new StringBuilder();
        foreach (KeyValuePair<string, string> pair in pairs)
        {
            AppendEscaped(text, pair.Key);
            text.Append(PairSeparator);
            AppendEscaped(text, pair.Value);
            text.Append(EntrySeparator);
        }
        return text.ToString();
    }

    // The file's bytes, the UTF-8 of Build's text, written in one pass into buffer (grown when too
    // small and kept by the caller for the next save); the count of bytes used.
    public static int BuildBytes(Dictionary<string, string> pairs, ref byte[] buffer)
    {
        if (buffer == null)
            buffer = new byte[4096];
        int used = 0;
        foreach (KeyValuePair<string, string> pair in pairs)
        {
            used = AppendEscapedBytes(ref buffer, used, pair.Key);
            buffer[used++] = (byte)PairSeparator;
            used = AppendEscapedBytes(ref buffer, used, pair.Value);
            buffer[used++] = (byte)EntrySeparator;
        }
        return used;
    }

    // AppendEscaped's units as UTF-8 at used, with room kept for the separator after them; the new
    // count. No unit takes more than five bytes (an escape), a whole surrogate pair four.
    private static int AppendEscapedBytes(ref byte[] buffer, int used, string units)
    {
        int needed = used + units.Length * 5 + 1;
        if (needed > buffer.Length)
            Array.Resize(ref buffer, Math.Max(needed, buffer.Length * 2));
        byte[] bytes = buffer;
        for (int i = 0; i < units.Length; ++i)
        {
            char c = units[i];
            if (c < 0x80)
            {
                if (c == PairSeparator || c == EntrySeparator || c == EscapeMark)
                    used = AppendEscapeBytes(bytes, used, c);
                else
                    bytes[used++] = (byte)c;
            }
            else if (c < 0x800)
            {
                bytes[used++] = (byte)(0xC0 | (c >> 6));
                bytes[used++] = (byte)(0x80 | (c & 0x3F));
            }
            else if (!char.IsSurrogate(c))
            {
                bytes[used++] = (byte)(0xE0 | (c >> 12));
                bytes[used++] = (byte)(0x80 | ((c >> 6) & 0x3F));
                bytes[used++] = (byte)(0x80 | (c & 0x3F));
            }
            else if (char.IsHighSurrogate(c) && i + 1 < units.Length && char.IsLowSurrogate(units[i + 1]))
            {
                int code = char.ConvertToUtf32(c, units[i + 1]);
                bytes[used++] = (byte)(0xF0 | (code >> 18));
                bytes[used++] = (byte)(0x80 | ((code >> 12) & 0x3F));
                bytes[used++] = (byte)(0x80 | ((code >> 6) & 0x3F));
                bytes[used++] = (byte)(0x80 | (code & 0x3F));
                ++i;
            }
            else
            {
                used = AppendEscapeBytes(bytes, used, c);
            }
        }
        return used;
    }

    private static int AppendEscapeBytes(byte[] bytes, int used, char c)
    {
        const string digits = "0123456789ABCDEF";
        bytes[used++] = (byte)EscapeMark;
        bytes[used++] = (byte)digits[(c >> 12) & 0xF];
        bytes[used++] = (byte)digits[(c >> 8) & 0xF];
        bytes[used++] = (byte)digits[(c >> 4) & 0xF];
        bytes[used++] = (byte)digits[c & 0xF];
        return used;
    }

    // The pairs of a file text, still scrambled. Pieces without "!" are skipped, parts after the
    // second ignored, and a key seen twice keeps its first value. A piece with a broken escape is
    // skipped and counted in damaged.
    public static Dictionary<string, string> Parse(string text, out int damaged)
    {
        var pairs = new Dictionary<string, string>();
        damaged = 0;
        if (string.IsNullOrEmpty(text))
            return pairs;
        foreach (string piece in text.Split(EntrySeparator))
        {
            string[] parts = piece.Split(PairSeparator);
            if (parts.Length < 2)
                continue;
            string key = Unescape(parts[0]);
            string value = Unescape(parts[1]);
            if (key == null || value == null)
            {
                ++damaged;
                continue;
            }
            if (!pairs.ContainsKey(key))
                pairs.Add(key, value);
        }
        return pairs;
    }

    public static void AppendEscaped(StringBuilder text, string units)
    {
        int start = 0;
        while (start < units.Length && !NeedsCare(units[start]))
            ++start;
        text.Append(units, 0, start);
        for (int i = start; i < units.Length; ++i)
        {
            char c = units[i];
            if (char.IsHighSurrogate(c) && i + 1 < units.Length && char.IsLowSurrogate(units[i + 1]))
            {
                text.Append(c).Append(units[i + 1]);
                ++i;
            }
            else if (c == PairSeparator || c == EntrySeparator || c == EscapeMark || char.IsSurrogate(c))
            {
                text.Append(EscapeMark).Append(((int)c).ToString("X4", CultureInfo.InvariantCulture));
            }
            else
            {
                text.Append(c);
            }
        }
    }

    // Separators, the mark and surrogate halves; everything else is written as it is.
    private static bool NeedsCare(char c)
    {
        return c == PairSeparator || c == EntrySeparator || c == EscapeMark || char.IsSurrogate(c);
    }

    // The code units an escaped part stands for; null when an escape mark is not followed by four
    // hex digits.
    public static string Unescape(string part)
    {
        if (part.IndexOf(EscapeMark) < 0)
            return part;
        var units = new StringBuilder(part.Length);
        for (int i = 0; i < part.Length; ++i)
        {
            char c = part[i];
            if (c != EscapeMark)
            {
                units.Append(c);
                continue;
            }
            int code;
            if (i + 4 >= part.Length)
                return null;
            if (!int.TryParse(part.Substring(i + 1, 4), NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture, out code))
                return null;
            units.Append((char)code);
            i += 4;
        }
        return units.ToString();
    }
}
