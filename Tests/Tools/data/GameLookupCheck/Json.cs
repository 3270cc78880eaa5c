using System.Collections.Generic;

// The game's own JSON reader (JsonMap, from the game's assembly) for the description and the art's
// tables, its values turned into dictionaries, lists and texts for the walk over them.
public static class Json
{
    public static object Parse(string text)
    {
        JsonMap map = JsonMap.Parse(text);
        return map != null ? Plain(new JSONValue(map)) : null;
    }

    private static object Plain(JSONValue value)
    {
        switch (value.kind)
        {
            case JsonValueKind.Map:
            {
                var d = new Dictionary<string, object>();
                foreach (KeyValuePair<string, JSONValue> member in value.map)
                    d[member.Key] = Plain(member.Value);
                return d;
            }
            case JsonValueKind.List:
            {
                var l = new List<object>();
                foreach (JSONValue item in value.list)
                    l.Add(Plain(item));
                return l;
            }
            case JsonValueKind.String: return value.text;
            case JsonValueKind.Number: return value.number;
            case JsonValueKind.Boolean: return value.boolean;
            default: return null;
        }
    }
}
