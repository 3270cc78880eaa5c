namespace VezerEngine
{
    // The size of a grid of equally sized buttons (selection grids), computed once at construction
    // from the contents, the column count, the style and the constraints. Adjacent buttons share
    // one margin, the larger of the facing two.
    internal sealed class GUIButtonGridItem : GUILayoutItem
    {
        private const float kUnknown = -1f;

        private int count;
        private int columns;
        private float minCellWidth = kUnknown;
        private float maxCellWidth = kUnknown;
        private float minCellHeight = kUnknown;
        private float maxCellHeight = kUnknown;

        public GUIButtonGridItem(GUIContent[] contents, int columns, GUIStyle style, GUILayoutConstraint[] constraints)
            : base(0f, 0f, 0f, 0f, GUIStyle.none)
        {
            count = contents.Length;
            this.columns = columns;
            ApplyStyleSettings(style);
            ApplyConstraints(constraints);
            if (columns == 0 || count == 0)
                return;

            RectOffset m = style.margin;
            float hMargins = System.Math.Max(m.left, m.right) * (columns - 1);
            float vMargins = System.Math.Max(m.top, m.bottom) * (RowCount() - 1);
            if (style.fixedWidth != 0f)
                minCellWidth = maxCellWidth = style.fixedWidth;
            if (style.fixedHeight != 0f)
                minCellHeight = maxCellHeight = style.fixedHeight;
            if (minCellWidth == kUnknown)
            {
                if (minWidth != 0f)
                    minCellWidth = (minWidth - hMargins) / columns;
                if (maxWidth != 0f)
                    maxCellWidth = (maxWidth - hMargins) / columns;
            }
            if (minCellHeight == kUnknown)
            {
                if (minHeight != 0f)
                    minCellHeight = (minHeight - vMargins) / RowCount();
                if (maxHeight != 0f)
                    maxCellHeight = (maxHeight - vMargins) / RowCount();
            }
            if (minCellWidth == kUnknown || maxCellWidth == kUnknown || minCellHeight == kUnknown || maxCellHeight == kUnknown)
            {
                float cw = 0f;
                float ch = 0f;
                foreach (GUIContent content in contents)
                {
                    Vector2 size = style.CalcSize(content);
                    cw = Mathf.Max(cw, size.x);
                    ch = Mathf.Max(ch, size.y);
                }
                if (minCellWidth == kUnknown)
                    minCellWidth = maxCellWidth != kUnknown ? Mathf.Min(cw, maxCellWidth) : cw;
                if (maxCellWidth == kUnknown)
                    maxCellWidth = minCellWidth != kUnknown ? Mathf.Max(cw, minCellWidth) : cw;
                if (minCellHeight == kUnknown)
                    minCellHeight = maxCellHeight != kUnknown ? Mathf.Min(ch, maxCellHeight) : ch;
                if (maxCellHeight == kUnknown)
                    maxCellHeight = minCellHeight != kUnknown ? Mathf.Max(ch, minCellHeight) : ch;
            }
            minWidth = minCellWidth * columns + hMargins;
            maxWidth = maxCellWidth * columns + hMargins;
            minHeight = minCellHeight * RowCount() + vMargins;
            maxHeight = maxCellHeight * RowCount() + vMargins;
        }

        public int RowCount()
        {
            int rows = count / columns;
            if (count % columns != 0)
                rows++;
            return rows;
        }

        // The rectangle of a button grid in the automatic layout. Unlike GetRect, a layout event
        // answers the empty rectangle.
        public static Rect GetRect(GUIContent[] contents, int columns, GUIStyle style, GUILayoutConstraint[] constraints)
        {
            Rect r = new Rect(0f, 0f, 0f, 0f);
            switch (Event.current.type)
            {
                case EventType.Layout:
                    GUILayoutUtility.current.topLevel.Add(new GUIButtonGridItem(contents, columns, style, constraints));
                    break;
                case EventType.Used:
                    return placeholderRect;
                default:
                    return GUILayoutUtility.current.topLevel.GetNext().rect;
            }
            return r;
        }
    }
}
