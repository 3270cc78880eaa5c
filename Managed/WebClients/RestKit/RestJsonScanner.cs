// The lexical rules the JSON readers of the plug-in layer, the REST kit and the game's client share:
// token kinds, white space, keywords, the characters of a number, string escapes; and the one way
// the writers quote a string.
using System.Globalization;
using System.Text;

public static class RestJsonScanner
{
    public const int TokenNone = 0;
    public const int TokenObjectOpen = 1;
    public const int TokenObjectClose = 2;
    public const int TokenArrayOpen = 3;
    public const int TokenArrayClose = 4;
    public const int TokenColon = 5;
    public const int TokenComma = 6;
    public const int TokenString = 7;
    public const int TokenNumber = 8;
    public const int TokenTrue = 9;
    public const int TokenFalse = 10;
    public const int TokenNull = 11;

    // The separator the writers put between members and elements.
    public const string ElementSeparator = ", ";

    // How a \u escape whose four characters are no hexadecimal number is read.
    public enum BadEscape
    {
        FailString,   // the string fails
        KeepAsText,   // the four characters are kept as they are
    }

    public static bool IsWhite(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    public static void SkipWhite(char[] json, ref int index)
    {
        while (index < json.Length && IsWhite(json[index]))
            ++index;
    }

    public static int LookAhead(char[] json, int index)
    {
        return NextToken(json, ref index);
    }

    // Consumes the next token; "none" (end of input or an unrecognised character) consumes nothing
    // but white space.
    public static int NextToken(char[] json, ref int index)
    {
        SkipWhite(json, ref index);
        if (index >= json.Length)
            return TokenNone;
        char c = json[index];
        switch (c)
        {
            case '{': ++index; return TokenObjectOpen;
            case '}': ++index; return TokenObjectClose;
            case '[': ++index; return TokenArrayOpen;
            case ']': ++index; return TokenArrayClose;
            case ',': ++index; return TokenComma;
            case ':': ++index; return TokenColon;
            case '"': ++index; return TokenString;
        }
        if ((c >= '0' && c <= '9') || c == '-')
        {
            ++index;
            return TokenNumber;
        }
        int remaining = json.Length - index;
        if (remaining >= 5 && Matches(json, index, "false"))
        {
            index += 5;
            return TokenFalse;
        }
        if (remaining >= 4 && Matches(json, index, "true"))
        {
            index += 4;
            return TokenTrue;
        }
        if (remaining >= 4 && Matches(json, index, "null"))
        {
            index += 4;
            return TokenNull;
        }
        return TokenNone;
    }

    private static bool Matches(char[] json, int index, string word)
    {
        for (int k = 0; k < word.Length; ++k)
            if (json[index + k] != word[k])
                return false;
        return true;
    }

    // The value of a keyword token (true, false, null), consumed; false for any other token.
    public static bool ReadKeyword(char[] json, ref int index, int token, out object value)
    {
        switch (token)
        {
            case TokenTrue: value = true; break;
            case TokenFalse: value = false; break;
            case TokenNull: value = null; break;
            default: value = null; return false;
        }
        NextToken(json, ref index);
        return true;
    }

    private static bool IsNumberCharacter(char c)
    {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
    }

    // The longest run of number characters after white space; the index moves past it.
    public static string NumberRun(char[] json, ref int index)
    {
        SkipWhite(json, ref index);
        int start = index;
        while (index < json.Length && IsNumberCharacter(json[index]))
            ++index;
        return new string(json, start, index - start);
    }

    // A string from the current position: white space, one character taken as the opening quote,
    // then characters up to the closing quote. Null when the input ends first, or when a \u escape
    // is bad and `badEscape` says the string fails. A \u escape naming a surrogate gives that code
    // unit, so that a pair of escapes makes one character.
    public static string ReadString(char[] json, ref int index, BadEscape badEscape)
    {
        SkipWhite(json, ref index);
        ++index;
        var text = new StringBuilder();
        while (index < json.Length)
        {
            char c = json[index++];
            if (c == '"')
                return text.ToString();
            if (c != '\\')
            {
                text.Append(c);
                continue;
            }
            if (index == json.Length)
                return null;
            c = json[index++];
            switch (c)
            {
                case '"': case '\\': case '/': text.Append(c); break;
                case 'b': text.Append('\b'); break;
                case 'f': text.Append('\f'); break;
                case 'n': text.Append('\n'); break;
                case 'r': text.Append('\r'); break;
                case 't': text.Append('\t'); break;
                case 'u':
                {
                    if (json.Length - index < 4)
                        return null;
                    string digits = new string(json, index, 4);
                    uint code;
                    if (uint.TryParse(digits, NumberStyles.HexNumber | NumberStyles.AllowLeadingWhite | NumberStyles.AllowTrailingWhite,
                                      CultureInfo.InvariantCulture, out code))
                        text.Append((char)code);
                    else if (badEscape == BadEscape.KeepAsText)
                        text.Append(digits);
                    else
                        return null;
                    index += 4;
                    break;
                }
                default:
                    break; // an unknown escape is dropped with its backslash
            }
        }
        return null;
    }

    // The JSON string of a text: the seven two-character escapes, 32 to 126 as themselves (the
    // solidus unescaped), every other character as \u and four lowercase hexadecimal digits.
    public static void WriteString(StringBuilder builder, string text)
    {
        builder.Append('"');
        foreach (char c in text)
        {
            switch (c)
            {
                case '"': builder.Append("\\\""); break;
                case '\\': builder.Append("\\\\"); break;
                case '\b': builder.Append("\\b"); break;
                case '\f': builder.Append("\\f"); break;
                case '\n': builder.Append("\\n"); break;
                case '\r': builder.Append("\\r"); break;
                case '\t': builder.Append("\\t"); break;
                default:
                    if (c >= 32 && c <= 126)
                        builder.Append(c);
                    else
                        builder.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                    break;
            }
        }
        builder.Append('"');
    }
}
