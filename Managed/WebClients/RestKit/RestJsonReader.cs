// The REST kit's JSON reader, one object per decode. Lenient as the plug-in layer's reader (commas
// optional, characters after the first value ignored), but a member whose value cannot start is
// stored as null and reading goes on; a nested object, array or string that fails becomes null;
// an array that meets a token that cannot start a value, or nesting deeper than MaxDepth, ends the
// whole decode with null. Objects are hash tables and arrays array lists, or with generic
// containers Dictionary<string, object> and List<object>.
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

public class RestJsonReader
{
    // Objects and arrays nested deeper than this end the decode with null.
    public static int MaxDepth = 128;

    private readonly char[] json;
    private readonly bool useGenericContainers;
    private int index;
    private bool aborted;

    private RestJsonReader(string text, bool generic)
    {
        json = text.ToCharArray();
        useGenericContainers = generic;
    }

    public static object Decode(string json)
    {
        return Decode(json, true);
    }

    public static object Decode(string json, bool useGenericContainers)
    {
        if (json == null)
            return null;
        var reader = new RestJsonReader(json, useGenericContainers);
        object value = reader.ParseValue(0);
        return reader.aborted ? null : value;
    }

    // Null for a value that cannot start, consuming nothing.
    private object ParseValue(int depth)
    {
        int token = RestJsonScanner.LookAhead(json, index);
        object keyword;
        if (RestJsonScanner.ReadKeyword(json, ref index, token, out keyword))
            return keyword;
        switch (token)
        {
            case RestJsonScanner.TokenString:
                return RestJsonScanner.ReadString(json, ref index, RestJsonScanner.BadEscape.KeepAsText);
            case RestJsonScanner.TokenNumber:
            {
                double number;
                string run = RestJsonScanner.NumberRun(json, ref index);
                if (double.TryParse(run, NumberStyles.Float, CultureInfo.InvariantCulture, out number))
                    return number;
                return null;
            }
            case RestJsonScanner.TokenObjectOpen:
                return ParseObject(depth + 1);
            case RestJsonScanner.TokenArrayOpen:
                return ParseArray(depth + 1);
            default:
                return null;
        }
    }

    private object ParseObject(int depth)
    {
        RestJsonScanner.NextToken(json, ref index);
        if (depth > MaxDepth)
        {
            aborted = true;
            return null;
        }
        IDictionary table = useGenericContainers ? (IDictionary)new Dictionary<string, object>() : new Hashtable();
        while (!aborted)
        {
            int token = RestJsonScanner.LookAhead(json, index);
            if (token == RestJsonScanner.TokenNone)
                return null;
            if (token == RestJsonScanner.TokenComma)
            {
                RestJsonScanner.NextToken(json, ref index);
                continue;
            }
            if (token == RestJsonScanner.TokenObjectClose)
            {
                RestJsonScanner.NextToken(json, ref index);
                return table;
            }
            string name = RestJsonScanner.ReadString(json, ref index, RestJsonScanner.BadEscape.KeepAsText);
            if (name == null)
                return null;
            if (RestJsonScanner.NextToken(json, ref index) != RestJsonScanner.TokenColon)
                return null;
            table[name] = ParseValue(depth);
        }
        return null;
    }

    private object ParseArray(int depth)
    {
        RestJsonScanner.NextToken(json, ref index);
        if (depth > MaxDepth)
        {
            aborted = true;
            return null;
        }
        IList list = useGenericContainers ? (IList)new List<object>() : new ArrayList();
        while (!aborted)
        {
            int token = RestJsonScanner.LookAhead(json, index);
            switch (token)
            {
                case RestJsonScanner.TokenNone:
                    return null;
                case RestJsonScanner.TokenComma:
                    RestJsonScanner.NextToken(json, ref index);
                    continue;
                case RestJsonScanner.TokenArrayClose:
                    RestJsonScanner.NextToken(json, ref index);
                    return list;
                case RestJsonScanner.TokenObjectClose:
                case RestJsonScanner.TokenColon:
                    aborted = true;
                    return null;
            }
            list.Add(ParseValue(depth));
        }
        return null;
    }
}
