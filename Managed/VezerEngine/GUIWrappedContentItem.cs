namespace VezerEngine
{
    // A control whose text wraps: its width range is measured in the width pass and its height at
    // its final width in the height pass. Limits set by constraints are kept.
    internal sealed class GUIWrappedContentItem : GUILayoutItem
    {
        private GUIContent content;
        private float forcedMinHeight;
        private float forcedMaxHeight;

        public GUIWrappedContentItem(GUIStyle style, GUIContent content, GUILayoutConstraint[] constraints)
            : base(0f, 0f, 0f, 0f, style)
        {
            this.content = new GUIContent(content);
            ApplyConstraints(constraints);
            forcedMinHeight = minHeight;
            forcedMaxHeight = maxHeight;
        }

        public override void CalcWidth()
        {
            if (minWidth != 0f && maxWidth != 0f)
                return;
            float min;
            float max;
            style.CalcMinMaxWidth(content, out min, out max);
            if (minWidth == 0f)
                minWidth = min;
            if (maxWidth == 0f)
                maxWidth = max;
        }

        public override void CalcHeight()
        {
            if (forcedMinHeight != 0f && forcedMaxHeight != 0f)
                return;
            float h = style.CalcHeight(content, rect.width);
            minHeight = forcedMinHeight != 0f ? forcedMinHeight : h;
            maxHeight = forcedMaxHeight != 0f ? forcedMaxHeight : h;
        }
    }
}
