using System.Collections.Generic;
using VezerEngine;

// Puts the direct children into rows and columns sized by the bounds of their widgets: each row as
// tall as its tallest child, each column as wide as its widest, plus the margins.
public class UITableLayout : MonoBehaviour
{
    private UIWidgetPanel tablePanel;

    public int columns;
    public Vector2 cellMargin = Vector2.zero;
    public bool sortByName;
    public bool hideInactive = true;
    public bool repositionPending;
    public bool keepWithinPanel;

    public static int CompareByName(Transform a, Transform b) { return UIGridLayout.CompareByName(a, b); }

    private void Start()
    {
        if (keepWithinPanel)
            tablePanel = UIToolUtil.FindInParents<UIWidgetPanel>(gameObject);
        Reposition();
    }

    private void Update()
    {
        if (!repositionPending)
            return;
        repositionPending = false;
        Reposition();
    }

    public void Reposition()
    {
        Transform own = transform;
        var children = new List<Transform>();
        for (int i = 0; i < own.childCount; ++i)
        {
            Transform t = own.GetChild(i);
            if (!hideInactive || t.gameObject.active)
                children.Add(t);
        }
        if (sortByName)
            children.Sort(CompareByName);
        if (children.Count > 0)
            LayOutCells(children);
        if (tablePanel != null)
            tablePanel.ConstrainTargetToBounds(own, true);
    }

    public void LayOutCells(List<Transform> children)
    {
        int n = children.Count;
        int rows = columns > 0 ? n / columns + 1 : 1;
        int cols = columns > 0 ? columns : n;
        var cells = new Bounds[rows, cols];
        var columnBounds = new Bounds[cols];
        var rowBounds = new Bounds[rows];
        int x = 0;
        int y = 0;
        foreach (Transform t in children)
        {
            Bounds b = UIMathUtil.CalculateRelativeWidgetBounds(t);
            Vector3 scale = t.localScale;
            b.min = Vector3.Scale(b.min, scale);
            b.max = Vector3.Scale(b.max, scale);
            cells[y, x] = b;
            columnBounds[x].Encapsulate(b);
            rowBounds[y].Encapsulate(b);
            if (++x >= columns && columns > 0)
            {
                x = 0;
                ++y;
            }
        }
        x = 0;
        y = 0;
        float xOffset = 0f;
        float yOffset = 0f;
        foreach (Transform t in children)
        {
            Bounds b = cells[y, x];
            Bounds c = columnBounds[x];
            Bounds r = rowBounds[y];
            Vector3 p = t.localPosition;
            p.x = xOffset + cellMargin.x - c.min.x;
            p.y = -(yOffset + cellMargin.y + r.extents.y + b.center.y);
            t.localPosition = p;
            xOffset += c.size.x + 2f * cellMargin.x;
            if (++x >= columns && columns > 0)
            {
                x = 0;
                ++y;
                xOffset = 0f;
                yOffset += r.size.y + 2f * cellMargin.y;
            }
        }
    }
}
