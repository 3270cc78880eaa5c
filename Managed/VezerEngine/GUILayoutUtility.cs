using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // Turns a script's immediate-mode GUI code into laid-out rectangles by replay: in the layout
    // event every automatic-layout call records an item or a group in the layout cache of the
    // behaviour (or window) and gets a placeholder; the cache is laid out at the end of that event,
    // and in every later event the same calls, in the same order, take the computed rectangles.
    public class GUILayoutUtility
    {
        // The recorded tree of one behaviour or window.
        internal sealed class LayoutCache
        {
            // In a stored cache the root of the last layout event; in current the innermost open group.
            internal GUILayoutItemGroup topLevel;
            internal GUIStack layoutGroups;
            // Holder of the free-standing groups (areas), each laid out on its own.
            internal GUILayoutItemGroup windows;

            internal LayoutCache()
            {
                topLevel = new GUILayoutItemGroup();
                layoutGroups = new GUIStack();
                windows = new GUILayoutItemGroup();
                layoutGroups.Push(topLevel);
            }

            // Shares the other cache's three objects.

            internal LayoutCache(LayoutCache other)
            {
                topLevel = other.topLevel;
                layoutGroups = other.layoutGroups;
                windows = other.windows;
            }
        }

        private static readonly Dictionary<int, LayoutCache> storedLayouts = new Dictionary<int, LayoutCache>();
        private static readonly Dictionary<int, LayoutCache> storedWindows = new Dictionary<int, LayoutCache>();
        internal static LayoutCache current = new LayoutCache();
        private static Rect placeholderRect = new Rect(0f, 0f, 1f, 1f);
        private static GUIStyle s_SpaceStyle;

        internal static LayoutCache SelectCache(int instanceID, bool isWindow)
        {
            Dictionary<int, LayoutCache> caches = isWindow ? storedWindows : storedLayouts;
            LayoutCache cache;
            if (!caches.TryGetValue(instanceID, out cache))
            {
                cache = new LayoutCache();
                caches[instanceID] = cache;
            }
            current.topLevel = cache.topLevel;
            current.layoutGroups = cache.layoutGroups;
            current.windows = cache.windows;
            return cache;
        }

        // Drops the caches of behaviours that no longer exist (the caches would otherwise grow with
        // every behaviour ever made). Window caches are keyed by the script's own identifiers and
        // stay. Called at level load.
        internal static void DropCachesOfDestroyedBehaviours(Func<int, bool> isAlive)
        {
            List<int> dead = null;
            foreach (int instanceID in storedLayouts.Keys)
            {
                if (!isAlive(instanceID))
                {
                    if (dead == null)
                        dead = new List<int>();
                    dead.Add(instanceID);
                }
            }
            if (dead == null)
                return;
            foreach (int instanceID in dead)
                storedLayouts.Remove(instanceID);
        }

        // Called by the engine after a level loaded.
        private static void Internal_DropCachesOfDestroyedBehaviours()
        {
            DropCachesOfDestroyedBehaviours(Internal_ObjectExists);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool Internal_ObjectExists(int instanceID);

        internal static int StoredLayoutCount
        {
            get { return storedLayouts.Count; }
        }

        // Puts back the three fields of current kept in a copy (around the window pass).
        internal static void RestoreCurrent(LayoutCache kept)
        {
            current.topLevel = kept.topLevel;
            current.layoutGroups = kept.layoutGroups;
            current.windows = kept.windows;
        }

        private static void StartTree(LayoutCache cache, GUILayoutItemGroup root)
        {
            cache.topLevel = current.topLevel = root;
            current.layoutGroups.Clear();
            current.layoutGroups.Push(root);
            cache.windows = current.windows = Restarted(cache.windows);
        }

        private static void TakeTree(LayoutCache cache)
        {
            current.topLevel = cache.topLevel;
            current.layoutGroups = cache.layoutGroups;
            current.windows = cache.windows;
        }

        // A layout event records into the last one's tree: its groups and plain items are
        // refilled where the same kind of call comes at the same position, and made new elsewhere.
        // Nothing outside the cache holds the last tree's items once the event starts.
        internal static void BeginPass(int instanceID)
        {
            LayoutCache cache = SelectCache(instanceID, false);
            if (Event.current.type == EventType.Layout)
                StartTree(cache, Restarted(cache.topLevel));
            else
                TakeTree(cache);
        }

        private static GUILayoutItemGroup Restarted(GUILayoutItemGroup group)
        {
            if (group == null || group.GetType() != typeof(GUILayoutItemGroup))
                return new GUILayoutItemGroup();
            group.Restart();
            return group;
        }

        internal static void BeginWindow(int windowID, GUIStyle style, GUILayoutConstraint[] constraints)
        {
            LayoutCache cache = SelectCache(windowID, true);
            if (Event.current.type == EventType.Layout)
            {
                GUILayoutItemGroup root = new GUILayoutItemGroup();
                root.style = style;
                root.windowID = windowID;
                if (constraints != null)
                    root.ApplyConstraints(constraints);
                StartTree(cache, root);
            }
            else
            {
                TakeTree(cache);
            }
        }

        // At the end of a layout event: a behaviour's tree is laid out from the screen's top-left
        // corner, never wider or higher than the screen nor than its own maximum.
        internal static void LayoutTopLevel()
        {
            GUILayoutItemGroup root = current.topLevel;
            if (root.windowID == -1)
            {
                int width = Screen.width;
                int height = Screen.height;
                // A tree recorded again with the same inputs takes the results its passes gave.
                GUILayoutPassMemo memo = root.passMemo;
                if (memo == null)
                    root.passMemo = memo = new GUILayoutPassMemo();
                if (memo.RecordInputs(root, width, height))
                {
                    memo.RestoreResults(root);
                }
                else
                {
                    root.CalcWidth();
                    root.SetHorizontal(0f, Mathf.Min(width, root.maxWidth));
                    root.CalcHeight();
                    root.SetVertical(0f, Mathf.Min(height, root.maxHeight));
                    if (memo.keepsTree)
                        memo.RecordResults(root);
                }
            }
            else
            {
                LayoutSingleGroup(root);
            }
            LayoutFreeGroups(current.windows);
        }

        internal static void LayoutTopLevelInWindow()
        {
            GUILayoutItemGroup root = current.topLevel;
            root.CalcWidth();
            root.SetHorizontal(0f, Screen.width);
            root.CalcHeight();
            root.SetVertical(0f, Screen.height);
            LayoutFreeGroups(current.windows);
        }

        internal static float LayoutToWidth(float width)
        {
            GUILayoutItemGroup root = current.topLevel;
            if (root == null)
                return 0f;
            if (root.windowID != -1)
            {
                LayoutSingleGroup(root);
                return 0f;
            }
            root.CalcWidth();
            root.SetHorizontal(0f, width);
            root.CalcHeight();
            root.SetVertical(0f, Mathf.Min(Screen.height, root.maxHeight));
            float height = root.minHeight;
            LayoutFreeGroups(current.windows);
            return height;
        }

        internal static void LayoutFreeGroups(GUILayoutItemGroup holder)
        {
            holder.Settle();
            foreach (GUILayoutItem item in holder.items)
                LayoutSingleGroup((GUILayoutItemGroup)item);
            holder.ResetCursor();
        }

        // A free-standing group keeps its position and gets its natural maximum size held within
        // the limits it had before the passes. A window's root keeps the window's position, holds
        // its current size within what its content and constraints ask, and tells the window list.
        internal static void LayoutSingleGroup(GUILayoutItemGroup group)
        {
            if (!group.isWindow)
            {
                float minW = group.minWidth;
                float maxW = group.maxWidth;
                group.CalcWidth();
                group.SetHorizontal(group.rect.x, Mathf.Clamp(group.maxWidth, minW, maxW));
                float minH = group.minHeight;
                float maxH = group.maxHeight;
                group.CalcHeight();
                group.SetVertical(group.rect.y, Mathf.Clamp(group.maxHeight, minH, maxH));
            }
            else
            {
                group.CalcWidth();
                Rect r = Internal_GetWindowRect(group.windowID);
                group.SetHorizontal(r.x, Mathf.Clamp(r.width, group.minWidth, group.maxWidth));
                group.CalcHeight();
                group.SetVertical(r.y, Mathf.Clamp(r.height, group.minHeight, group.maxHeight));
                Internal_MoveWindow(group.windowID, group.rect);
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Rect Internal_GetWindowRect(int windowID);

        private static void Internal_MoveWindow(int windowID, Rect r)
        {
            INTERNAL_CALL_Internal_MoveWindow(windowID, ref r);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_MoveWindow(int windowID, ref Rect r);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Rect GetWindowsBounds();

        private static GUILayoutItemGroup CreateGroupOfType(Type type)
        {
            if (!typeof(GUILayoutItemGroup).IsAssignableFrom(type))
                throw new ArgumentException("You can only create layout groups of GUILayoutItemGroup or a type derived from it");
            return (GUILayoutItemGroup)Activator.CreateInstance(type);
        }

        private static void ThrowGroupsMismatch()
        {
            throw new ArgumentException("The GUI layout groups do not match: the script began a group in " + Event.current.type
                + " where the layout event had a control (the script must make the same GUI calls in every event of a frame)");
        }

        internal static GUILayoutItemGroup BeginLayoutGroup(GUIStyle style, GUILayoutConstraint[] constraints, Type type)
        {
            GUILayoutItemGroup group;
            EventType eventType = Event.current.type;
            if (eventType == EventType.Layout || eventType == EventType.Used)
            {
                GUILayoutItemGroup parent = current.topLevel;
                group = eventType == EventType.Layout && type == typeof(GUILayoutItemGroup) ? parent.PreviousGroup() : null;
                if (group == null)
                    group = CreateGroupOfType(type);
                group.style = style;
                if (constraints != null)
                    group.ApplyConstraints(constraints);
                parent.AddRecorded(group);
            }
            else
            {
                group = current.topLevel.GetNext() as GUILayoutItemGroup;
                if (group == null)
                    ThrowGroupsMismatch();
                group.ResetCursor();
            }
            current.layoutGroups.Push(group);
            current.topLevel = group;
            return group;
        }

        internal static void EndLayoutGroup()
        {
            current.layoutGroups.Pop();
            current.topLevel = (GUILayoutItemGroup)current.layoutGroups.Peek();
        }

        internal static GUILayoutItemGroup BeginLayoutArea(GUIStyle style, Type type)
        {
            GUILayoutItemGroup group;
            EventType eventType = Event.current.type;
            if (eventType == EventType.Layout || eventType == EventType.Used)
            {
                group = CreateGroupOfType(type);
                group.style = style;
                current.windows.Add(group);
            }
            else
            {
                group = current.windows.GetNext() as GUILayoutItemGroup;
                if (group == null)
                    ThrowGroupsMismatch();
                group.ResetCursor();
            }
            current.layoutGroups.Push(group);
            current.topLevel = group;
            return group;
        }

        internal static GUILayoutItemGroup topLevel
        {
            get { return current.topLevel; }
        }

        public static Rect GetRect(GUIContent content, GUIStyle style)
        {
            return DoGetRect(content, style, null);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static Rect GetRect(GUIContent content, GUIStyle style, params GUILayoutConstraint[] constraints)
        {
            return DoGetRect(content, style, constraints);
        }

        private static Rect DoGetRect(GUIContent content, GUIStyle style, GUILayoutConstraint[] constraints)
        {
            GUIUtility.CheckInsideOnGUI();
            switch (Event.current.layoutType)
            {
                case EventType.Layout:
                    if (style.heightDependsOnWidth)
                    {
                        current.topLevel.Add(new GUIWrappedContentItem(style, content, constraints));
                    }
                    else
                    {
                        float width, height;
                        style.LayoutSize(content, out width, out height);
                        GUILayoutItemGroup group = current.topLevel;
                        // The measured limits are equal, so an empty constraint list (the controls'
                        // params without options) changes nothing and is not walked.
                        if (constraints != null && constraints.Length == 0)
                            constraints = null;
                        group.AddPlain(width, width, height, height, style, constraints);
                    }
                    return placeholderRect;
                case EventType.Used:
                    return placeholderRect;
                default:
                    return current.topLevel.GetNext().rect;
            }
        }

        public static Rect GetRect(float width, float height)
        {
            return DoGetRect(width, width, height, height, GUIStyle.none, null);
        }

        public static Rect GetRect(float width, float height, GUIStyle style)
        {
            return DoGetRect(width, width, height, height, style, null);
        }

        public static Rect GetRect(float width, float height, params GUILayoutConstraint[] constraints)
        {
            return DoGetRect(width, width, height, height, GUIStyle.none, constraints);
        }

        public static Rect GetRect(float width, float height, GUIStyle style, params GUILayoutConstraint[] constraints)
        {
            return DoGetRect(width, width, height, height, style, constraints);
        }

        public static Rect GetRect(float minWidth, float maxWidth, float minHeight, float maxHeight)
        {
            return DoGetRect(minWidth, maxWidth, minHeight, maxHeight, GUIStyle.none, null);
        }

        public static Rect GetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style)
        {
            return DoGetRect(minWidth, maxWidth, minHeight, maxHeight, style, null);
        }

        public static Rect GetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, params GUILayoutConstraint[] constraints)
        {
            return DoGetRect(minWidth, maxWidth, minHeight, maxHeight, GUIStyle.none, constraints);
        }

        public static Rect GetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style, params GUILayoutConstraint[] constraints)
        {
            return DoGetRect(minWidth, maxWidth, minHeight, maxHeight, style, constraints);
        }

        private static Rect DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style, GUILayoutConstraint[] constraints)
        {
            switch (Event.current.layoutType)
            {
                case EventType.Layout:
                    GUILayoutItemGroup group = current.topLevel;
                    group.AddPlain(minWidth, maxWidth, minHeight, maxHeight, style, constraints);
                    return placeholderRect;
                case EventType.Used:
                    return placeholderRect;
                default:
                    return current.topLevel.GetNext().rect;
            }
        }

        public static Rect GetLastRect()
        {
            switch (Event.current.layoutType)
            {
                case EventType.Layout:
                case EventType.Used:
                    return placeholderRect;
                default:
                    return current.topLevel.GetLast();
            }
        }

        public static Rect GetAspectRect(float aspect)
        {
            return DoGetAspectRect(aspect, null);
        }

        public static Rect GetAspectRect(float aspect, GUIStyle style)
        {
            return DoGetAspectRect(aspect, null);
        }

        public static Rect GetAspectRect(float aspect, params GUILayoutConstraint[] constraints)
        {
            return DoGetAspectRect(aspect, constraints);
        }

        // The style is accepted and never used: the item carries the empty style.
        public static Rect GetAspectRect(float aspect, GUIStyle style, params GUILayoutConstraint[] constraints)
        {
            return DoGetAspectRect(aspect, constraints);
        }

        private static Rect DoGetAspectRect(float aspect, GUILayoutConstraint[] constraints)
        {
            switch (Event.current.layoutType)
            {
                case EventType.Layout:
                    current.topLevel.Add(new GUIFixedRatioItem(aspect, constraints));
                    return placeholderRect;
                case EventType.Used:
                    return placeholderRect;
                default:
                    return current.topLevel.GetNext().rect;
            }
        }

        // The style object that marks space items; every access keeps it from stretching in x.
        internal static GUIStyle spaceStyle
        {
            get
            {
                if (s_SpaceStyle == null)
                    s_SpaceStyle = new GUIStyle();
                s_SpaceStyle.stretchWidth = false;
                return s_SpaceStyle;
            }
        }

        // The space style when it exists, for the groups' reference test (which must not create it).
        internal static GUIStyle spaceStyleOrNull
        {
            get { return s_SpaceStyle; }
        }
    }
}
