// The game client's JSON reader and writer, with a mapping of decoded values onto typed objects
// (public fields by name, lists by their element type). Numbers without a point or exponent are
// whole numbers, read exactly (an int when it fits, else a long); others are floats. Malformed
// text, a bad escape or nesting deeper than MaxDepth clears the success flag and gives null.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using System.Text;

public static class JsonMapper
{
    public static int MaxDepth = 128;

    public static object JsonDecode(string json)
    {
        bool success = true;
        return JsonDecode(json, ref success);
    }

    public static object JsonDecode(string json, ref bool success)
    {
        success = true;
        if (json == null)
            return null;
        char[] text = json.ToCharArray();
        int index = 0;
        object value = ParseValue(text, ref index, ref success, 0);
        return success ? value : null;
    }

    public static object JsonDecode(byte[] json)
    {
        return JsonDecode(Encoding.ASCII.GetString(json));
    }

    public static T Decode<T>(byte[] json) where T : class
    {
        return Decode<T>(Encoding.ASCII.GetString(json));
    }

    public static T Decode<T>(string json) where T : class
    {
        return ConvertTo(typeof(T), JsonDecode(json)) as T;
    }

    public static void Populate(object target, string json)
    {
        ConvertTo(target.GetType(), JsonDecode(json), target);
    }

    public static object ConvertTo(Type type, object value)
    {
        return ConvertTo(type, value, null);
    }

    public static object ConvertTo(Type type, object value, object target)
    {
        if (value == null)
            return null;
        if (type.IsInstanceOfType(value))
            return value;
        if (value is Hashtable)
        {
            var table = (Hashtable)value;
            object result = target ?? Activator.CreateInstance(type);
            foreach (FieldInfo field in type.GetFields(BindingFlags.Instance | BindingFlags.Public))
                if (table.ContainsKey(field.Name))
                    field.SetValue(result, ConvertTo(field.FieldType, table[field.Name]));
            return result;
        }
        if (value is IList)
        {
            Type element = typeof(object);
            if (type.IsGenericType)
            {
                Type[] arguments = type.GetGenericArguments();
                if (arguments.Length != 1)
                    return null;
                element = arguments[0];
            }
            object result = target ?? Activator.CreateInstance(type);
            var list = result as IList;
            if (list == null)
                return null;
            foreach (object item in (IList)value)
                list.Add(ConvertTo(element, item));
            return result;
        }
        // A number for a field of another number type, when it fits.
        if (value is IConvertible && type.IsPrimitive && !(value is bool) && type != typeof(bool))
        {
            try
            {
                return Convert.ChangeType(value, type, CultureInfo.InvariantCulture);
            }
            catch (OverflowException)
            {
            }
        }
        return target;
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
                return ParseNumber(RestJsonScanner.NumberRun(json, ref index), ref success);
            case RestJsonScanner.TokenObjectOpen:
            {
                if (depth >= MaxDepth)
                    break;
                RestJsonScanner.NextToken(json, ref index);
                var table = new Hashtable();
                while (success)
                {
                    int next = RestJsonScanner.LookAhead(json, index);
                    if (next == RestJsonScanner.TokenComma)
                    {
                        RestJsonScanner.NextToken(json, ref index);
                        continue;
                    }
                    if (next == RestJsonScanner.TokenObjectClose)
                    {
                        RestJsonScanner.NextToken(json, ref index);
                        return table;
                    }
                    if (next != RestJsonScanner.TokenString)
                        break;
                    string name = RestJsonScanner.ReadString(json, ref index, RestJsonScanner.BadEscape.FailString);
                    if (name == null || RestJsonScanner.NextToken(json, ref index) != RestJsonScanner.TokenColon)
                        break;
                    object member = ParseValue(json, ref index, ref success, depth + 1);
                    table[name] = member;
                }
                break;
            }
            case RestJsonScanner.TokenArrayOpen:
            {
                if (depth >= MaxDepth)
                    break;
                RestJsonScanner.NextToken(json, ref index);
                var list = new ArrayList();
                while (success)
                {
                    int next = RestJsonScanner.LookAhead(json, index);
                    if (next == RestJsonScanner.TokenComma)
                    {
                        RestJsonScanner.NextToken(json, ref index);
                        continue;
                    }
                    if (next == RestJsonScanner.TokenArrayClose)
                    {
                        RestJsonScanner.NextToken(json, ref index);
                        return list;
                    }
                    list.Add(ParseValue(json, ref index, ref success, depth + 1));
                }
                break;
            }
        }
        success = false;
        return null;
    }

    private static object ParseNumber(string run, ref bool success)
    {
        if (run.IndexOfAny(new[] { '.', 'e', 'E' }) < 0)
        {
            long whole;
            if (long.TryParse(run, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out whole))
                return whole >= int.MinValue && whole <= int.MaxValue ? (object)(int)whole : whole;
        }
        float number;
        if (!float.TryParse(run, NumberStyles.Float, CultureInfo.InvariantCulture, out number))
        {
            success = false;
            return null;
        }
        return number;
    }

    public static string JsonEncode(object value)
    {
        var builder = new StringBuilder();
        return WriteValue(value, builder, 0) ? builder.ToString() : null;
    }

    private static bool WriteValue(object value, StringBuilder builder, int depth)
    {
        if (depth > MaxDepth)
            return false;
        if (value is string)
            RestJsonScanner.WriteString(builder, (string)value);
        else if (value is Hashtable)
            return WriteTable((Hashtable)value, builder, depth);
        else if (value is IList)
        {
            builder.Append('[');
            bool first = true;
            foreach (object element in (IList)value)
            {
                if (!first)
                    builder.Append(RestJsonScanner.ElementSeparator);
                first = false;
                if (!WriteValue(element, builder, depth + 1))
                    return false;
            }
            builder.Append(']');
        }
        else if (value is float)
            builder.Append(((double)(float)value).ToString("R", CultureInfo.InvariantCulture));
        else if (value is int || value is long)
            builder.Append(Convert.ToInt64(value).ToString(CultureInfo.InvariantCulture));
        else if (value is bool)
            builder.Append((bool)value ? "true" : "false");
        else if (value == null)
            builder.Append("null");
        else if (value is DateTime)
            RestJsonScanner.WriteString(builder, ((DateTime)value).ToString("o", CultureInfo.InvariantCulture));
        else
        {
            var table = new Hashtable();
            Type type = value.GetType();
            foreach (FieldInfo field in type.GetFields(BindingFlags.Instance | BindingFlags.Public))
                if (!field.IsNotSerialized)
                    table[field.Name] = field.GetValue(value);
            foreach (PropertyInfo property in type.GetProperties(BindingFlags.Instance | BindingFlags.Public))
                if (property.CanRead && property.GetIndexParameters().Length == 0)
                    table[property.Name] = property.GetValue(value, null);
            return WriteTable(table, builder, depth);
        }
        return true;
    }

    private static bool WriteTable(Hashtable table, StringBuilder builder, int depth)
    {
        builder.Append('{');
        bool first = true;
        foreach (DictionaryEntry entry in table)
        {
            if (!first)
                builder.Append(RestJsonScanner.ElementSeparator);
            first = false;
            RestJsonScanner.WriteString(builder, entry.Key.ToString());
            builder.Append(':');
            if (!WriteValue(entry.Value, builder, depth + 1))
                return false;
        }
        builder.Append('}');
        return true;
    }
}
