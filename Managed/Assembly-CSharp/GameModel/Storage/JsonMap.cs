using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using VezerEngine;

// A JSON object: string keys (ordinal) to values, enumerated in insertion order while nothing was
// removed. Parse reads one object from a text; it never throws and logs one error for a text it
// cannot read. A comma before a closing brace or bracket is accepted.
public class JsonMap : IEnumerable<KeyValuePair<string, JSONValue>>
{
    public enum ParseState
    {
        MapOpen,
        ListOpen,
        MapClose,
        ListClose,
        Key,
        Value,
        KeyValueSeparator,
        ValueSeparator,
        String,
        Number,
        Boolean,
        Null,
    }

    internal const string StringIsNullSuffix = " string is null";
    internal const string IsNullSuffix = " is null";
    internal const string ParseErrorPrefix = "JSON parse error: expected ";
    internal const string ParseErrorJoiner = " at position ";
    internal const string EndOfTextError = "JSON parse error: the text ended before the outermost map was closed";
    internal const string UnexpectedContainerError = "JSON parse error: a value can only go into a map or a list";

    public Dictionary<string, JSONValue> members = new Dictionary<string, JSONValue>(System.StringComparer.Ordinal);

    public JsonMap()
    {
    }

    // A deep copy of every member, in order; a null map gives an empty one.
    public JsonMap(JsonMap other)
    {
        if (other != null)
            CopyMembers(other, 1, new JsonDepthGuard("copy"));
    }

    internal static JsonMap Copy(JsonMap other, int depth, JsonDepthGuard guard)
    {
        var map = new JsonMap();
        map.CopyMembers(other, depth, guard);
        return map;
    }

    private void CopyMembers(JsonMap other, int depth, JsonDepthGuard guard)
    {
        foreach (KeyValuePair<string, JSONValue> member in other.members)
            members[member.Key] = JSONValue.Copy(member.Value, depth, guard);
    }

    public bool ContainsKey(string key)
    {
        return members.ContainsKey(key);
    }

    public JSONValue GetValue(string key)
    {
        JSONValue value;
        return members.TryGetValue(key, out value) ? value : null;
    }

    public string GetString(string key)
    {
        JSONValue value;
        if (!members.TryGetValue(key, out value))
        {
            Debug.LogError(key + StringIsNullSuffix);
            return "";
        }
        return value != null ? value.text : null;
    }

    public double GetNumber(string key)
    {
        JSONValue value = Present(key);
        if (value == null)
            return double.NaN;
        return value.number;
    }

    public JsonMap GetMap(string key)
    {
        JSONValue value = Present(key);
        return value != null ? value.map : null;
    }

    public bool GetBoolean(string key)
    {
        JSONValue value = Present(key);
        return value != null && value.boolean;
    }

    public JsonList GetList(string key)
    {
        JSONValue value = Present(key);
        return value != null ? value.list : null;
    }

    // The value of a present key; logs for an absent one. A stored null gives null without a log.
    private JSONValue Present(string key)
    {
        JSONValue value;
        if (!members.TryGetValue(key, out value))
        {
            Debug.LogError(key + IsNullSuffix);
            return null;
        }
        return value;
    }

    public JSONValue this[string key]
    {
        get { return GetValue(key); }
        set { members[key] = value; }
    }

    public void Add(string key, JSONValue value)
    {
        members[key] = value;
    }

    public void Add(KeyValuePair<string, JSONValue> pair)
    {
        members[pair.Key] = pair.Value;
    }

    public void Remove(string key)
    {
        members.Remove(key);
    }

    public void Clear()
    {
        members.Clear();
    }

    public int Count
    {
        get { return members.Count; }
    }

    public IEnumerator<KeyValuePair<string, JSONValue>> GetEnumerator()
    {
        return members.GetEnumerator();
    }

    IEnumerator IEnumerable.GetEnumerator()
    {
        return GetEnumerator();
    }

    public override string ToString()
    {
        var output = new StringBuilder();
        Write(output, 1, new JsonDepthGuard("write"));
        return output.ToString();
    }

    internal void Write(StringBuilder output, int depth, JsonDepthGuard guard)
    {
        output.Append('{');
        bool first = true;
        foreach (KeyValuePair<string, JSONValue> member in members)
        {
            if (!first)
                output.Append(',');
            first = false;
            JSONValue.WriteString(member.Key, output);
            output.Append(':');
            JSONValue.Write(member.Value, output, depth, guard);
        }
        output.Append('}');
    }

    // The map a text describes, or null. Escapes in strings are decoded; numbers are read in the
    // invariant form and must be finite. Whatever follows the outermost closing brace is ignored.
    public static JsonMap Parse(string text)
    {
        if (string.IsNullOrEmpty(text))
            return null;
        if (text.Length > JsonLimits.MaxTextLength)
        {
            Debug.LogError("JSON parse error: a text of " + text.Length + " characters is over the limit of " + JsonLimits.MaxTextLength);
            return null;
        }
        ParseState state = ParseState.MapOpen;
        int position = 0;
        int depth = 0;
        JSONValue current = null;
        var keys = new List<string>();
        while (position < text.Length)
        {
            while (position < text.Length && char.IsWhiteSpace(text[position]))
                ++position;
            if (position >= text.Length)
                break;
            char c = text[position];
            switch (state)
            {
            case ParseState.MapOpen:
            case ParseState.ListOpen:
            {
                bool isMap = state == ParseState.MapOpen;
                if (c != (isMap ? '{' : '['))
                    return Fail(isMap ? "{" : "[", position);
                if (++depth > JsonLimits.MaxDepth)
                {
                    Debug.LogError("JSON parse error: maps and lists nested deeper than " + JsonLimits.MaxDepth + " levels" + ParseErrorJoiner + position);
                    return null;
                }
                JSONValue opened = isMap ? new JSONValue(new JsonMap()) : new JSONValue(new JsonList());
                opened.parent = current;
                current = opened;
                state = isMap ? ParseState.Key : ParseState.Value;
                break;
            }
            case ParseState.Key:
            {
                if (c == '}')
                {
                    --position;
                    state = ParseState.MapClose;
                    break;
                }
                string key;
                string expected;
                if (!ReadString(text, ref position, out key, out expected))
                    return Fail(expected + " (reading a key)", position);
                keys.Add(key);
                state = ParseState.KeyValueSeparator;
                break;
            }
            case ParseState.KeyValueSeparator:
                if (c != ':')
                    return Fail(":", position);
                state = ParseState.Value;
                break;
            case ParseState.Value:
                if (c == '"')
                    state = ParseState.String;
                else if ((c >= '0' && c <= '9') || c == '-')
                    state = ParseState.Number;
                else if (c == '[')
                    state = ParseState.ListOpen;
                else if (c == ']')
                {
                    if (current.kind != JsonValueKind.List)
                        return Fail("a value before ']' in a map", position);
                    state = ParseState.ListClose;
                }
                else if (c == 't' || c == 'f')
                    state = ParseState.Boolean;
                else if (c == 'n')
                    state = ParseState.Null;
                else if (c == '{')
                    state = ParseState.MapOpen;
                else
                    return Fail("a value", position);
                --position;
                break;
            case ParseState.String:
            {
                string value;
                string expected;
                if (!ReadString(text, ref position, out value, out expected))
                    return Fail(expected + " (reading a string value)", position);
                if (!Attach(current, new JSONValue(value), keys))
                    return null;
                state = ParseState.ValueSeparator;
                break;
            }
            case ParseState.Number:
            {
                int start = position;
                double number = ReadNumber(text, ref position);
                if (double.IsNaN(number) || double.IsInfinity(number))
                    return Fail("a finite number", start);
                if (!Attach(current, new JSONValue(number), keys))
                    return null;
                state = ParseState.ValueSeparator;
                break;
            }
            case ParseState.Boolean:
            {
                bool value = c == 't';
                string word = value ? "true" : "false";
                if (position + word.Length > text.Length || string.CompareOrdinal(text, position, word, 0, word.Length) != 0)
                    return Fail(word, position);
                if (!Attach(current, new JSONValue(value), keys))
                    return null;
                position += word.Length - 1;
                state = ParseState.ValueSeparator;
                break;
            }
            case ParseState.Null:
                if (position + 4 > text.Length || string.CompareOrdinal(text, position, "null", 0, 4) != 0)
                    return Fail("null", position);
                if (!Attach(current, new JSONValue(JsonValueKind.Null), keys))
                    return null;
                position += 3;
                state = ParseState.ValueSeparator;
                break;
            case ParseState.ValueSeparator:
                if (c == ',')
                    state = current.kind == JsonValueKind.Map ? ParseState.Key : ParseState.Value;
                else if (c == '}')
                {
                    --position;
                    state = ParseState.MapClose;
                }
                else if (c == ']')
                {
                    --position;
                    state = ParseState.ListClose;
                }
                else
                    return Fail("',', '}' or ']'", position);
                break;
            case ParseState.MapClose:
            case ParseState.ListClose:
            {
                // A brace closes only a map and a bracket only a list.
                bool isMap = state == ParseState.MapClose;
                if (c != (isMap ? '}' : ']') || current.kind != (isMap ? JsonValueKind.Map : JsonValueKind.List))
                    return Fail(current.kind == JsonValueKind.Map ? "}" : "]", position);
                --depth;
                JSONValue parent = current.parent;
                if (parent == null)
                {
                    if (isMap)
                        return current.map;
                    return Fail("}", position);
                }
                JSONValue finished = isMap ? new JSONValue(current.map) : new JSONValue(current.list);
                if (!Attach(parent, finished, keys))
                    return null;
                current = parent;
                state = ParseState.ValueSeparator;
                break;
            }
            }
            ++position;
        }
        Debug.LogError(EndOfTextError);
        return null;
    }

    private static JsonMap Fail(string expected, int position)
    {
        Debug.LogError(ParseErrorPrefix + expected + ParseErrorJoiner + position);
        return null;
    }

    private static bool Attach(JSONValue container, JSONValue value, List<string> keys)
    {
        if (container.kind == JsonValueKind.Map)
            container.map.members[keys.PopLast()] = value;
        else if (container.kind == JsonValueKind.List)
            container.list.Add(value);
        else
        {
            Debug.LogError(UnexpectedContainerError);
            return false;
        }
        return true;
    }

    // A quoted string at position, decoded; position is left on its closing quotation mark. On
    // failure, expected names what was missing and position where.
    private static bool ReadString(string text, ref int position, out string result, out string expected)
    {
        result = null;
        expected = null;
        int start = position;
        if (text[start] != '"' || start + 1 >= text.Length)
        {
            expected = "a quotation mark";
            return false;
        }
        StringBuilder decoded = null;
        int run = start + 1;
        int i = run;
        while (true)
        {
            if (i >= text.Length)
            {
                expected = "a closing quotation mark";
                position = start + 1;
                return false;
            }
            char c = text[i];
            if (c == '"')
                break;
            if (c != '\\')
            {
                ++i;
                continue;
            }
            if (decoded == null)
                decoded = new StringBuilder();
            decoded.Append(text, run, i - run);
            char escaped = i + 1 < text.Length ? text[i + 1] : '\0';
            int length = 2;
            switch (escaped)
            {
            case '"': decoded.Append('"'); break;
            case '\\': decoded.Append('\\'); break;
            case '/': decoded.Append('/'); break;
            case 'b': decoded.Append('\b'); break;
            case 'f': decoded.Append('\f'); break;
            case 'n': decoded.Append('\n'); break;
            case 'r': decoded.Append('\r'); break;
            case 't': decoded.Append('\t'); break;
            case 'u':
            {
                int unit;
                if (i + 6 > text.Length || !int.TryParse(text.Substring(i + 2, 4), NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture, out unit))
                {
                    expected = "an escape (\\\" \\\\ \\/ \\b \\f \\n \\r \\t or \\u and four hex digits)";
                    position = i;
                    return false;
                }
                decoded.Append((char)unit);
                length = 6;
                break;
            }
            default:
                expected = "an escape (\\\" \\\\ \\/ \\b \\f \\n \\r \\t or \\u and four hex digits)";
                position = i;
                return false;
            }
            i += length;
            run = i;
        }
        result = decoded == null ? text.Substring(start + 1, i - start - 1) : decoded.Append(text, run, i - run).ToString();
        position = i;
        return true;
    }

    // The number from position up to the next ",", "]" or "}" (invariant, white space around it
    // allowed); NaN when it does not read. Position is left on its last character.
    private static double ReadNumber(string text, ref int position)
    {
        int start = position;
        int end = start + 1;
        while (end < text.Length && text[end] != ',' && text[end] != ']' && text[end] != '}')
            ++end;
        position = end - 1;
        double number;
        if (!double.TryParse(text.Substring(start, end - start), NumberStyles.Float, CultureInfo.InvariantCulture, out number))
            return double.NaN;
        return number;
    }
}
