// The REST kit's log (nested tables and lists printed as an indented tree) and random letters.
using System;
using System.Collections;
using System.Text;
using VezerEngine;

public static class RestDebugUtil
{
    private const string Indent = "  ";
    private static System.Random random;

    // n letters 'A' to 'Z'.
    public static string RandomString(int length)
    {
        if (random == null)
            random = new System.Random();
        var text = new StringBuilder(length);
        for (int i = 0; i < length; ++i)
            text.Append((char)(int)Math.Floor(26 * random.NextDouble() + 65));
        return text.ToString();
    }

    public static void LogObject(object value)
    {
        if (value == null)
            return;
        var text = new StringBuilder();
        Append(text, value, "");
        Debug.Log(text.ToString().TrimEnd('\n'));
    }

    private static void Append(StringBuilder text, object value, string indent)
    {
        if (value is IList)
        {
            text.Append(indent).Append("[\n");
            foreach (object element in (IList)value)
                Append(text, element, indent + Indent);
        }
        else if (value is IDictionary)
        {
            var dictionary = (IDictionary)value;
            text.Append(indent).Append("{\n");
            foreach (object key in dictionary.Keys)
            {
                object member = dictionary[key];
                if (member is IList)
                    text.Append(indent).Append("(list)\n");
                text.Append(indent).Append(key).Append(":\n");
                Append(text, member, indent);
            }
        }
        else
            text.Append(indent).Append(value).Append('\n');
    }
}
