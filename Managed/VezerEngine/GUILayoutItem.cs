using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // What the automatic layout keeps for one control between the layout event and the events
    // that draw it: the style, the width and height limits, the stretch weights and, after the
    // layout passes, the rectangle. Groups and the special items override the passes.
    public class GUILayoutItem
    {
        private const string kIndent = " ";
        private const string kNoStyle = "<NULL>";
        private const string kStretchMarker = " (+)";

        // Set by every constructor: the public ones start from the empty style, Plain from its own.
        internal GUIStyle m_Style;
        // Made by Plain, so of this very class: its passes are this class's own, which the groups'
        // passes then do in place of the virtual calls (its margin is its style's).
        internal bool m_Plain;
        public float minWidth;
        public float maxWidth;
        public float minHeight;
        public float maxHeight;
        // All zero until the passes place the item.
        public Rect rect;
        public int stretchWidth;
        public int stretchHeight;

        // Handed out when a rectangle is asked for and none exists yet.
        internal static Rect placeholderRect = new Rect(0f, 0f, 1f, 1f);
        // Indentation level of ToString's nested text.
        protected static int debugIndent = 0;

        public GUILayoutItem(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style)
        {
            m_Style = GUIStyle.none;
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            if (style == null)
                style = GUIStyle.none;
            this.style = style;
        }

        public GUILayoutItem(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style, GUILayoutConstraint[] constraints)
            : this(minWidth, maxWidth, minHeight, maxHeight, style)
        {
            ApplyConstraints(constraints);
        }

        // What the constructor above makes, for an item of this very class (every control's
        // rectangle): its virtual settings are this class's own, so they are called directly.
        // previous, when not null, is a plain item of the last layout event that nothing holds any
        // longer: it is filled as a new one would be (every field set, the rectangle zero) instead
        // of a new one being made.
        internal static GUILayoutItem Plain(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style, GUILayoutConstraint[] constraints,
                                            GUILayoutItem previous)
        {
            GUILayoutItem item = previous != null ? previous : new GUILayoutItem();
            item.m_Plain = true;
            item.rect = default(Rect);
            item.minWidth = minWidth;
            item.maxWidth = maxWidth;
            item.minHeight = minHeight;
            item.maxHeight = maxHeight;
            item.TakeStyleSettings(style != null ? style : GUIStyle.none);
            if (constraints != null)
                item.TakeConstraints(constraints);
            return item;
        }

        private GUILayoutItem()
        {
        }

        // Whether Plain with these arguments and no constraints would leave this plain item as it
        // is, but for its rectangle: its limits (bit for bit), weights and style are those.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal bool HoldsPlain(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style)
        {
            if (style == null)
                style = GUIStyle.none;
            return ReferenceEquals(m_Style, style) && (Bits(this.minWidth) ^ Bits(minWidth) | Bits(this.maxWidth) ^ Bits(maxWidth)
                | Bits(this.minHeight) ^ Bits(minHeight) | Bits(this.maxHeight) ^ Bits(maxHeight)) == 0
                && stretchWidth == StretchOf(style.layoutFixedWidth, style.layoutStretchWidth)
                && stretchHeight == StretchOf(style.layoutFixedHeight, style.layoutStretchHeight);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static int Bits(float value)
        {
            unsafe { return *(int*)&value; }
        }

        // A fixed size never stretches, whatever the style's stretch flag says.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static int StretchOf(float fixedSize, bool stretches)
        {
            return fixedSize == 0f && stretches ? 1 : 0;
        }

        public GUIStyle style
        {
            get { return m_Style; }
            set
            {
                m_Style = value;
                ApplyStyleSettings(value);
            }
        }

        public virtual void ApplyConstraints(GUILayoutConstraint[] constraints)
        {
            if (constraints == null)
                return;
            TakeConstraints(constraints);
        }

        private void TakeConstraints(GUILayoutConstraint[] constraints)
        {
            foreach (GUILayoutConstraint constraint in constraints)
            {
                switch (constraint.kind)
                {
                    case GUILayoutConstraint.Kind.FixedWidth:
                        minWidth = maxWidth = (float)constraint.value;
                        stretchWidth = 0;
                        break;
                    case GUILayoutConstraint.Kind.FixedHeight:
                        minHeight = maxHeight = (float)constraint.value;
                        stretchHeight = 0;
                        break;
                    case GUILayoutConstraint.Kind.MinWidth:
                        minWidth = (float)constraint.value;
                        if (maxWidth < minWidth)
                            maxWidth = minWidth;
                        break;
                    case GUILayoutConstraint.Kind.MaxWidth:
                        maxWidth = (float)constraint.value;
                        if (maxWidth < minWidth)
                            minWidth = maxWidth;
                        stretchWidth = 0;
                        break;
                    case GUILayoutConstraint.Kind.MinHeight:
                        minHeight = (float)constraint.value;
                        if (maxHeight < minHeight)
                            maxHeight = minHeight;
                        break;
                    case GUILayoutConstraint.Kind.MaxHeight:
                        maxHeight = (float)constraint.value;
                        if (maxHeight < minHeight)
                            minHeight = maxHeight;
                        stretchHeight = 0;
                        break;
                    case GUILayoutConstraint.Kind.ExpandWidth:
                        stretchWidth = (int)constraint.value;
                        break;
                    case GUILayoutConstraint.Kind.ExpandHeight:
                        stretchHeight = (int)constraint.value;
                        break;
                }
            }
            if (maxWidth != 0f && maxWidth < minWidth)
                maxWidth = minWidth;
            if (maxHeight != 0f && maxHeight < minHeight)
                maxHeight = minHeight;
        }

        public virtual void ApplyStyleSettings(GUIStyle style)
        {
            TakeStyleSettings(style);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private void TakeStyleSettings(GUIStyle style)
        {
            stretchWidth = StretchOf(style.layoutFixedWidth, style.layoutStretchWidth);
            stretchHeight = StretchOf(style.layoutFixedHeight, style.layoutStretchHeight);
            m_Style = style;
        }

        public virtual void SetVertical(float y, float height)
        {
            rect.y = y;
            rect.height = height;
        }

        public virtual void SetHorizontal(float x, float width)
        {
            rect.x = x;
            rect.width = width;
        }

        public virtual void CalcHeight()
        {
        }

        public virtual void CalcWidth()
        {
        }

        public virtual RectOffset margin
        {
            get { return style.margin; }
        }

        public override string ToString()
        {
            string indent = "";
            for (int i = 0; i < debugIndent; i++)
                indent += kIndent;
            return indent + String.Format("{1}-{0} (x:{2}-{3}, y:{4}-{5})", m_Style != null ? m_Style.name : kNoStyle, GetType(), rect.x, rect.x + rect.width, rect.y, rect.y + rect.height)
                + "   -   W: " + minWidth + "-" + maxWidth + (stretchWidth != 0 ? kStretchMarker : "")
                + ", H: " + minHeight + "-" + maxHeight + (stretchHeight != 0 ? kStretchMarker : "");
        }
    }
}
