namespace VezerEngine
{
    // A scroll view's state, kept per control ID in the GUI state-object cache: where the view is,
    // what it shows, and a scroll position computed by the wheel or ScrollTo that the view's next
    // BeginScrollView applies.
    internal sealed class ScrollViewState
    {
        public Rect position;
        public Rect visibleRect;
        public Rect viewRect;
        public Vector2 scrollPosition;
        public bool apply;
        public bool hasScrollTo;
        public Rect scrollTo;

        public ScrollViewState() {}

        // Scrolls so that the rectangle (screen coordinates) becomes visible; both edges of an
        // axis are tested against the visible area as it was before any change.
        public void ScrollTo(Rect position)
        {
            if (hasScrollTo)
            {
                scrollTo = Rect.MinMaxRect(Mathf.Min(scrollTo.xMin, position.xMin), Mathf.Min(scrollTo.yMin, position.yMin),
                                           Mathf.Max(scrollTo.xMax, position.xMax), Mathf.Max(scrollTo.yMax, position.yMax));
                return;
            }
            hasScrollTo = true;
            scrollTo = position;
            Rect r = new Rect(visibleRect.x + scrollPosition.x, visibleRect.y + scrollPosition.y, visibleRect.width, visibleRect.height);
            if (scrollTo.xMax > r.xMax)
                scrollPosition.x += scrollTo.xMax - r.xMax;
            if (scrollTo.xMin < r.xMin)
                scrollPosition.x -= r.xMin - scrollTo.xMin;
            if (scrollTo.yMax > r.yMax)
                scrollPosition.y += scrollTo.yMax - r.yMax;
            if (scrollTo.yMin < r.yMin)
                scrollPosition.y -= r.yMin - scrollTo.yMin;
            apply = true;
            hasScrollTo = false;
        }
    }
}
