using System.Collections;
using System.Collections.Generic;
using System.Text;
using VezerEngine;

// A JSON array: values in order; null elements are kept.
public class JsonList : IEnumerable<JSONValue>
{
    // The key under which Parse reads a list as the one member of a map.
    internal const string ParseKey = "list";

    public List<JSONValue> values = new List<JSONValue>();

    public JsonList()
    {
    }

    // A deep copy of every element.
    public JsonList(JsonList other)
    {
        if (other != null)
            CopyValues(other, 1, new JsonDepthGuard("copy"));
    }

    internal static JsonList Copy(JsonList other, int depth, JsonDepthGuard guard)
    {
        var list = new JsonList();
        list.CopyValues(other, depth, guard);
        return list;
    }

    private void CopyValues(JsonList other, int depth, JsonDepthGuard guard)
    {
        foreach (JSONValue value in other.values)
            values.Add(JSONValue.Copy(value, depth, guard));
    }

    public void Add(JSONValue value)
    {
        values.Add(value);
    }

    public JSONValue this[int index]
    {
        get { return values[index]; }
        set { values[index] = value; }
    }

    public int Count
    {
        get { return values.Count; }
    }

    public void Remove(int index)
    {
        if (index < 0 || index >= values.Count)
        {
            Debug.LogError("JsonList.Remove: index " + index + " is outside the list of " + values.Count);
            return;
        }
        values.RemoveAt(index);
    }

    public void Clear()
    {
        values.Clear();
    }

    // A deep copy of the left list followed by the right list's own elements.
    public static JsonList Concat(JsonList left, JsonList right)
    {
        var result = new JsonList(left);
        if (right != null)
            result.values.AddRange(right.values);
        return result;
    }

    public static JsonList operator +(JsonList left, JsonList right)
    {
        return Concat(left, right);
    }

    public IEnumerator<JSONValue> GetEnumerator()
    {
        return values.GetEnumerator();
    }

    IEnumerator IEnumerable.GetEnumerator()
    {
        return GetEnumerator();
    }

    // The list a text describes, read as the value of a one-member map; null when the text does
    // not parse or is not a list (a null or empty text gives null without a log).
    public static JsonList Parse(string text)
    {
        if (string.IsNullOrEmpty(text))
            return null;
        if (text.Length > JsonLimits.MaxTextLength)
        {
            Debug.LogError("JSON parse error: a text of " + text.Length + " characters is over the limit of " + JsonLimits.MaxTextLength);
            return null;
        }
        JsonMap wrapper = JsonMap.Parse("{\"" + ParseKey + "\":" + text + "}");
        if (wrapper == null)
            return null;
        JSONValue value = wrapper.GetValue(ParseKey);
        return value != null ? value.list : null;
    }

    public override string ToString()
    {
        var output = new StringBuilder();
        Write(output, 1, new JsonDepthGuard("write"));
        return output.ToString();
    }

    internal void Write(StringBuilder output, int depth, JsonDepthGuard guard)
    {
        output.Append('[');
        for (int i = 0; i < values.Count; ++i)
        {
            if (i > 0)
                output.Append(',');
            JSONValue.Write(values[i], output, depth, guard);
        }
        output.Append(']');
    }
}
