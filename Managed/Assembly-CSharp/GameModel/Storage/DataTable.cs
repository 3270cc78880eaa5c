using System.Collections;
using VezerEngine;

// One element of a parsed markup text: its text under TextKey, its name under NameKey, each
// attribute under AttributePrefix and its name, and each child element's name to the DataList of
// those children. Element and attribute names never start with "/" or hold a space, so no name
// meets the keys.
public class DataTable : Hashtable
{
    public const string TextKey = " text";
    public const string NameKey = " name";
    public const string AttributePrefix = "/";
    // Separates the steps of a path: child names and, after a list, decimal indexes.
    public const char PathSeparator = '>';

    // What the path reaches: "entry>1" is the second entry child, "entry" the list of them. A path
    // that runs into a value that is not a list before its end logs and gives that value; a bad
    // list index logs and gives null.
    public object Get(string path)
    {
        string[] parts = path.Split(PathSeparator);
        object current = this;
        DataList list = null;
        for (int i = 0; i < parts.Length; ++i)
        {
            if (list != null)
            {
                int index;
                if (!int.TryParse(parts[i], System.Globalization.NumberStyles.None, System.Globalization.CultureInfo.InvariantCulture, out index) || index >= list.Count)
                {
                    Debug.Log("DataTable.Get(" + path + "): no element " + parts[i] + " of " + Walked(parts, i) + " (" + list.Count + " there)");
                    return null;
                }
                current = list[index];
                list = null;
                continue;
            }
            var table = current as DataTable;
            object found = table != null ? table[parts[i]] : null;
            list = found as DataList;
            if (list != null)
                continue;
            if (i < parts.Length - 1)
                Debug.Log("DataTable.Get(" + path + "): " + Walked(parts, i + 1) + " is not a list of elements");
            return found;
        }
        return list != null ? (object)list : current;
    }

    private static string Walked(string[] parts, int count)
    {
        return string.Join(PathSeparator.ToString(), parts, 0, count);
    }

    public DataTable GetTable(string path)
    {
        return (DataTable)Get(path);
    }

    public DataList GetList(string path)
    {
        return (DataList)Get(path);
    }

    public string GetString(string path)
    {
        return Get(path) as string;
    }
}
