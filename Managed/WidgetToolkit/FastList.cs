using System.Collections.Generic;

// A growable array whose storage and count are open: geometry code reads and writes the elements
// in place, and clearing keeps the storage for the next frame. Capacity starts at 32 and doubles.
public class FastList<T>
{
    public T[] items;
    public int count;

    public FastListEnumerator<T> GetEnumerator()
    {
        return new FastListEnumerator<T>(this);
    }

    public T GetAt(int index) { return items[index]; }

    public void SetAt(int index, T value) { items[index] = value; }

    private void Grow()
    {
        int capacity = items == null ? 32 : System.Math.Max(items.Length << 1, 32);
        T[] grown = new T[capacity];
        if (items != null && count > 0)
            items.CopyTo(grown, 0);
        items = grown;
    }

    // Room for at least capacity elements, doubling as Add does.
    private void Reserve(int capacity)
    {
        if (items != null && items.Length >= capacity)
            return;
        int grown = items == null ? 32 : System.Math.Max(items.Length << 1, 32);
        while (grown < capacity)
            grown <<= 1;
        T[] larger = new T[grown];
        if (items != null && count > 0)
            System.Array.Copy(items, larger, count);
        items = larger;
    }

    // The first n elements of source, appended in one copy.
    public void AddRange(T[] source, int n)
    {
        if (n <= 0)
            return;
        Reserve(count + n);
        // A widget's few vertices go faster by hand than through the general copy.
        if (n <= 16)
        {
            for (int i = 0; i < n; ++i)
                items[count + i] = source[i];
        }
        else
        {
            System.Array.Copy(source, 0, items, count, n);
        }
        count += n;
    }

    // The count becomes n; elements past the old count keep whatever the storage held.
    public void SetCount(int n)
    {
        if (n > 0)
            Reserve(n);
        count = n < 0 ? 0 : n;
    }

    // n copies of item, appended.
    public void AddRepeated(T item, int n)
    {
        if (n <= 0)
            return;
        Reserve(count + n);
        for (int i = 0; i < n; ++i)
            items[count + i] = item;
        count += n;
    }

    public void Trim()
    {
        if (count > 0)
        {
            if (count < items.Length)
            {
                T[] trimmed = new T[count];
                for (int i = 0; i < count; ++i)
                    trimmed[i] = items[i];
                items = trimmed;
            }
        }
        else
        {
            items = null;
        }
    }

    public void Clear() { count = 0; }

    public void Release()
    {
        count = 0;
        items = null;
    }

    public void Add(T item)
    {
        if (items == null || count == items.Length)
            Grow();
        items[count++] = item;
    }

    public void Remove(T item)
    {
        if (items == null)
            return;
        EqualityComparer<T> comparer = EqualityComparer<T>.Default;
        for (int i = 0; i < count; ++i)
            if (comparer.Equals(items[i], item))
            {
                CloseGap(i);
                return;
            }
    }

    public void RemoveAt(int index)
    {
        if (items != null && index < count)
            CloseGap(index);
    }

    private void CloseGap(int index)
    {
        --count;
        items[index] = default(T);
        for (int j = index; j < count; ++j)
            items[j] = items[j + 1];
    }

    // The list's own storage, trimmed to the count (absent for an empty list), not a copy.
    public T[] ToArray()
    {
        Trim();
        return items;
    }
}
