using System;
using System.Collections;
using System.Collections.Generic;

// Walks a FastList from its first element up to its count, which is read afresh at every step, so
// elements added meanwhile are produced too. A list without storage produces nothing; a count past
// the storage's length raises IndexOutOfRangeException at the first element beyond it.
public class FastListEnumerator<T> : IEnumerator<T>
{
    private const int Before = 0;
    private const int Producing = 1;
    private const int Finished = -1;

    private readonly FastList<T> list;
    private int position;
    private int state = Before;
    private T current;

    public FastListEnumerator(FastList<T> list)
    {
        this.list = list;
    }

    public T Current
    {
        get { return current; }
    }

    object IEnumerator.Current
    {
        get { return current; }
    }

    public bool MoveNext()
    {
        int was = state;
        state = Finished;
        if (was == Before)
        {
            if (list.items == null)
                return false;
            position = 0;
        }
        else if (was == Producing)
            ++position;
        else
            return false;
        if (position < list.count)
        {
            current = list.items[position];
            state = Producing;
            return true;
        }
        return false;
    }

    public void Dispose()
    {
        state = Finished;
    }

    public void Reset()
    {
        throw new NotSupportedException();
    }
}
