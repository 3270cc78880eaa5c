using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The text form of the save store's pairs: each scrambled key, "!", its scrambled value, "#".
// A scrambled code unit that is a separator, the escape mark or half of a broken surrogate pair is
// written as the mark and four hex digits, so every UTF-16 text survives the file's UTF-8; ordinary
// text with a printable key scrambles to code units at or above "@" and is written as it is.
//
// The file frames the pairs: FileHeader and "#" before them, and after them the trailer, "Vezer
// save end", the entry count and the CRC-32 of every byte before the trailer (8 upper-case hex
// digits). Neither holds "!", so a reader of the unframed form skips both. A file that begins with
// the header and does not end with a matching trailer is damaged (cut short, or changed); a file
// without the header is of the unframed form, read as before.
public static class SaveFileText
{
    public const char PairSeparator = '!';
    public const char EntrySeparator = '#';
    // Below "@", so no sum of two printable characters equals it.
    public const char EscapeMark = '%';
    public const string FileHeader = "Vezer save 2";
    public const string TrailerStart = "Vezer save end ";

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

    // The UTF-8 of Build's text, written in one pass into buffer (grown when too small and kept by
    // the caller for the next save); the count of bytes used.
    public static int BuildBytes(Dictionary<string, string> pairs, ref byte[] buffer)
    {
        if (buffer == null)
            buffer = new byte[4096];
        return AppendPairBytes(pairs, ref buffer, 0);
    }

    // The file's bytes: the header, BuildBytes' pairs and the trailer, into buffer as BuildBytes
    // does; the count of bytes used.
    public static int BuildFileBytes(Dictionary<string, string> pairs, ref byte[] buffer)
    {
        string header = FileHeader + EntrySeparator;
        if (buffer == null || buffer.Length < header.Length)
            buffer = new byte[Math.Max(4096, header.Length)];
        int used = Utf8.GetBytes(header, 0, header.Length, buffer, 0);
        used = AppendPairBytes(pairs, ref buffer, used);
        string trailer = Trailer(pairs.Count, Crc32(buffer, 0, used));
        if (used + trailer.Length > buffer.Length)
            Array.Resize(ref buffer, used + trailer.Length);
        return used + Utf8.GetBytes(trailer, 0, trailer.Length, buffer, used);
    }

    // The file's text: BuildFileBytes' bytes as text.
    public static string BuildFile(Dictionary<string, string> pairs)
    {
        byte[] buffer = null;
        int used = BuildFileBytes(pairs, ref buffer);
        return Utf8.GetString(buffer, 0, used);
    }

    private static string Trailer(int count, uint crc)
    {
        return TrailerStart + count.ToString(CultureInfo.InvariantCulture) + " " + crc.ToString("X8", CultureInfo.InvariantCulture);
    }

    private static int AppendPairBytes(Dictionary<string, string> pairs, ref byte[] buffer, int used)
    {
        foreach (KeyValuePair<string, string> pair in pairs)
        {
            used = AppendEscapedBytes(ref buffer, used, pair.Key);
            buffer[used++] = (byte)PairSeparator;
            used = AppendEscapedBytes(ref buffer, used, pair.Value);
            buffer[used++] = (byte)EntrySeparator;
        }
        return used;
    }

    // The CRC's tables, 256 entries each: [b] is the CRC step of byte b, [k * 256 + b] that of
    // byte b followed by k zero bytes.
    private static uint[] s_CrcTables;

    private static uint[] CrcTables()
    {
        if (s_CrcTables != null)
            return s_CrcTables;
        var tables = new uint[8 * 256];
        for (uint n = 0; n < 256; ++n)
        {
            uint c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            tables[n] = c;
        }
        for (int i = 256; i < tables.Length; ++i)
            tables[i] = (tables[i - 256] >> 8) ^ tables[tables[i - 256] & 0xFF];
        s_CrcTables = tables;
        return tables;
    }

    // CRC-32 (the reflected polynomial 0xEDB88320, as zip and PNG use), of count bytes at start.
    // Eight bytes at a time through the tables (one lookup per byte, none waiting on the one
    // before), then the rest byte by byte.
    public static uint Crc32(byte[] bytes, int start, int count)
    {
        uint[] t = CrcTables();
        uint crc = 0xFFFFFFFFu;
        int i = start, end = start + count;
        for (; end - i >= 8; i += 8)
        {
            uint low = crc ^ (bytes[i] | (uint)bytes[i + 1] << 8 | (uint)bytes[i + 2] << 16 | (uint)bytes[i + 3] << 24);
            uint high = bytes[i + 4] | (uint)bytes[i + 5] << 8 | (uint)bytes[i + 6] << 16 | (uint)bytes[i + 7] << 24;
            crc = t[7 * 256 + (low & 0xFF)] ^ t[6 * 256 + ((low >> 8) & 0xFF)] ^ t[5 * 256 + ((low >> 16) & 0xFF)] ^ t[4 * 256 + (low >> 24)] ^
                  t[3 * 256 + (high & 0xFF)] ^ t[2 * 256 + ((high >> 8) & 0xFF)] ^ t[256 + ((high >> 16) & 0xFF)] ^ t[high >> 24];
        }
        for (; i < end; ++i)
            crc = t[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
        return crc ^ 0xFFFFFFFFu;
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
        string fault;
        return Parse(text, out damaged, out fault);
    }

    // Parse for a whole file, framed or not; fault tells what is wrong with it as a file (null when
    // nothing is). A file cut inside an entry loses that entry, never takes a cut value; a framed
    // file's pieces without "!" count as damaged; an empty file is a fault.
    public static Dictionary<string, string> Parse(string text, out int damaged, out string fault)
    {
        var pairs = new Dictionary<string, string>();
        damaged = 0;
        fault = null;
        if (string.IsNullOrEmpty(text))
        {
            fault = "it is empty or not a regular file";
            return pairs;
        }
        string header = FileHeader + EntrySeparator;
        bool framed = text.StartsWith(header, StringComparison.Ordinal);
        int start = framed ? header.Length : 0;
        int end = text.LastIndexOf(EntrySeparator) + 1;
        if (end < start)
            end = start;
        if (framed)
            fault = CheckTrailer(text, end, CountPieces(text, start, end));
        else if (end < text.Length)
            fault = "it ends inside an entry, which was left out";
        foreach (string piece in text.Substring(start, end - start).Split(EntrySeparator))
        {
            string[] parts = piece.Split(PairSeparator);
            if (parts.Length < 2)
            {
                if (framed && piece.Length > 0)
                    ++damaged;
                continue;
            }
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

    private static int CountPieces(string text, int start, int end)
    {
        int count = 0;
        for (int i = start; i < end; ++i)
            if (text[i] == EntrySeparator)
                ++count;
        return count;
    }

    // What is wrong with a framed file's trailer, which follows its last "#" at end; null when it
    // matches the pieces and the bytes before it.
    private static string CheckTrailer(string text, int end, int pieces)
    {
        string trailer = text.Substring(end);
        if (!trailer.StartsWith(TrailerStart, StringComparison.Ordinal))
            return "it was cut short";
        string[] fields = trailer.Substring(TrailerStart.Length).Split(' ');
        int count;
        uint crc;
        if (fields.Length != 2 || fields[1].Length != 8 ||
            !int.TryParse(fields[0], NumberStyles.None, CultureInfo.InvariantCulture, out count) ||
            !uint.TryParse(fields[1], NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture, out crc))
            return "its end is damaged";
        if (count != pieces)
            return "it holds " + pieces + " entries where its end counts " + count;
        byte[] bytes = Utf8.GetBytes(text.Substring(0, end));
        if (Crc32(bytes, 0, bytes.Length) != crc)
            return "its bytes do not match its checksum";
        return null;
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
