using System.Collections.Generic;
using VezerEngine;

// Puts the direct children into equal cells: rows from the origin downward, columns to the right.
public class UIGridLayout : MonoBehaviour
{
    public enum Axis
    {
        RowsFirst = 0,
        ColumnsFirst = 1,
    }

    public Axis arrangement = Axis.RowsFirst;
    public int maxPerLine;
    public float cellWidth = 200f;
    public float cellHeight = 200f;
    public bool repositionPending;
    public bool sortByName;
    public bool hideInactive = true;

    public static int CompareByName(Transform a, Transform b) { return string.Compare(a.name, b.name); }

    private void Start() { Reposition(); }

    private void Update()
    {
        if (!repositionPending)
            return;
        repositionPending = false;
        Reposition();
    }

    public void Reposition()
    {
        int x = 0;
        int y = 0;
        Transform own = transform;
        var children = new List<Transform>();
        for (int i = 0; i < own.childCount; ++i)
            children.Add(own.GetChild(i));
        if (sortByName)
            children.Sort(CompareByName);
        foreach (Transform t in children)
        {
            if (hideInactive && !t.gameObject.active)
                continue;
            t.localPosition = arrangement == Axis.RowsFirst ? new Vector3(cellWidth * x, -cellHeight * y, 0f)
                                                            : new Vector3(cellWidth * y, -cellHeight * x, 0f);
            if (++x >= maxPerLine && maxPerLine > 0)
            {
                x = 0;
                ++y;
            }
        }
    }
}
