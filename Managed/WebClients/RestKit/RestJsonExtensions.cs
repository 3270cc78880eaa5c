// One-line JSON entry points on texts, lists and dictionaries.
using System.Collections;
using System.Collections.Generic;

public static class RestJsonExtensions
{
    public static string ToJson(this IList list)
    {
        return RestJson.JsonEncode(list);
    }

    public static string ToJson(this IDictionary dictionary)
    {
        return RestJson.JsonEncode(dictionary);
    }

    public static string ToJson(this object value)
    {
        return RestJson.JsonEncode(value);
    }

    public static List<object> ListFromJson(this string json)
    {
        return RestJson.JsonDecode(json, true) as List<object>;
    }

    public static Dictionary<string, object> DictionaryFromJson(this string json)
    {
        return RestJson.JsonDecode(json, true) as Dictionary<string, object>;
    }

    public static ArrayList ArrayListFromJson(this string json)
    {
        return RestJson.JsonDecode(json) as ArrayList;
    }

    public static Hashtable HashtableFromJson(this string json)
    {
        return RestJson.JsonDecode(json) as Hashtable;
    }

    public static object ObjectFromJson(this string json)
    {
        return RestJson.JsonDecode(json);
    }
}
