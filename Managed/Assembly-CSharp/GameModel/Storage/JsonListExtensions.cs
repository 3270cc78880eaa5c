using System.Collections.Generic;

public static class JsonListExtensions
{
    // Removes the last element and returns it; an empty list gives the default value.
    public static T PopLast<T>(this List<T> list)
    {
        if (list.Count == 0)
            return default(T);
        T last = list[list.Count - 1];
        list.RemoveAt(list.Count - 1);
        return last;
    }
}
