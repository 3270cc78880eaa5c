// The REST kit's JSON entry points: decode with RestJsonReader, encode with RestJsonWriter; a text
// that does not decode is logged.
public static class RestJson
{
    public static object JsonDecode(string json)
    {
        return JsonDecode(json, false);
    }

    public static object JsonDecode(string json, bool useGenericContainers)
    {
        object value = RestJsonReader.Decode(json, useGenericContainers);
        if (value == null)
            RestDebugUtil.LogObject("RestJson: could not decode the JSON text: " + json);
        return value;
    }

    public static string JsonEncode(object value)
    {
        string text = RestJsonWriter.Serialize(value);
        if (text == null)
            RestDebugUtil.LogObject("RestJson: could not encode " + value);
        return text;
    }
}
