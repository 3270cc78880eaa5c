namespace VezerEngine
{
    // The group behind an automatic-layout scroll view. Its content may be larger than the room
    // it gets: it then reserves room for the scrollbars, lays the content out at its own minimum
    // size and reports that size (clientWidth, clientHeight) as what the scroll view scrolls over.
    public sealed class GUILayoutScrollRegion : GUILayoutItemGroup
    {
        // A region that can scroll asks for no more than this many pixels.
        private const float kMaxScrollingMinSize = 32f;

        public GUIStyle horizontalScrollbar;
        public GUIStyle verticalScrollbar;
        public float calcMinWidth;
        public float calcMaxWidth;
        public float calcMinHeight;
        public float calcMaxHeight;
        public float clientWidth;
        public float clientHeight;
        public bool allowHorizontalScroll = true;
        public bool allowVerticalScroll = true;
        public bool needsHorizontalScrollbar;
        public bool needsVerticalScrollbar;

        public GUILayoutScrollRegion()
        {
        }

        public override void CalcWidth()
        {
            float minW = minWidth;
            float maxW = maxWidth;
            if (allowHorizontalScroll)
            {
                minWidth = 0f;
                maxWidth = 0f;
            }
            base.CalcWidth();
            calcMinWidth = minWidth;
            calcMaxWidth = maxWidth;
            if (allowHorizontalScroll)
            {
                if (minWidth > kMaxScrollingMinSize)
                    minWidth = kMaxScrollingMinSize;
                if (minW != 0f)
                    minWidth = minW;
                if (maxW != 0f)
                {
                    maxWidth = maxW;
                    stretchWidth = 0;
                }
            }
        }

        private float VerticalScrollbarRoom
        {
            get { return verticalScrollbar.fixedWidth + verticalScrollbar.margin.left; }
        }

        private float HorizontalScrollbarRoom
        {
            get { return horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top; }
        }

        public override void SetHorizontal(float x, float width)
        {
            float available = width;
            if (needsVerticalScrollbar)
                available = width - VerticalScrollbarRoom;
            if (allowHorizontalScroll && available < calcMinWidth)
            {
                needsHorizontalScrollbar = true;
                minWidth = calcMinWidth;
                maxWidth = calcMaxWidth;
                base.SetHorizontal(x, calcMinWidth);
                rect.width = width;
                clientWidth = calcMinWidth;
            }
            else
            {
                needsHorizontalScrollbar = false;
                if (allowHorizontalScroll)
                {
                    minWidth = calcMinWidth;
                    maxWidth = calcMaxWidth;
                }
                base.SetHorizontal(x, available);
                rect.width = width;
                clientWidth = available;
            }
        }

        public override void CalcHeight()
        {
            float minH = minHeight;
            float maxH = maxHeight;
            if (allowVerticalScroll)
            {
                minHeight = 0f;
                maxHeight = 0f;
            }
            base.CalcHeight();
            calcMinHeight = minHeight;
            calcMaxHeight = maxHeight;
            if (needsHorizontalScrollbar)
            {
                float room = HorizontalScrollbarRoom;
                minHeight += room;
                maxHeight += room;
            }
            if (allowVerticalScroll)
            {
                if (minHeight > kMaxScrollingMinSize)
                    minHeight = kMaxScrollingMinSize;
                if (minH != 0f)
                    minHeight = minH;
                if (maxH != 0f)
                {
                    maxHeight = maxH;
                    stretchHeight = 0;
                }
            }
        }

        public override void SetVertical(float y, float height)
        {
            float available = height;
            if (needsHorizontalScrollbar)
                available -= HorizontalScrollbarRoom;
            if (allowVerticalScroll && available < calcMinHeight)
            {
                if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
                {
                    // No room for a vertical scrollbar was taken yet: redo the width without it,
                    // and the heights at that width (wrapped text grows).
                    clientWidth = rect.width - VerticalScrollbarRoom;
                    if (clientWidth < calcMinWidth)
                        clientWidth = calcMinWidth;
                    float w = rect.width;
                    SetHorizontal(rect.x, clientWidth);
                    CalcHeight();
                    rect.width = w;
                }
                float keptMin = minHeight;
                float keptMax = maxHeight;
                minHeight = calcMinHeight;
                maxHeight = calcMaxHeight;
                base.SetVertical(y, calcMinHeight);
                minHeight = keptMin;
                maxHeight = keptMax;
                rect.height = height;
                clientHeight = calcMinHeight;
            }
            else
            {
                if (allowVerticalScroll)
                {
                    minHeight = calcMinHeight;
                    maxHeight = calcMaxHeight;
                }
                base.SetVertical(y, available);
                rect.height = height;
                clientHeight = available;
            }
        }
    }
}
