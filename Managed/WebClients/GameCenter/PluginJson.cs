// The plug-in layer's JSON reader and writer over hash tables, array lists, strings, doubles,
// booleans and null. Lenient where the grammar allows it (commas between members and elements are
// optional, a keyword needs no delimiter, text after the first value is ignored), strict where the
// text is broken: an unterminated string, an unclosed object or array, a member without a name or
// a value, a bad number or escape, or nesting deeper than MaxDepth fails the whole decode, which
// then answers null and records where it stopped.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

public static class PluginJson
{
    // Objects and arrays nested deeper than this fail the decode.
    public static int MaxDepth = 128;

    private static int lastErrorIndex = -1;
    private static string lastDecode = "";

    public static object JsonDecode(string json)
    {
        lastDecode = json;
        if (json == null)
            return null;
        char[] text = json.ToCharArray();
        int index = 0;
        bool success = true;
        object value = ParseValue(text, ref index, ref success, 0);
        lastErrorIndex = success ? -1 : index;
        return success ? value : null;
    }

    public static string JsonEncode(object value)
    {
        var builder = new StringBuilder(2000);
        return WriteValue(value, builder, 0) ? builder.ToString() : null;
    }

    public static bool LastDecodeSuccessful()
    {
        return lastErrorIndex == -1;
    }

    public static int GetLastErrorIndex()
    {
        return lastErrorIndex;
    }

    public static string GetLastErrorSnippet()
    {
        if (lastErrorIndex == -1 || lastDecode == null)
            return "";
        int start = Math.Max(lastErrorIndex - 5, 0);
        int end = Math.Min(lastErrorIndex + 15, lastDecode.Length - 1);
        return end < start ? "" : lastDecode.Substring(start, end - start + 1);
    }

    private static object ParseValue(char[] json, ref int index, ref bool success, int depth)
    {
        int token = RestJsonScanner.LookAhead(json, index);
        object keyword;
        if (RestJsonScanner.ReadKeyword(json, ref index, token, out keyword))
            return keyword;
        switch (token)
        {
            case RestJsonScanner.TokenString:
            {
                string text = RestJsonScanner.ReadString(json, ref index, RestJsonScanner.BadEscape.FailString);
                if (text == null)
                    success = false;
                return text;
            }
            case RestJsonScanner.TokenNumber:
            {
                double number;
                string run = RestJsonScanner.NumberRun(json, ref index);
                if (!double.TryParse(run, NumberStyles.Float, CultureInfo.InvariantCulture, out number))
                {
                    success = false;
                    return null;
                }
                return number;
            }
            case RestJsonScanner.TokenObjectOpen:
                return ParseObject(json, ref index, ref success, depth + 1);
            case RestJsonScanner.TokenArrayOpen:
                return ParseArray(json, ref index, ref success, depth + 1);
            default:
                success = false;
                return null;
        }
    }

    private static Hashtable ParseObject(char[] json, ref int index, ref bool success, int depth)
    {
        if (depth > MaxDepth)
        {
            success = false;
            return null;
        }
        RestJsonScanner.NextToken(json, ref index);
        var table = new Hashtable();
        while (true)
        {
            switch (RestJsonScanner.LookAhead(json, index))
            {
                case RestJsonScanner.TokenComma:
                    RestJsonScanner.NextToken(json, ref index);
                    continue;
                case RestJsonScanner.TokenObjectClose:
                    RestJsonScanner.NextToken(json, ref index);
                    return table;
                case RestJsonScanner.TokenString:
                    break;
                default:
                    success = false;
                    return null;
            }
            string name = RestJsonScanner.ReadString(json, ref index, RestJsonScanner.BadEscape.FailString);
            if (name == null || RestJsonScanner.NextToken(json, ref index) != RestJsonScanner.TokenColon)
            {
                success = false;
                return null;
            }
            object value = ParseValue(json, ref index, ref success, depth);
            if (!success)
                return null;
            table[name] = value;
        }
    }

    private static ArrayList ParseArray(char[] json, ref int index, ref bool success, int depth)
    {
        if (depth > MaxDepth)
        {
            success = false;
            return null;
        }
        RestJsonScanner.NextToken(json, ref index);
        var list = new ArrayList();
        while (true)
        {
            switch (RestJsonScanner.LookAhead(json, index))
            {
                case RestJsonScanner.TokenComma:
                    RestJsonScanner.NextToken(json, ref index);
                    continue;
                case RestJsonScanner.TokenArrayClose:
                    RestJsonScanner.NextToken(json, ref index);
                    return list;
            }
            object value = ParseValue(json, ref index, ref success, depth);
            if (!success)
                return null;
            list.Add(value);
        }
    }

    private static bool WriteValue(object value, StringBuilder builder, int depth)
    {
        if (depth > MaxDepth)
            return false;
        if (value == null)
            builder.Append("null");
        else if (value is Array)
            return WriteList((IEnumerable)value, builder, depth);
        else if (value is string)
            RestJsonScanner.WriteString(builder, (string)value);
        else if (value is char)
            RestJsonScanner.WriteString(builder, value.ToString());
        else if (value is decimal)
            RestJsonScanner.WriteString(builder, ((decimal)value).ToString(CultureInfo.InvariantCulture));
        else if (value is Hashtable)
            return WriteObject((Hashtable)value, builder, depth);
        else if (value is Dictionary<string, string>)
        {
            var strings = (Dictionary<string, string>)value;
            builder.Append('{');
            bool first = true;
            foreach (var entry in strings)
            {
                if (!first)
                    builder.Append(RestJsonScanner.ElementSeparator);
                first = false;
                RestJsonScanner.WriteString(builder, entry.Key);
                builder.Append(':');
                RestJsonScanner.WriteString(builder, entry.Value ?? "");
            }
            builder.Append('}');
        }
        else if (value is ArrayList)
            return WriteList((ArrayList)value, builder, depth);
        else if (value is bool)
            builder.Append((bool)value ? "true" : "false");
        else if (value.GetType().IsPrimitive)
            builder.Append(Convert.ToDouble(value, CultureInfo.InvariantCulture).ToString("R", CultureInfo.InvariantCulture));
        else
            return false;
        return true;
    }

    private static bool WriteObject(Hashtable table, StringBuilder builder, int depth)
    {
        builder.Append('{');
        bool first = true;
        foreach (DictionaryEntry entry in table)
        {
            if (!first)
                builder.Append(RestJsonScanner.ElementSeparator);
            first = false;
            RestJsonScanner.WriteString(builder, Convert.ToString(entry.Key, CultureInfo.InvariantCulture));
            builder.Append(':');
            if (!WriteValue(entry.Value, builder, depth + 1))
                return false;
        }
        builder.Append('}');
        return true;
    }

    private static bool WriteList(IEnumerable list, StringBuilder builder, int depth)
    {
        builder.Append('[');
        bool first = true;
        foreach (object element in list)
        {
            if (!first)
                builder.Append(RestJsonScanner.ElementSeparator);
            first = false;
            if (!WriteValue(element, builder, depth + 1))
                return false;
        }
        builder.Append(']');
        return true;
    }
}
