using System.Text;

// A tolerant one-pass reader of the small markup of the language tables: elements, attributes,
// text, character data; processing instructions, comments and declarations are skipped. It reports
// nothing: unclosed elements stay open, a closing tag with no open element is ignored, and text
// after the last tag is dropped. Only a space separates names and attributes inside a tag, and a
// self-closing tag needs a space before its "/". Entities are left for TextUtil.Unescape.
public class TextParserState
{
    public readonly char lessThan;
    public readonly char greaterThan;
    public readonly char space;
    public readonly char quotationMark;
    public readonly char slash;
    public readonly char questionMark;
    public readonly char equalsSign;
    public readonly char exclamationMark;
    public readonly char hyphen;
    public readonly char closingBracket;

    private const string CharacterDataOpener = "<![CDATA[";
    // What stands for a character before the start or past the end of the text.
    private const char Outside = 'x';

    public TextParserState()
    {
        lessThan = '<';
        greaterThan = '>';
        space = ' ';
        quotationMark = '"';
        slash = '/';
        questionMark = '?';
        equalsSign = '=';
        exclamationMark = '!';
        hyphen = '-';
        closingBracket = ']';
    }

    public DataTable Parse(string text)
    {
        bool inElement = false, collectingName = false, collectingAttributeName = false, collectingAttributeValue = false, quoted = false;
        bool inInstruction = false, inComment = false, inCharacterData = false;
        var attributeName = new StringBuilder();
        var attributeValue = new StringBuilder();
        var nodeName = new StringBuilder();
        var textValue = new StringBuilder();
        var ancestors = new DataList();
        var root = new DataTable();
        root[DataTable.TextKey] = "";
        DataTable current = root;

        int length = text.Length;
        for (int i = 0; i < length; ++i)
        {
            char c = text[i];
            char next = i + 1 < length ? text[i + 1] : Outside;
            char next2 = i + 2 < length ? text[i + 2] : Outside;
            char prev = i > 0 ? text[i - 1] : Outside;

            // Inside an instruction, a comment or character data nothing but its end counts.
            if (inInstruction)
            {
                if (c == questionMark && next == greaterThan)
                {
                    inInstruction = false;
                    ++i;
                }
                continue;
            }
            if (inComment)
            {
                if (prev == hyphen && c == hyphen && next == greaterThan)
                {
                    inComment = false;
                    ++i;
                }
                continue;
            }
            if (inCharacterData)
            {
                if (c == closingBracket && next == closingBracket && next2 == greaterThan)
                {
                    inCharacterData = false;
                    i += 2;
                }
                else
                    textValue.Append(c);
                continue;
            }
            if (!quoted && c == lessThan && next == questionMark)
            {
                inInstruction = true;
                continue;
            }
            if (!quoted && c == lessThan && next == exclamationMark)
            {
                if (length > i + 9 && string.CompareOrdinal(text, i, CharacterDataOpener, 0, CharacterDataOpener.Length) == 0)
                {
                    inCharacterData = true;
                    i += 8;
                }
                else
                    inComment = true;  // also a declaration, which runs on to the next comment end
                continue;
            }
            if (!inElement)
            {
                if (c == lessThan)
                {
                    inElement = true;
                    collectingName = true;
                }
                else
                    textValue.Append(c);
                continue;
            }
            if (collectingName)
            {
                if (c == space && nodeName.Length == 0)
                    continue;  // a space before the name is no part of it
                if (c != space && c != greaterThan)
                {
                    nodeName.Append(c);
                    continue;
                }
                collectingName = false;
                if (c == greaterThan)
                    inElement = false;
                if (nodeName.Length == 0)
                    continue;
                AppendText(current, textValue);
                string name = nodeName.ToString();
                nodeName.Length = 0;
                if (name[0] == slash)
                    current = Close(ancestors, current);
                else
                {
                    var element = new DataTable();
                    element[DataTable.TextKey] = "";
                    element[DataTable.NameKey] = name;
                    var siblings = current[name] as DataList;
                    if (siblings == null)
                    {
                        siblings = new DataList();
                        current[name] = siblings;
                    }
                    siblings.Add(element);
                    ancestors.Add(current);
                    current = element;
                }
                continue;
            }
            if (!quoted && c == slash && next == greaterThan)
            {
                inElement = collectingAttributeName = collectingAttributeValue = false;
                StoreAttribute(current, attributeName, attributeValue);
                ++i;
                current = Close(ancestors, current);
                continue;
            }
            if (!quoted && c == greaterThan)
            {
                inElement = collectingAttributeName = collectingAttributeValue = false;
                StoreAttribute(current, attributeName, attributeValue);
                continue;
            }
            if (collectingAttributeName)
            {
                if (c == space || c == equalsSign)
                {
                    collectingAttributeName = false;
                    collectingAttributeValue = true;
                }
                else
                    attributeName.Append(c);
                continue;
            }
            if (collectingAttributeValue)
            {
                if (c == quotationMark)
                {
                    if (!quoted)
                        quoted = true;
                    else
                    {
                        StoreAttribute(current, attributeName, attributeValue);
                        quoted = collectingAttributeValue = false;
                    }
                }
                else if (quoted)
                    attributeValue.Append(c);
                else if (c == space)
                {
                    StoreAttribute(current, attributeName, attributeValue);
                    collectingAttributeValue = false;
                }
                continue;
            }
            if (c != space)
            {
                collectingAttributeName = true;
                attributeName.Length = 0;
                attributeName.Append(c);
                attributeValue.Length = 0;
                quoted = false;
            }
        }
        return root;
    }

    private static void AppendText(DataTable node, StringBuilder textValue)
    {
        if (textValue.Length == 0)
            return;
        node[DataTable.TextKey] = (string)node[DataTable.TextKey] + textValue.ToString();
        textValue.Length = 0;
    }

    // The element's parent, or the element itself when nothing is open.
    private static DataTable Close(DataList ancestors, DataTable current)
    {
        if (ancestors.Count == 0)
            return current;
        var parent = (DataTable)ancestors[ancestors.Count - 1];
        ancestors.RemoveAt(ancestors.Count - 1);
        return parent;
    }

    // Stores the pending attribute (also one without a name, under the bare prefix) and clears it.
    private static void StoreAttribute(DataTable node, StringBuilder name, StringBuilder value)
    {
        node[DataTable.AttributePrefix + name.ToString()] = value.ToString();
        name.Length = 0;
        value.Length = 0;
    }
}
