using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The inputs and results of the four layout passes over a behaviour's tree in its last layout
    // event. A layout event that records the same items (the same objects at the same positions,
    // refilled) with inputs equal to the last ones, bit for bit, takes the last results in place of
    // running the passes again: the passes compute every result from these inputs alone.
    //
    // Only a tree of groups of exactly GUILayoutItemGroup and items of exactly GUILayoutItem (the
    // controls' and the spaces') is kept: their passes read, beside the screen's size, the style
    // none and the space style, no more than what is kept below for each item. Any other item (a
    // scroll region, a wrapped text, an aspect item) runs the passes every time.
    internal sealed class GUILayoutPassMemo
    {
        // For each item in depth-first order: the item, then its style.
        private object[] m_Refs = new object[0];
        // Each item's inputs, floats by their bits.
        private int[] m_Inputs = new int[0];
        // The results: each group's, then its children's rectangles.
        private float[] m_Floats = new float[0];
        private int[] m_Ints = new int[0];
        private int m_RefCount;
        // The results kept belong to the inputs kept.
        private bool m_HasResults;
        // The last tree recorded is one whose results can be kept.
        private bool m_Keeps;

        // What one item adds to each array at most.
        private const int kRefsPerItem = 2;
        private const int kInputsPerItem = 24;
        private const int kFloatsPerItem = 14;
        private const int kIntsPerItem = 8;

        // The cursors of a walk.
        private int m_RefAt;
        private int m_InputAt;
        private int m_FloatAt;
        private int m_IntAt;
        // Set when an input differs from the last one kept.
        private bool m_Changed;

        internal bool keepsTree
        {
            get { return m_Keeps; }
        }

        // Keeps the tree's inputs in place of the last ones; answers whether the last results can be
        // restored: the tree can be kept, results are kept, and no input differs.
        internal bool RecordInputs(GUILayoutItemGroup root, int screenWidth, int screenHeight)
        {
            m_RefAt = 0;
            m_InputAt = 0;
            m_Changed = false;
            Reserve(ref m_Refs, 2);
            Reserve(ref m_Inputs, 2);
            m_Changed |= Swap(m_Refs, 0, GUIStyle.none) | Swap(m_Refs, 1, GUILayoutUtility.spaceStyleOrNull);
            m_Changed |= (Swap(m_Inputs, 0, screenWidth) | Swap(m_Inputs, 1, screenHeight)) != 0;
            m_RefAt = 2;
            m_InputAt = 2;
            m_Keeps = GroupInputs(root);
            // Nothing past the tree stays alive; a walk given up keeps nothing (its cursor stopped
            // short of what it wrote).
            int end = m_Keeps ? m_RefAt : m_Refs.Length;
            if (m_Keeps && end < m_RefCount)
                Array.Clear(m_Refs, end, m_RefCount - end);
            else if (!m_Keeps)
                Array.Clear(m_Refs, 0, end);
            m_RefCount = m_Keeps ? end : 0;
            bool restorable = m_Keeps && m_HasResults && !m_Changed;
            // The passes run now: results kept before belong to other inputs until RecordResults.
            if (!restorable)
                m_HasResults = false;
            return restorable;
        }

        // After the passes over a tree RecordInputs could keep: keeps their results.
        internal void RecordResults(GUILayoutItemGroup root)
        {
            m_FloatAt = 0;
            m_IntAt = 0;
            GroupResults(root, false);
            m_HasResults = true;
        }

        // Puts the kept results back into the tree whose inputs matched.
        internal void RestoreResults(GUILayoutItemGroup root)
        {
            m_FloatAt = 0;
            m_IntAt = 0;
            GroupResults(root, true);
        }

        private static void Reserve<T>(ref T[] array, int needed)
        {
            if (array.Length < needed)
                Array.Resize(ref array, Math.Max(needed, array.Length * 2));
        }

        // Stores the value; answers whether it differs from the one it replaces. The store, a
        // checked call for a reference array, is made only for a different value.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static bool Swap(object[] kept, int at, object value)
        {
            if (ReferenceEquals(kept[at], value))
                return false;
            kept[at] = value;
            return true;
        }

        // Stores the value; answers zero when it is the one it replaces.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static int Swap(int[] kept, int at, int value)
        {
            int differs = kept[at] ^ value;
            kept[at] = value;
            return differs;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static int Bits(float value)
        {
            unsafe { return *(int*)&value; }
        }

        // The limits and weights of an item, from at; answers non-zero when one differs.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static int LimitInputs(int[] kept, int at, GUILayoutItem item)
        {
            return Swap(kept, at, Bits(item.minWidth)) | Swap(kept, at + 1, Bits(item.maxWidth)) | Swap(kept, at + 2, Bits(item.minHeight))
                | Swap(kept, at + 3, Bits(item.maxHeight)) | Swap(kept, at + 4, item.stretchWidth) | Swap(kept, at + 5, item.stretchHeight);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static int EdgeInputs(int[] kept, int at, RectOffset edges)
        {
            return Swap(kept, at, edges.leftEdge) | Swap(kept, at + 1, edges.rightEdge) | Swap(kept, at + 2, edges.topEdge)
                | Swap(kept, at + 3, edges.bottomEdge);
        }

        private bool GroupInputs(GUILayoutItemGroup group)
        {
            GUIStyle style = group.style;
            if (style == null)
                return false;
            int count = group.TakeChildren();
            GUILayoutItem[] children = group.children;
            Reserve(ref m_Refs, m_RefAt + kRefsPerItem * (count + 1));
            Reserve(ref m_Inputs, m_InputAt + kInputsPerItem * (count + 1));
            object[] refs = m_Refs;
            int[] inputs = m_Inputs;
            int r = m_RefAt;
            int at = m_InputAt;
            bool changedRef = Swap(refs, r, group) | Swap(refs, r + 1, style);
            RectOffset padding = style.padding;
            // The group's margin is its own (set from its style, or passed out from its children).
            int changed = LimitInputs(inputs, at, group) | EdgeInputs(inputs, at + 6, group.ownMargin) | Swap(inputs, at + 10, count)
                | Swap(inputs, at + 11, group.isVertical ? 1 : 0) | Swap(inputs, at + 12, group.resetsOrigin ? 1 : 0)
                | Swap(inputs, at + 13, Bits(group.spacing)) | Swap(inputs, at + 14, group.heightConstraintGiven ? 1 : 0)
                | Swap(inputs, at + 15, group.widthConstraintGiven ? 1 : 0) | Swap(inputs, at + 16, padding.leftEdge)
                | Swap(inputs, at + 17, padding.rightEdge) | Swap(inputs, at + 18, padding.topEdge) | Swap(inputs, at + 19, padding.bottomEdge)
                | Swap(inputs, at + 20, style.layoutStretchWidth ? 1 : 0) | Swap(inputs, at + 21, style.layoutStretchHeight ? 1 : 0)
                | Swap(inputs, at + 22, Bits(style.layoutFixedWidth)) | Swap(inputs, at + 23, Bits(style.layoutFixedHeight));
            r += 2;
            at += kInputsPerItem;
            // Nothing differed before the plain children of a group recorded as before: they are
            // the items at the positions this walk reached in the last one, holding what it kept.
            bool kept = group.sameChildren && !m_Changed && !changedRef && changed == 0;
            // A control's margin is its style's, read for the first of a run of controls sharing
            // the style (the styles are among the kept references, so the runs are the same).
            GUIStyle lastStyle = null;
            for (int i = 0; i < count; i++)
            {
                GUILayoutItem item = children[i];
                if (item.m_Plain || item.GetType() == typeof(GUILayoutItem))
                {
                    GUIStyle itemStyle = item.m_Style;
                    if (itemStyle == null)
                        return false;
                    if (!kept)
                    {
                        changedRef |= Swap(refs, r, item) | Swap(refs, r + 1, itemStyle);
                        changed |= LimitInputs(inputs, at, item);
                    }
                    r += 2;
                    at += 6;
                    if (!ReferenceEquals(itemStyle, lastStyle))
                    {
                        changed |= EdgeInputs(inputs, at, itemStyle.margin);
                        at += 4;
                        lastStyle = itemStyle;
                    }
                    continue;
                }
                lastStyle = null;
                GUILayoutItemGroup child = item as GUILayoutItemGroup;
                if (child == null || child.GetType() != typeof(GUILayoutItemGroup))
                    return false;
                m_RefAt = r;
                m_InputAt = at;
                // The child's walk sees whether anything differed before it.
                m_Changed |= changedRef || changed != 0;
                if (!GroupInputs(child))
                    return false;
                r = m_RefAt;
                at = m_InputAt;
                // Room for the children left, past what the child's took.
                Reserve(ref m_Refs, r + kRefsPerItem * (count - i));
                Reserve(ref m_Inputs, at + kInputsPerItem * (count - i));
                refs = m_Refs;
                inputs = m_Inputs;
            }
            m_RefAt = r;
            m_InputAt = at;
            m_Changed |= changedRef || changed != 0;
            group.MarkWalked();
            return true;
        }

        // The group's results, then its children's, in the order GroupInputs walked them; its
        // children as GroupInputs took them.
        private void GroupResults(GUILayoutItemGroup group, bool restore)
        {
            GUILayoutItem[] children = group.children;
            int count = group.items.Count;
            if (!restore)
            {
                Reserve(ref m_Floats, m_FloatAt + kFloatsPerItem * (count + 1));
                Reserve(ref m_Ints, m_IntAt + kIntsPerItem);
            }
            float[] floats = m_Floats;
            int[] ints = m_Ints;
            int f = m_FloatAt;
            int n = m_IntAt;
            RectOffset margin = group.ownMargin;
            if (restore)
            {
                group.minWidth = floats[f];
                group.maxWidth = floats[f + 1];
                group.minHeight = floats[f + 2];
                group.maxHeight = floats[f + 3];
                group.childMinWidth = floats[f + 4];
                group.childMaxWidth = floats[f + 5];
                group.childMinHeight = floats[f + 6];
                group.childMaxHeight = floats[f + 7];
                group.rect = new Rect(floats[f + 8], floats[f + 9], floats[f + 10], floats[f + 11]);
                group.stretchWidth = ints[n];
                group.stretchHeight = ints[n + 1];
                group.stretchableCountX = ints[n + 2];
                group.stretchableCountY = ints[n + 3];
                margin.left = ints[n + 4];
                margin.right = ints[n + 5];
                margin.top = ints[n + 6];
                margin.bottom = ints[n + 7];
            }
            else
            {
                floats[f] = group.minWidth;
                floats[f + 1] = group.maxWidth;
                floats[f + 2] = group.minHeight;
                floats[f + 3] = group.maxHeight;
                floats[f + 4] = group.childMinWidth;
                floats[f + 5] = group.childMaxWidth;
                floats[f + 6] = group.childMinHeight;
                floats[f + 7] = group.childMaxHeight;
                floats[f + 8] = group.rect.x;
                floats[f + 9] = group.rect.y;
                floats[f + 10] = group.rect.width;
                floats[f + 11] = group.rect.height;
                ints[n] = group.stretchWidth;
                ints[n + 1] = group.stretchHeight;
                ints[n + 2] = group.stretchableCountX;
                ints[n + 3] = group.stretchableCountY;
                ints[n + 4] = margin.leftEdge;
                ints[n + 5] = margin.rightEdge;
                ints[n + 6] = margin.topEdge;
                ints[n + 7] = margin.bottomEdge;
            }
            f += 12;
            n += kIntsPerItem;
            // A group recorded as before and not placed since: its plain children were left
            // unwritten and hold the rectangles restored here.
            bool rectsHeld = restore && group.sameChildren && !group.placedSinceKept;
            group.MarkRectanglesKept();
            for (int i = 0; i < count; i++)
            {
                GUILayoutItem item = children[i];
                GUILayoutItemGroup child = item as GUILayoutItemGroup;
                if (child != null)
                {
                    m_FloatAt = f;
                    m_IntAt = n;
                    GroupResults(child, restore);
                    f = m_FloatAt;
                    n = m_IntAt;
                    if (!restore)
                    {
                        Reserve(ref m_Floats, f + kFloatsPerItem * (count - i));
                        Reserve(ref m_Ints, n + kIntsPerItem);
                    }
                    floats = m_Floats;
                    ints = m_Ints;
                    continue;
                }
                if (restore)
                {
                    if (!rectsHeld)
                    {
                        item.rect.x = floats[f];
                        item.rect.y = floats[f + 1];
                        item.rect.width = floats[f + 2];
                        item.rect.height = floats[f + 3];
                    }
                }
                else
                {
                    floats[f] = item.rect.x;
                    floats[f + 1] = item.rect.y;
                    floats[f + 2] = item.rect.width;
                    floats[f + 3] = item.rect.height;
                }
                f += 4;
            }
            m_FloatAt = f;
            m_IntAt = n;
        }
    }
}
