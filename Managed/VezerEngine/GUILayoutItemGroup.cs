using System;
using System.Collections.Generic;

namespace VezerEngine
{
    // A container of the automatic layout: its children stacked top to bottom (vertical) or placed
    // left to right (horizontal). Adjacent children share the larger of their facing margins; a
    // group without a style passes its children's outer margins on as its own. The four passes
    // run once per layout event; later events walk the finished tree with GetNext.
    public class GUILayoutItemGroup : GUILayoutItem
    {
        private const string kChildHeightText = "  childMinHeight: ";
        private const string kOpenText = " {\n";
        private const string kLineEnd = "\n";
        private const string kCloseText = "}";

        public List<GUILayoutItem> items = new List<GUILayoutItem>();
        internal RectOffset ownMargin = new RectOffset();
        public bool isVertical = true;
        public bool resetsOrigin = false;
        public float spacing = 0f;
        public bool isWindow = false;
        public int windowID = -1;
        public int cursor = 0;
        protected int stretchableCountX = 100;
        protected int stretchableCountY = 100;
        protected bool heightConstraintGiven = false;
        protected bool widthConstraintGiven = false;
        protected float childMinWidth = 100f;
        protected float childMaxWidth = 100f;
        protected float childMinHeight = 100f;
        protected float childMaxHeight = 100f;

        public GUILayoutItemGroup()
            : base(0f, 0f, 0f, 0f, GUIStyle.none)
        {
        }

        public GUILayoutItemGroup(GUIStyle style, GUILayoutConstraint[] constraints)
            : base(0f, 0f, 0f, 0f, style)
        {
            if (constraints != null)
                ApplyConstraints(constraints);
            CopyMargin(style.margin);
        }

        public override RectOffset margin
        {
            get { return ownMargin; }
        }

        private void CopyMargin(RectOffset from)
        {
            // Reached from the base constructor too: field initialisers run before it, so
            // ownMargin exists by then.
            ownMargin.left = from.left;
            ownMargin.right = from.right;
            ownMargin.top = from.top;
            ownMargin.bottom = from.bottom;
        }

        public override void ApplyStyleSettings(GUIStyle style)
        {
            base.ApplyStyleSettings(style);
            CopyMargin(style.margin);
        }

        public override void ApplyConstraints(GUILayoutConstraint[] constraints)
        {
            if (constraints == null)
                return;
            base.ApplyConstraints(constraints);
            foreach (GUILayoutConstraint constraint in constraints)
            {
                switch (constraint.kind)
                {
                    case GUILayoutConstraint.Kind.FixedWidth:
                    case GUILayoutConstraint.Kind.MinWidth:
                    case GUILayoutConstraint.Kind.MaxWidth:
                        widthConstraintGiven = true;
                        break;
                    case GUILayoutConstraint.Kind.FixedHeight:
                    case GUILayoutConstraint.Kind.MinHeight:
                    case GUILayoutConstraint.Kind.MaxHeight:
                        heightConstraintGiven = true;
                        break;
                    case GUILayoutConstraint.Kind.Spacing:
                        spacing = (int)constraint.value;
                        break;
                }
            }
        }

        public void ResetCursor()
        {
            cursor = 0;
        }

        public void Add(GUILayoutItem item)
        {
            items.Add(item);
        }

        public GUILayoutItem GetNext()
        {
            if (cursor >= items.Count)
                throw new ArgumentException("Getting control " + cursor + "'s position in a group with only " + items.Count
                    + " controls when doing " + CurrentRawType() + "; the GUI calls of this event differ from those of the layout event");
            GUILayoutItem item = items[cursor];
            cursor++;
            return item;
        }

        public Rect PeekNext()
        {
            if (cursor >= items.Count)
                throw new ArgumentException("Peeking at control " + cursor + "'s position in a group with only " + items.Count
                    + " controls when doing " + CurrentRawType() + "; the GUI calls of this event differ from those of the layout event");
            return items[cursor].rect;
        }

        public Rect GetLast()
        {
            if (cursor == 0)
            {
                Debug.LogError("You cannot call GetLast immediately after beginning a group.");
                return placeholderRect;
            }
            if (cursor > items.Count)
            {
                Debug.LogError("Getting control " + cursor + "'s position in a group with only " + items.Count
                    + " controls when doing " + (Event.current != null ? Event.current.type.ToString() : "no event"));
                return placeholderRect;
            }
            return items[cursor - 1].rect;
        }

        private static string CurrentRawType()
        {
            return Event.current != null ? Event.current.rawType.ToString() : "no event";
        }

        private static bool IsSpace(GUILayoutItem item)
        {
            return (object)item.style == (object)GUILayoutUtility.spaceStyleOrNull;
        }

        private bool HasStyle
        {
            get { return (object)style != (object)GUIStyle.none; }
        }

        public override void CalcWidth()
        {
            if (items.Count == 0)
            {
                maxWidth = minWidth = style.padding.horizontal;
                return;
            }
            childMinWidth = 0f;
            childMaxWidth = 0f;
            stretchableCountX = 0;
            int leftMargin = 0;
            int rightMargin = 0;
            if (isVertical)
            {
                bool first = true;
                foreach (GUILayoutItem item in items)
                {
                    item.CalcWidth();
                    RectOffset m = item.margin;
                    if (!IsSpace(item))
                    {
                        if (first)
                        {
                            leftMargin = m.left;
                            rightMargin = m.right;
                            first = false;
                        }
                        else
                        {
                            leftMargin = Math.Min(m.left, leftMargin);
                            rightMargin = Math.Min(m.right, rightMargin);
                        }
                        childMinWidth = Mathf.Max(item.minWidth + m.horizontal, childMinWidth);
                        childMaxWidth = Mathf.Max(item.maxWidth + m.horizontal, childMaxWidth);
                    }
                    stretchableCountX += item.stretchWidth;
                }
                childMinWidth -= leftMargin + rightMargin;
                childMaxWidth -= leftMargin + rightMargin;
            }
            else
            {
                int lastRight = 0;
                bool first = true;
                foreach (GUILayoutItem item in items)
                {
                    item.CalcWidth();
                    RectOffset m = item.margin;
                    if (!IsSpace(item))
                    {
                        int gap;
                        if (first)
                        {
                            gap = 0;
                            first = false;
                        }
                        else
                        {
                            gap = Math.Max(lastRight, m.left);
                        }
                        childMinWidth += item.minWidth + spacing + gap;
                        childMaxWidth += item.maxWidth + spacing + gap;
                        lastRight = m.right;
                    }
                    else
                    {
                        childMinWidth += item.minWidth;
                        childMaxWidth += item.maxWidth;
                    }
                    stretchableCountX += item.stretchWidth;
                }
                childMinWidth -= spacing;
                childMaxWidth -= spacing;
                leftMargin = items[0].margin.left;
                rightMargin = lastRight;
            }

            float leftPad;
            float rightPad;
            if (HasStyle || heightConstraintGiven)
            {
                leftPad = Math.Max(style.padding.left, leftMargin);
                rightPad = Math.Max(style.padding.right, rightMargin);
            }
            else
            {
                ownMargin.left = leftMargin;
                ownMargin.right = rightMargin;
                leftPad = rightPad = 0f;
            }

            minWidth = Mathf.Max(minWidth, childMinWidth + leftPad + rightPad);
            if (maxWidth == 0f)
            {
                stretchWidth += stretchableCountX + (style.stretchWidth ? 1 : 0);
                maxWidth = childMaxWidth + leftPad + rightPad;
            }
            else
            {
                stretchWidth = 0;
            }
            maxWidth = Mathf.Max(maxWidth, minWidth);
            if (style.fixedWidth != 0f)
            {
                maxWidth = minWidth = style.fixedWidth;
                stretchWidth = 0;
            }
        }

        public override void CalcHeight()
        {
            if (items.Count == 0)
            {
                maxHeight = minHeight = style.padding.vertical;
                return;
            }
            childMinHeight = 0f;
            childMaxHeight = 0f;
            stretchableCountY = 0;
            int topMargin = 0;
            int bottomMargin = 0;
            if (isVertical)
            {
                int lastBottom = 0;
                bool first = true;
                foreach (GUILayoutItem item in items)
                {
                    item.CalcHeight();
                    RectOffset m = item.margin;
                    if (!IsSpace(item))
                    {
                        int gap;
                        if (first)
                        {
                            gap = 0;
                            first = false;
                        }
                        else
                        {
                            gap = Math.Max(lastBottom, m.top);
                        }
                        childMinHeight += item.minHeight + spacing + gap;
                        childMaxHeight += item.maxHeight + spacing + gap;
                        lastBottom = m.bottom;
                    }
                    else
                    {
                        childMinHeight += item.minHeight;
                        childMaxHeight += item.maxHeight;
                    }
                    stretchableCountY += item.stretchHeight;
                }
                childMinHeight -= spacing;
                childMaxHeight -= spacing;
                topMargin = items[0].margin.top;
                bottomMargin = lastBottom;
            }
            else
            {
                bool first = true;
                foreach (GUILayoutItem item in items)
                {
                    item.CalcHeight();
                    RectOffset m = item.margin;
                    if (!IsSpace(item))
                    {
                        if (first)
                        {
                            topMargin = m.top;
                            bottomMargin = m.bottom;
                            first = false;
                        }
                        else
                        {
                            topMargin = Math.Min(m.top, topMargin);
                            bottomMargin = Math.Min(m.bottom, bottomMargin);
                        }
                        childMinHeight = Mathf.Max(item.minHeight, childMinHeight);
                        childMaxHeight = Mathf.Max(item.maxHeight, childMaxHeight);
                    }
                    stretchableCountY += item.stretchHeight;
                }
            }

            float topPad;
            float bottomPad;
            if (HasStyle || widthConstraintGiven)
            {
                topPad = Math.Max(style.padding.top, topMargin);
                bottomPad = Math.Max(style.padding.bottom, bottomMargin);
            }
            else
            {
                ownMargin.top = topMargin;
                ownMargin.bottom = bottomMargin;
                topPad = bottomPad = 0f;
            }

            minHeight = Mathf.Max(minHeight, childMinHeight + topPad + bottomPad);
            if (maxHeight == 0f)
            {
                stretchHeight += stretchableCountY + (style.stretchHeight ? 1 : 0);
                maxHeight = childMaxHeight + topPad + bottomPad;
            }
            else
            {
                stretchHeight = 0;
            }
            maxHeight = Mathf.Max(maxHeight, minHeight);
            if (style.fixedHeight != 0f)
            {
                maxHeight = minHeight = style.fixedHeight;
                stretchHeight = 0;
            }
        }

        public override void SetHorizontal(float x, float width)
        {
            base.SetHorizontal(x, width);
            if (resetsOrigin)
                x = 0f;
            if (isVertical)
            {
                if (HasStyle)
                {
                    foreach (GUILayoutItem item in items)
                    {
                        float left = Math.Max(item.margin.left, style.padding.left);
                        float childX = x + left;
                        float childWidth = width - Math.Max(item.margin.right, style.padding.right) - left;
                        PlaceAcross(item, childX, childWidth);
                    }
                }
                else
                {
                    float x1 = x - margin.left;
                    float w1 = width + margin.horizontal;
                    foreach (GUILayoutItem item in items)
                        PlaceAcross(item, x1 + item.margin.left, w1 - item.margin.horizontal);
                }
                return;
            }

            if (HasStyle)
            {
                float padLeft = style.padding.left;
                float padRight = style.padding.right;
                if (items.Count != 0)
                {
                    padLeft = Mathf.Max(padLeft, items[0].margin.left);
                    padRight = Mathf.Max(padRight, items[items.Count - 1].margin.right);
                }
                x += padLeft;
                width -= padRight + padLeft;
            }
            float available = width - spacing * (items.Count - 1);
            float t = 0f;
            if (childMinWidth != childMaxWidth)
                t = Mathf.Clamp((available - childMinWidth) / (childMaxWidth - childMinWidth), 0f, 1f);
            float extra = 0f;
            if (available > childMaxWidth && stretchableCountX > 0)
                extra = (available - childMaxWidth) / stretchableCountX;
            int lastRight = 0;
            bool first = true;
            foreach (GUILayoutItem item in items)
            {
                float w = Mathf.Lerp(item.minWidth, item.maxWidth, t) + extra * item.stretchWidth;
                if (!IsSpace(item))
                {
                    int leftM = item.margin.left;
                    if (first)
                    {
                        leftM = 0;
                        first = false;
                    }
                    x += Math.Max(lastRight, leftM);
                    lastRight = item.margin.right;
                }
                item.SetHorizontal(Mathf.Round(x), Mathf.Round(w));
                x += w + spacing;
            }
        }

        // Places a child across the group's direction: the full span when it stretches, else its
        // span held within its own limits.
        private static void PlaceAcross(GUILayoutItem item, float position, float span)
        {
            if (item.stretchWidth != 0)
                item.SetHorizontal(position, span);
            else
                item.SetHorizontal(position, Mathf.Clamp(span, item.minWidth, item.maxWidth));
        }

        private static void PlaceDown(GUILayoutItem item, float position, float span)
        {
            if (item.stretchHeight != 0)
                item.SetVertical(position, span);
            else
                item.SetVertical(position, Mathf.Clamp(span, item.minHeight, item.maxHeight));
        }

        public override void SetVertical(float y, float height)
        {
            base.SetVertical(y, height);
            if (items.Count == 0)
                return;
            if (resetsOrigin)
                y = 0f;
            if (!isVertical)
            {
                if (HasStyle)
                {
                    foreach (GUILayoutItem item in items)
                    {
                        float top = Math.Max(item.margin.top, style.padding.top);
                        float childY = y + top;
                        float childHeight = height - Math.Max(item.margin.bottom, style.padding.bottom) - top;
                        PlaceDown(item, childY, childHeight);
                    }
                }
                else
                {
                    float y1 = y - margin.top;
                    float h1 = height + margin.vertical;
                    foreach (GUILayoutItem item in items)
                        PlaceDown(item, y1 + item.margin.top, h1 - item.margin.vertical);
                }
                return;
            }

            if (HasStyle)
            {
                float padTop = style.padding.top;
                float padBottom = style.padding.bottom;
                padTop = Mathf.Max(padTop, items[0].margin.top);
                padBottom = Mathf.Max(padBottom, items[items.Count - 1].margin.bottom);
                y += padTop;
                height -= padBottom + padTop;
            }
            float available = height - spacing * (items.Count - 1);
            float t = 0f;
            if (childMinHeight != childMaxHeight)
                t = Mathf.Clamp((available - childMinHeight) / (childMaxHeight - childMinHeight), 0f, 1f);
            float extra = 0f;
            if (available > childMaxHeight && stretchableCountY > 0)
                extra = (available - childMaxHeight) / stretchableCountY;
            int lastBottom = 0;
            bool first = true;
            foreach (GUILayoutItem item in items)
            {
                float h = Mathf.Lerp(item.minHeight, item.maxHeight, t) + extra * item.stretchHeight;
                if (!IsSpace(item))
                {
                    int topM = item.margin.top;
                    if (first)
                    {
                        topM = 0;
                        first = false;
                    }
                    y += Math.Max(lastBottom, topM);
                    lastBottom = item.margin.bottom;
                }
                item.SetVertical(Mathf.Round(y), Mathf.Round(h));
                y += h + spacing;
            }
        }

        public override string ToString()
        {
            string indent = "";
            for (int i = 0; i < debugIndent; i++)
                indent += " ";
            string text = base.ToString() + kChildHeightText + childMinHeight + kOpenText;
            debugIndent += 4;
            foreach (GUILayoutItem item in items)
                text += item.ToString() + kLineEnd;
            debugIndent -= 4;
            return text + indent + kCloseText;
        }
    }
}
