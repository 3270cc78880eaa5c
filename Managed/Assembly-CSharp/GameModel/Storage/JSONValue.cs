using System;
using System.Globalization;
using System.Text;
using VezerEngine;

// One JSON value: a text, a number, a map, a list, a boolean or null. Only the field of its kind
// is meaningful. Texts are held decoded; the writer encodes them again.
public class JSONValue
{
    public string text;
    public JsonMap map;
    public JsonList list;
    // The enclosing container while the parser builds it; values in a finished tree have none.
    public JSONValue parent;
    public JsonValueKind kind;
    public double number;
    public bool boolean;

    public JSONValue(JsonValueKind kind)
    {
        this.kind = kind;
    }

    public JSONValue(string text)
    {
        kind = JsonValueKind.String;
        this.text = text;
    }

    public JSONValue(double number)
    {
        kind = JsonValueKind.Number;
        this.number = number;
    }

    public JSONValue(JsonMap map)
    {
        if (map == null)
        {
            kind = JsonValueKind.Null;
            return;
        }
        kind = JsonValueKind.Map;
        this.map = map;
    }

    public JSONValue(JsonList list)
    {
        kind = JsonValueKind.List;
        this.list = list;
    }

    public JSONValue(bool boolean)
    {
        kind = JsonValueKind.Boolean;
        this.boolean = boolean;
    }

    // A deep copy: maps and lists are copied, down to the library's depth limit.
    public JSONValue(JSONValue other)
    {
        var copy = new JsonDepthGuard("copy");
        CopyFrom(other, 0, copy);
    }

    private JSONValue()
    {
    }

    internal static JSONValue Copy(JSONValue other, int depth, JsonDepthGuard guard)
    {
        if (other == null)
            return null;
        var value = new JSONValue();
        value.CopyFrom(other, depth, guard);
        return value;
    }

    private void CopyFrom(JSONValue other, int depth, JsonDepthGuard guard)
    {
        kind = other.kind;
        switch (kind)
        {
        case JsonValueKind.String:
            text = other.text;
            break;
        case JsonValueKind.Number:
            number = other.number;
            break;
        case JsonValueKind.Boolean:
            boolean = other.boolean;
            break;
        case JsonValueKind.Map:
            if (other.map != null)
            {
                if (guard.TooDeep(depth + 1))
                    kind = JsonValueKind.Null;
                else
                    map = JsonMap.Copy(other.map, depth + 1, guard);
            }
            break;
        case JsonValueKind.List:
            if (other.list != null)
            {
                if (guard.TooDeep(depth + 1))
                    kind = JsonValueKind.Null;
                else
                    list = JsonList.Copy(other.list, depth + 1, guard);
            }
            break;
        }
    }

    public static implicit operator JSONValue(string text) { return new JSONValue(text); }
    public static implicit operator JSONValue(double number) { return new JSONValue(number); }
    public static implicit operator JSONValue(JsonMap map) { return new JSONValue(map); }
    public static implicit operator JSONValue(JsonList list) { return new JSONValue(list); }
    public static implicit operator JSONValue(bool boolean) { return new JSONValue(boolean); }

    public override string ToString()
    {
        var output = new StringBuilder();
        Write(this, output, 0, new JsonDepthGuard("write"));
        return output.ToString();
    }

    // Compact JSON of the value; a null value, a value of no known kind, a non-finite number and a
    // container nested beyond the depth limit write null.
    internal static void Write(JSONValue value, StringBuilder output, int depth, JsonDepthGuard guard)
    {
        if (value == null)
        {
            output.Append("null");
            return;
        }
        switch (value.kind)
        {
        case JsonValueKind.String:
            if (value.text == null)
                output.Append("null");
            else
                WriteString(value.text, output);
            break;
        case JsonValueKind.Number:
            WriteNumber(value.number, output);
            break;
        case JsonValueKind.Map:
            if (value.map == null || guard.TooDeep(depth + 1))
                output.Append("null");
            else
                value.map.Write(output, depth + 1, guard);
            break;
        case JsonValueKind.List:
            if (value.list == null || guard.TooDeep(depth + 1))
                output.Append("null");
            else
                value.list.Write(output, depth + 1, guard);
            break;
        case JsonValueKind.Boolean:
            output.Append(value.boolean ? "true" : "false");
            break;
        default:
            output.Append("null");
            break;
        }
    }

    // A quoted JSON string: the quotation mark, the backslash and the control characters escaped.
    public static void WriteString(string text, StringBuilder output)
    {
        output.Append('"');
        foreach (char c in text)
        {
            switch (c)
            {
            case '"': output.Append("\\\""); break;
            case '\\': output.Append("\\\\"); break;
            case '\b': output.Append("\\b"); break;
            case '\f': output.Append("\\f"); break;
            case '\n': output.Append("\\n"); break;
            case '\r': output.Append("\\r"); break;
            case '\t': output.Append("\\t"); break;
            default:
                if (c < ' ')
                    output.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                else
                    output.Append(c);
                break;
            }
        }
        output.Append('"');
    }

    // The shortest invariant text that reads back to the same double; null when not finite.
    public static void WriteNumber(double number, StringBuilder output)
    {
        if (double.IsNaN(number) || double.IsInfinity(number))
            output.Append("null");
        else
            output.Append(number.ToString("R", CultureInfo.InvariantCulture));
    }
}
