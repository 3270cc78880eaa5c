using System.Collections.Generic;
using System.Text;
using VezerEngine;

// Reads a toolkit localisation table: UTF-8 lines of "key = value". Lines end at a byte 10 or 13;
// bytes below 32 before a line are skipped; a line is split at its first "="; both sides are
// trimmed; a line without a key or a value is ignored and a later key wins.
public class TextAssetLineReader
{
    private readonly byte[] bytes;
    private int offset;

    public TextAssetLineReader(TextAsset asset) : this(asset != null ? asset.bytes : null) { }

    public TextAssetLineReader(byte[] data)
    {
        bytes = data;
        // A byte-order mark would otherwise become part of the first key.
        if (bytes != null && bytes.Length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
            offset = 3;
    }

    public bool CanRead() { return bytes != null && offset < bytes.Length; }

    public string ReadLine()
    {
        if (bytes == null)
            return null;
        int max = bytes.Length;
        while (offset < max && bytes[offset] < 32)
            ++offset;
        if (offset >= max)
        {
            offset = max;
            return null;
        }
        int end = offset;
        while (end < max && bytes[end] != 10 && bytes[end] != 13)
            ++end;
        string line = DecodeLine(bytes, offset, end - offset);
        offset = end < max ? end + 1 : max;
        return line;
    }

    public Dictionary<string, string> ReadDictionary()
    {
        var entries = new Dictionary<string, string>();
        while (CanRead())
        {
            string line = ReadLine();
            if (line == null)
                break;
            int equals = line.IndexOf('=');
            if (equals <= 0 || equals == line.Length - 1)
                continue;
            string key = line.Substring(0, equals).Trim();
            if (key.Length == 0)
                continue;
            entries[key] = line.Substring(equals + 1).Trim();
        }
        return entries;
    }

    public static string DecodeLine(byte[] data, int start, int count) { return Encoding.UTF8.GetString(data, start, count); }
}
