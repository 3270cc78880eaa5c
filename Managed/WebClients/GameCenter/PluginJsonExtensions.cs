// One-line entry points of the plug-in layer's JSON codec.
using System.Collections;
using System.Collections.Generic;

public static class PluginJsonExtensions
{
    public static ArrayList ArrayListFromJson(this string json)
    {
        return PluginJson.JsonDecode(json) as ArrayList;
    }

    public static Hashtable HashtableFromJson(this string json)
    {
        return PluginJson.JsonDecode(json) as Hashtable;
    }

    public static string ToJson(this IList list)
    {
        return PluginJson.JsonEncode(list);
    }

    public static string ToJson(this IDictionary dictionary)
    {
        return PluginJson.JsonEncode(dictionary);
    }
}
