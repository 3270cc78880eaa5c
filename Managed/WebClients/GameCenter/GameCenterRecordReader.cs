// How the Game Center records read the values of a decoded JSON object: texts or null, booleans
// that must be JSON booleans, whole numbers taken from the double exactly (a fraction or a value
// past the type's range is a format error), dates as seconds since 1970-01-01 UTC.
using System;
using System.Collections;
using System.Globalization;

public static class GameCenterRecordReader
{
    private static readonly DateTime Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);

    public static string Text(Hashtable table, string key)
    {
        return table[key] as string;
    }

    public static bool Boolean(Hashtable table, string key)
    {
        object value = table[key];
        if (!(value is bool))
            throw new InvalidCastException("the Game Center member \"" + key + "\" is not a boolean");
        return (bool)value;
    }

    public static long Long(Hashtable table, string key)
    {
        double number = Number(table, key);
        // 2^63 is the first double past the range.
        if (Math.Floor(number) != number || number < -9223372036854775808.0 || number >= 9223372036854775808.0)
            throw new FormatException("the Game Center member \"" + key + "\" is no whole number in range: " + number.ToString("R", CultureInfo.InvariantCulture));
        return (long)number;
    }

    public static int Int(Hashtable table, string key)
    {
        long number = Long(table, key);
        if (number < int.MinValue || number > int.MaxValue)
            throw new FormatException("the Game Center member \"" + key + "\" is out of range: " + number);
        return (int)number;
    }

    public static float Float(Hashtable table, string key)
    {
        return (float)Number(table, key);
    }

    public static DateTime Date(Hashtable table, string key)
    {
        return Epoch.AddTicks((long)Math.Round(Number(table, key) * TimeSpan.TicksPerSecond));
    }

    private static double Number(Hashtable table, string key)
    {
        object value = table[key];
        if (value is double)
            return (double)value;
        if (value is string)
            return double.Parse((string)value, NumberStyles.Float, CultureInfo.InvariantCulture);
        throw new FormatException("the Game Center member \"" + key + "\" is not a number");
    }

    // The elements of a JSON array text, each a JSON object; an error for any other text.
    public static ArrayList Objects(string json)
    {
        ArrayList list = PluginJsonExtensions.ArrayListFromJson(json);
        if (list == null)
            throw new FormatException("the Game Center message is not a JSON array: " + json);
        foreach (object element in list)
            if (!(element is Hashtable))
                throw new FormatException("an element of the Game Center message is not a JSON object: " + json);
        return list;
    }
}
