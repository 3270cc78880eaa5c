// The REST kit's JSON writer, one object per encode. Lists and dictionaries of any kind, strings,
// booleans, numbers and date-times (seconds since 1970 as a string); any other object is written
// from its public instance fields and properties, so that nothing private (a signer's secrets)
// leaves the object. A value that cannot be written is logged and the text so far is kept.
using System;
using System.Collections;
using System.Globalization;
using System.Reflection;
using System.Text;

public class RestJsonWriter
{
    // Values nested deeper than this (a cycle of references) are not written.
    public static int MaxDepth = 64;

    private static readonly DateTime Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);
    private readonly StringBuilder builder = new StringBuilder();

    public static string Serialize(object value)
    {
        var writer = new RestJsonWriter();
        writer.WriteValue(value, 0);
        return writer.builder.ToString();
    }

    private void WriteValue(object value, int depth)
    {
        try
        {
            if (depth > MaxDepth)
                throw new InvalidOperationException("the value is nested deeper than " + MaxDepth + " levels");
            if (value == null)
                builder.Append("null");
            else if (value is string)
                RestJsonScanner.WriteString(builder, (string)value);
            else if (value is IList)
                WriteList((IList)value, depth);
            else if (value is IDictionary)
                WriteDictionary((IDictionary)value, depth);
            else if (value is bool)
                builder.Append((bool)value ? "true" : "false");
            else if (value.GetType().IsPrimitive)
                builder.Append(Convert.ToString(value, CultureInfo.InvariantCulture));
            else if (value is DateTime)
                RestJsonScanner.WriteString(builder, (new TimeSpan(((DateTime)value).Ticks - Epoch.Ticks)).TotalSeconds.ToString(CultureInfo.InvariantCulture));
            else
                WriteMembers(value, depth);
        }
        catch (Exception e)
        {
            RestDebugUtil.LogObject(string.Format(CultureInfo.InvariantCulture, "RestJsonWriter: could not write {0}: {1}", value, e.Message));
        }
    }

    private void WriteList(IList list, int depth)
    {
        builder.Append('[');
        for (int i = 0; i < list.Count; ++i)
        {
            if (i > 0)
                builder.Append(RestJsonScanner.ElementSeparator);
            WriteValue(list[i], depth + 1);
        }
        builder.Append(']');
    }

    private void WriteDictionary(IDictionary dictionary, int depth)
    {
        builder.Append('{');
        bool first = true;
        foreach (object key in dictionary.Keys)
        {
            if (!first)
                builder.Append(RestJsonScanner.ElementSeparator);
            first = false;
            RestJsonScanner.WriteString(builder, Convert.ToString(key, CultureInfo.InvariantCulture));
            builder.Append(':');
            WriteValue(dictionary[key], depth + 1);
        }
        builder.Append('}');
    }

    private void WriteMembers(object value, int depth)
    {
        Type type = value.GetType();
        builder.Append('{');
        bool first = true;
        foreach (FieldInfo field in type.GetFields(BindingFlags.Instance | BindingFlags.Public))
        {
            WriteMember(field.Name, field.GetValue(value), ref first, depth);
        }
        foreach (PropertyInfo property in type.GetProperties(BindingFlags.Instance | BindingFlags.Public))
        {
            if (!property.CanRead || property.GetIndexParameters().Length > 0)
                continue;
            WriteMember(property.Name, property.GetValue(value, null), ref first, depth);
        }
        builder.Append('}');
    }

    private void WriteMember(string name, object member, ref bool first, int depth)
    {
        if (!first)
            builder.Append(RestJsonScanner.ElementSeparator);
        first = false;
        RestJsonScanner.WriteString(builder, name);
        builder.Append(':');
        WriteValue(member, depth + 1);
    }
}
