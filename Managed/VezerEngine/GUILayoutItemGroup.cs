using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // A container of the automatic layout: its children stacked top to bottom (vertical) or placed
    // left to right (horizontal). Adjacent children share the larger of their facing margins; a
    // group without a style passes its children's outer margins on as its own. The four passes
    // run once per layout event (or their last results are taken again, GUILayoutPassMemo); later
    // events walk the finished tree with GetNext.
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
        // Read and set again by GUILayoutPassMemo too.
        protected internal int stretchableCountX = 100;
        protected internal int stretchableCountY = 100;
        protected internal bool heightConstraintGiven = false;
        protected internal bool widthConstraintGiven = false;
        protected internal float childMinWidth = 100f;
        protected internal float childMaxWidth = 100f;
        protected internal float childMinHeight = 100f;
        protected internal float childMaxHeight = 100f;
        // The children copied out of items at the start of each pass, so that the passes' loops
        // index an array instead of stepping the list's enumerator (a call for every child). The
        // passes never change the list; entries past its count are left from an earlier pass.
        private GUILayoutItem[] m_Children = s_NoChildren;
        // How many children m_Children holds as items does (TakeChildren copied them and the
        // group's own methods have not changed the list since), else -1.
        private int m_ChildrenHeld = -1;
        private static readonly GUILayoutItem[] s_NoChildren = new GUILayoutItem[0];
        // A group refilled by a layout event (Restart) keeps its last children here, so that the
        // event's records can refill those of the same kind at the same position instead of making
        // new ones; read only while that event records. m_Added counts the children added since.
        private GUILayoutItem[] m_Previous = s_NoChildren;
        private int m_PreviousCount;
        private int m_Added;
        // Restarted and not settled: items holds the last children (the first m_Added of them
        // the ones added since), Settle cuts it to those added.
        private bool m_Refilling;
        private bool m_SameChildren;
        private bool m_Walked;
        private bool m_Placed;
        // The root of a behaviour's tree keeps its last passes here (kept across Restart).
        internal GUILayoutPassMemo passMemo;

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
            ownMargin.left = from.leftEdge;
            ownMargin.right = from.rightEdge;
            ownMargin.top = from.topEdge;
            ownMargin.bottom = from.bottomEdge;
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

        // An item added from outside the layout's own calls may hold anything: its group no
        // longer counts as recorded as before.
        public void Add(GUILayoutItem item)
        {
            m_SameChildren = false;
            m_Walked = false;
            AddRecorded(item);
        }

        // Inlined: every group a layout event begins is added. A restarted group still holds its
        // last children: the one already where the item goes stays (no store into the list, a
        // checked call for every item), until the first other item cuts the list there.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal void AddRecorded(GUILayoutItem item)
        {
            if (m_Refilling && m_Added < m_PreviousCount && ReferenceEquals(m_Previous[m_Added], item))
                m_Added++;
            else
                AddAfterCut(item);
        }

        private void AddAfterCut(GUILayoutItem item)
        {
            m_SameChildren = false;
            m_Walked = false;
            m_ChildrenHeld = -1;
            Settle();
            items.Add(item);
            m_Added++;
        }

        // A control's rectangle in a layout event (GUILayoutItem.Plain's item, inlined). Where the
        // last layout's plain item at this position already holds these limits, weights and style
        // and no constraints are given, the item stays as it is (its rectangle too, which the
        // passes or the memo set again): nothing is written.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal void AddPlain(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style, GUILayoutConstraint[] constraints)
        {
            GUILayoutItem previous = PreviousItem();
            if (previous != null && m_Refilling && constraints == null && previous.HoldsPlain(minWidth, maxWidth, minHeight, maxHeight, style))
            {
                m_Added++;
                return;
            }
            m_SameChildren = false;
            AddRecorded(GUILayoutItem.Plain(minWidth, maxWidth, minHeight, maxHeight, style, constraints, previous));
        }

        // Set by Restart when GUILayoutPassMemo walked the group's last children (the walk that
        // kept their inputs); cleared by any child added otherwise than as the same object at
        // the same position (a plain one holding what it held). While set, the plain children's
        // inputs are those the memo kept, as long as the walk found nothing different before
        // the group: the memo skips them.
        internal bool sameChildren
        {
            get { return m_SameChildren; }
        }

        // Called by GUILayoutPassMemo once it walked every child of the group; a child added
        // since clears it.
        internal void MarkWalked()
        {
            m_Walked = true;
        }

        // Whether the group placed its children (SetHorizontal or SetVertical) since
        // GUILayoutPassMemo last kept or restored their rectangles: until then, and while the
        // group is recorded as before (sameChildren), its plain children hold the rectangles
        // the memo kept.
        internal bool placedSinceKept
        {
            get { return m_Placed; }
        }

        internal void MarkRectanglesKept()
        {
            m_Placed = false;
        }

        // Ends the refill of a restarted group: the last children past those added since are
        // dropped. Every reader of items in this class settles first, so it sees exactly the
        // children added; a layout event settles every group of its tree when it lays it out.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal void Settle()
        {
            if (m_Refilling)
                Cut();
        }

        private void Cut()
        {
            m_Refilling = false;
            int count = items.Count;
            if (m_Added < count)
            {
                items.RemoveRange(m_Added, count - m_Added);
                m_ChildrenHeld = -1;
                m_SameChildren = false;
            }
        }

        // Back to what the constructor makes, for a layout event to record into again; its
        // children so far are kept aside for PreviousItem and PreviousGroup (and stay in items
        // until the refill settles). Only for a group of this very class (a derived class has
        // state of its own): every field below is the constructor's value.
        internal void Restart()
        {
            Settle();
            int count = items.Count;
            if (m_Previous.Length < count)
                m_Previous = new GUILayoutItem[count];
            items.CopyTo(m_Previous);
            // Nothing past them is kept alive.
            if (count < m_PreviousCount)
                Array.Clear(m_Previous, count, m_PreviousCount - count);
            m_PreviousCount = count;
            m_Added = 0;
            m_Refilling = true;
            m_SameChildren = m_Walked;
            m_Walked = false;
            m_Plain = false;
            minWidth = maxWidth = minHeight = maxHeight = 0f;
            rect = default(Rect);
            isVertical = true;
            resetsOrigin = false;
            spacing = 0f;
            isWindow = false;
            windowID = -1;
            cursor = 0;
            stretchableCountX = stretchableCountY = 100;
            heightConstraintGiven = widthConstraintGiven = false;
            childMinWidth = childMaxWidth = childMinHeight = childMaxHeight = 100f;
            // The stretch weights, the style and the margin, as the constructor sets them.
            style = GUIStyle.none;
        }

        // The plain item that was the last layout's child where the next one is added, or null.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal GUILayoutItem PreviousItem()
        {
            if (m_Added >= m_PreviousCount)
                return null;
            GUILayoutItem item = m_Previous[m_Added];
            return item.m_Plain ? item : null;
        }

        // The group of this very class that was the last layout's child where the next one is
        // added, restarted, or null.
        internal GUILayoutItemGroup PreviousGroup()
        {
            if (m_Added >= m_PreviousCount)
                return null;
            GUILayoutItemGroup group = m_Previous[m_Added] as GUILayoutItemGroup;
            if (group == null || group.GetType() != typeof(GUILayoutItemGroup))
                return null;
            group.Restart();
            return group;
        }

        // Every control's rectangle in the events after the layout: inlined, the mismatch raised
        // out of line.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public GUILayoutItem GetNext()
        {
            Settle();
            int at = cursor;
            GUILayoutItem item;
            // The copy the layout's passes took, while the list is as they found it.
            if (at < m_ChildrenHeld && m_ChildrenHeld == items.Count)
            {
                item = m_Children[at];
            }
            else
            {
                if (at >= items.Count)
                    ThrowPastTheEnd();
                item = items[at];
            }
            cursor = at + 1;
            return item;
        }

        private void ThrowPastTheEnd()
        {
            throw new ArgumentException("Getting control " + cursor + "'s position in a group with only " + items.Count
                + " controls when doing " + CurrentRawType() + "; the GUI calls of this event differ from those of the layout event");
        }

        public Rect PeekNext()
        {
            Settle();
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
            Settle();
            if (cursor > items.Count)
            {
                Debug.LogError("Getting control " + cursor + "'s position in a group with only " + items.Count
                    + " controls when doing " + (Event.current != null ? Event.current.type.ToString() : "no event"));
                return placeholderRect;
            }
            return items[cursor - 1].rect;
        }

        // The children TakeChildren copied last.
        internal GUILayoutItem[] children
        {
            get { return m_Children; }
        }

        // Copies the children for a pass and answers their number.
        internal int TakeChildren()
        {
            Settle();
            int count = items.Count;
            if (m_Children.Length < count)
                m_Children = new GUILayoutItem[count];
            items.CopyTo(m_Children);
            m_ChildrenHeld = count;
            return count;
        }

        private static string CurrentRawType()
        {
            return Event.current != null ? Event.current.rawType.ToString() : "no event";
        }

        // The space style is read once a pass (space, from GUILayoutUtility.spaceStyleOrNull), not
        // once a child: each read of another class's static field checks that class's set-up.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static bool IsSpace(GUILayoutItem item, GUIStyle space)
        {
            return (object)item.m_Style == (object)space;
        }

        // A child's margin; a plain item's is its style's.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static RectOffset MarginOf(GUILayoutItem item)
        {
            return item.m_Plain ? item.m_Style.margin : item.margin;
        }

        private bool HasStyle
        {
            get { return (object)style != (object)GUIStyle.none; }
        }

        // One direction of the passes: how its limits, weight, margins and padding are read and
        // how a child is placed along it. Width and height run the same rules through these; the
        // passes call them several times a child, so they are small members of one sealed class
        // that the compiler inlines (a branch on the direction, no virtual call).
        private sealed class Axis
        {
            private readonly bool m_Horizontal;

            public Axis(bool horizontal)
            {
                m_Horizontal = horizontal;
            }

            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public float Min(GUILayoutItem item) { return m_Horizontal ? item.minWidth : item.minHeight; }

            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public float Max(GUILayoutItem item) { return m_Horizontal ? item.maxWidth : item.maxHeight; }

            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public int Stretch(GUILayoutItem item) { return m_Horizontal ? item.stretchWidth : item.stretchHeight; }

            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public int Lead(RectOffset offset) { return m_Horizontal ? offset.leftEdge : offset.topEdge; }

            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public int Trail(RectOffset offset) { return m_Horizontal ? offset.rightEdge : offset.bottomEdge; }

            // The child's own measuring pass along the axis (a plain item's measures nothing).
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public void Calc(GUILayoutItem item)
            {
                if (item.m_Plain)
                    return;
                if (m_Horizontal)
                    item.CalcWidth();
                else
                    item.CalcHeight();
            }

            // A plain item's placing pass sets its rectangle along the axis.
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            public void Place(GUILayoutItem item, float position, float size)
            {
                if (item.m_Plain)
                {
                    if (m_Horizontal)
                    {
                        item.rect.x = position;
                        item.rect.width = size;
                    }
                    else
                    {
                        item.rect.y = position;
                        item.rect.height = size;
                    }
                    return;
                }
                if (m_Horizontal)
                    item.SetHorizontal(position, size);
                else
                    item.SetVertical(position, size);
            }
        }

        private static readonly Axis s_X = new Axis(true);
        private static readonly Axis s_Y = new Axis(false);

        // Children in a row along the axis: their sizes summed with the collapsed margin (the
        // larger of the facing two) and the spacing between non-space children; spaces add only
        // their size. The outer margins are the first child's leading one and the last non-space
        // child's trailing one. Each child is measured (its own pass) just before it is read: a
        // child's pass changes only the child.
        // The sums are kept in locals and stored once: the compiler keeps locals in registers, but
        // writes every change of an out parameter through to its memory.
        private void MeasureInLine(Axis axis, GUILayoutItem[] children, int count, out float childMin, out float childMax, out int stretchable, out int lead, out int trail)
        {
            float sumMin = 0f;
            float sumMax = 0f;
            int stretch = 0;
            int lastTrail = 0;
            bool first = true;
            float gaps = spacing;
            GUIStyle space = GUILayoutUtility.spaceStyleOrNull;
            for (int i = 0; i < count; i++)
            {
                GUILayoutItem item = children[i];
                axis.Calc(item);
                RectOffset m = MarginOf(item);
                if (!IsSpace(item, space))
                {
                    int gap = first ? 0 : Math.Max(lastTrail, axis.Lead(m));
                    first = false;
                    sumMin += axis.Min(item) + gaps + gap;
                    sumMax += axis.Max(item) + gaps + gap;
                    lastTrail = axis.Trail(m);
                }
                else
                {
                    sumMin += axis.Min(item);
                    sumMax += axis.Max(item);
                }
                stretch += axis.Stretch(item);
            }
            childMin = sumMin - gaps;
            childMax = sumMax - gaps;
            stretchable = stretch;
            lead = axis.Lead(MarginOf(children[0]));
            trail = lastTrail;
        }

        // Children side by side across the axis: the largest size (with the child's own margins
        // when withMargins, less the margins all of them share); the outer margins are the smallest
        // of the non-space children's. Each child is measured just before it is read, as in a line.
        private void MeasureAcross(Axis axis, GUILayoutItem[] children, int count, bool withMargins, out float childMin, out float childMax, out int stretchable, out int lead, out int trail)
        {
            float largestMin = 0f;
            float largestMax = 0f;
            int stretch = 0;
            int smallestLead = 0;
            int smallestTrail = 0;
            bool first = true;
            GUIStyle space = GUILayoutUtility.spaceStyleOrNull;
            for (int i = 0; i < count; i++)
            {
                GUILayoutItem item = children[i];
                axis.Calc(item);
                RectOffset m = MarginOf(item);
                if (!IsSpace(item, space))
                {
                    int itemLead = axis.Lead(m);
                    int itemTrail = axis.Trail(m);
                    if (first)
                    {
                        smallestLead = itemLead;
                        smallestTrail = itemTrail;
                        first = false;
                    }
                    else
                    {
                        smallestLead = Math.Min(itemLead, smallestLead);
                        smallestTrail = Math.Min(itemTrail, smallestTrail);
                    }
                    int margins = withMargins ? itemLead + itemTrail : 0;
                    largestMin = Mathf.Max(axis.Min(item) + margins, largestMin);
                    largestMax = Mathf.Max(axis.Max(item) + margins, largestMax);
                }
                stretch += axis.Stretch(item);
            }
            if (withMargins)
            {
                largestMin -= smallestLead + smallestTrail;
                largestMax -= smallestLead + smallestTrail;
            }
            childMin = largestMin;
            childMax = largestMax;
            stretchable = stretch;
            lead = smallestLead;
            trail = smallestTrail;
        }

        // The group's own limits from its children's: the padding overlaps the children's outer
        // margins when the group has a style or a constraint across; otherwise the margins pass
        // outward as the group's own. A maximum set by a constraint keeps the group from
        // stretching; a fixed size of the style wins.
        private void FinishLimits(Axis axis, bool constrainedAcross, float childMin, float childMax, int stretchable, int lead, int trail,
                                  ref float min, ref float max, ref int stretch, bool styleStretches, float styleFixed)
        {
            float leadPad;
            float trailPad;
            RectOffset padding = style.padding;
            if (HasStyle || constrainedAcross)
            {
                leadPad = Math.Max(axis.Lead(padding), lead);
                trailPad = Math.Max(axis.Trail(padding), trail);
            }
            else
            {
                if (axis == s_X)
                {
                    ownMargin.left = lead;
                    ownMargin.right = trail;
                }
                else
                {
                    ownMargin.top = lead;
                    ownMargin.bottom = trail;
                }
                leadPad = trailPad = 0f;
            }
            min = Mathf.Max(min, childMin + leadPad + trailPad);
            if (max == 0f)
            {
                stretch += stretchable + (styleStretches ? 1 : 0);
                max = childMax + leadPad + trailPad;
            }
            else
            {
                stretch = 0;
            }
            max = Mathf.Max(max, min);
            if (styleFixed != 0f)
            {
                max = min = styleFixed;
                stretch = 0;
            }
        }

        public override void CalcWidth()
        {
            int count = TakeChildren();
            if (count == 0)
            {
                maxWidth = minWidth = style.padding.horizontal;
                return;
            }
            int lead;
            int trail;
            if (isVertical)
                MeasureAcross(s_X, m_Children, count, true, out childMinWidth, out childMaxWidth, out stretchableCountX, out lead, out trail);
            else
                MeasureInLine(s_X, m_Children, count, out childMinWidth, out childMaxWidth, out stretchableCountX, out lead, out trail);
            FinishLimits(s_X, heightConstraintGiven, childMinWidth, childMaxWidth, stretchableCountX, lead, trail,
                ref minWidth, ref maxWidth, ref stretchWidth, style.layoutStretchWidth, style.layoutFixedWidth);
        }

        public override void CalcHeight()
        {
            int count = TakeChildren();
            if (count == 0)
            {
                maxHeight = minHeight = style.padding.vertical;
                return;
            }
            int lead;
            int trail;
            if (isVertical)
                MeasureInLine(s_Y, m_Children, count, out childMinHeight, out childMaxHeight, out stretchableCountY, out lead, out trail);
            else
                MeasureAcross(s_Y, m_Children, count, false, out childMinHeight, out childMaxHeight, out stretchableCountY, out lead, out trail);
            FinishLimits(s_Y, widthConstraintGiven, childMinHeight, childMaxHeight, stretchableCountY, lead, trail,
                ref minHeight, ref maxHeight, ref stretchHeight, style.layoutStretchHeight, style.layoutFixedHeight);
        }

        // Every child gets the group's whole span across the axis (less the larger of its margin
        // and the padding on each side), held within its limits unless it stretches.
        private void PlaceAcross(Axis axis, GUILayoutItem[] children, int count, float position, float span)
        {
            if (HasStyle)
            {
                RectOffset padding = style.padding;
                for (int i = 0; i < count; i++)
                {
                    GUILayoutItem item = children[i];
                    RectOffset m = MarginOf(item);
                    float lead = Math.Max(axis.Lead(m), axis.Lead(padding));
                    PlaceOne(axis, item, position + lead, span - Math.Max(axis.Trail(m), axis.Trail(padding)) - lead);
                }
                return;
            }
            RectOffset own = margin;
            float start = position - axis.Lead(own);
            float whole = span + axis.Lead(own) + axis.Trail(own);
            for (int i = 0; i < count; i++)
            {
                GUILayoutItem item = children[i];
                RectOffset m = MarginOf(item);
                PlaceOne(axis, item, start + axis.Lead(m), whole - axis.Lead(m) - axis.Trail(m));
            }
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static void PlaceOne(Axis axis, GUILayoutItem item, float position, float span)
        {
            if (axis.Stretch(item) != 0)
                axis.Place(item, position, span);
            else
                axis.Place(item, position, Mathf.Clamp(span, axis.Min(item), axis.Max(item)));
        }

        // The children share the span along the axis: each grows from its minimum towards its
        // maximum by the same fraction; what is left beyond all maxima goes to the stretching
        // children by weight. Positions and sizes are rounded half to even; the running position
        // keeps its fraction.
        private void PlaceInLine(Axis axis, GUILayoutItem[] children, int count, float position, float span, float childMin, float childMax, int stretchable)
        {
            if (HasStyle)
            {
                RectOffset padding = style.padding;
                float padLead = Mathf.Max(axis.Lead(padding), axis.Lead(MarginOf(children[0])));
                float padTrail = Mathf.Max(axis.Trail(padding), axis.Trail(MarginOf(children[count - 1])));
                position += padLead;
                span -= padTrail + padLead;
            }
            float gaps = spacing;
            float available = span - gaps * (count - 1);
            // Within 0 to 1 (or NaN), so the lerp below needs no clamp of its own.
            float t = 0f;
            if (childMin != childMax)
                t = Mathf.Clamp((available - childMin) / (childMax - childMin), 0f, 1f);
            float extra = 0f;
            if (available > childMax && stretchable > 0)
                extra = (available - childMax) / stretchable;
            int lastTrail = 0;
            bool first = true;
            GUIStyle space = GUILayoutUtility.spaceStyleOrNull;
            for (int i = 0; i < count; i++)
            {
                GUILayoutItem item = children[i];
                float min = axis.Min(item);
                float size = min + (axis.Max(item) - min) * t + extra * axis.Stretch(item);
                if (!IsSpace(item, space))
                {
                    RectOffset m = MarginOf(item);
                    int lead = first ? 0 : axis.Lead(m);
                    first = false;
                    position += Math.Max(lastTrail, lead);
                    lastTrail = axis.Trail(m);
                }
                axis.Place(item, Mathf.Round(position), Mathf.Round(size));
                position += size + gaps;
            }
        }

        public override void SetHorizontal(float x, float width)
        {
            m_Placed = true;
            base.SetHorizontal(x, width);
            if (resetsOrigin)
                x = 0f;
            int count = TakeChildren();
            if (isVertical)
                PlaceAcross(s_X, m_Children, count, x, width);
            else if (count != 0)
                PlaceInLine(s_X, m_Children, count, x, width, childMinWidth, childMaxWidth, stretchableCountX);
        }

        public override void SetVertical(float y, float height)
        {
            m_Placed = true;
            base.SetVertical(y, height);
            int count = TakeChildren();
            if (count == 0)
                return;
            if (resetsOrigin)
                y = 0f;
            if (isVertical)
                PlaceInLine(s_Y, m_Children, count, y, height, childMinHeight, childMaxHeight, stretchableCountY);
            else
                PlaceAcross(s_Y, m_Children, count, y, height);
        }

        public override string ToString()
        {
            string indent = "";
            for (int i = 0; i < debugIndent; i++)
                indent += " ";
            string text = base.ToString() + kChildHeightText + childMinHeight + kOpenText;
            debugIndent += 4;
            Settle();
            foreach (GUILayoutItem item in items)
                text += item.ToString() + kLineEnd;
            debugIndent -= 4;
            return text + indent + kCloseText;
        }
    }
}
