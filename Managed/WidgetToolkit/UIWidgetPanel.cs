using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using VezerEngine;

// Draws the widgets below it: tracks every transform between its widgets and itself, finds once
// per frame what moved, was switched or faded, tests visibility against the clip rectangle, lets
// changed widgets rebuild and keeps one batch per material. A widget whose geometry changed but
// whose batch still holds the widgets, order and vertex counts of its last fill rewrites its own
// range in place, as soon as its geometry is updated; any other change (shown, hidden, added,
// removed, resorted, regrown) refills the batch whole, over whatever ranges were written first.
[AddedAtRunTime]
public class UIWidgetPanel : MonoBehaviour
{
    public enum DebugMode
    {
        Off,
        Basic,
        ShowDrawers,
    }

    // Keyed by the transform's instance ID, so that the record of a destroyed transform is still
    // found and removed.
    private sealed class TransformKey : IEqualityComparer<Transform>
    {
        public bool Equals(Transform a, Transform b)
        {
            if (ReferenceEquals(a, b))
                return true;
            if (ReferenceEquals(a, null) || ReferenceEquals(b, null))
                return false;
            return a.GetInstanceID() == b.GetInstanceID();
        }

        public int GetHashCode(Transform t) { return ReferenceEquals(t, null) ? 0 : t.GetInstanceID(); }
    }

    // The panel's widgets as a set, by reference (a wrapper stands for one object).
    private sealed class WidgetIdentity : IEqualityComparer<UIWidget>
    {
        public bool Equals(UIWidget a, UIWidget b) { return ReferenceEquals(a, b); }

        public int GetHashCode(UIWidget w) { return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(w); }
    }

    // A list of widgets whose store is a field of a struct element: storing a reference into an
    // array of a class with subclasses goes through the runtime's type check of the element, a call
    // for each widget, which a recolour of many widgets a frame would pay.
    private sealed class ListedWidgets
    {
        private struct Slot
        {
            public UIWidget widget;
        }

        private Slot[] slots = new Slot[16];
        public int Count;

        public UIWidget this[int i] { [MethodImpl(MethodImplOptions.AggressiveInlining)] get { return slots[i].widget; } }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public void Add(UIWidget w)
        {
            if (Count == slots.Length)
                Array.Resize(ref slots, Count * 2);
            slots[Count++].widget = w;
        }

        // Emptied, the references dropped.
        public void Clear()
        {
            Array.Clear(slots, 0, Count);
            Count = 0;
        }
    }

    private const int HiddenFlags = 13;
    private const int ShownFlags = 12;

    private readonly Dictionary<Transform, UIPanelNode> nodes = new Dictionary<Transform, UIPanelNode>(new TransformKey());
    private readonly List<UIWidget> widgets = new List<UIWidget>();
    private readonly HashSet<UIWidget> widgetSet = new HashSet<UIWidget>(new WidgetIdentity());
    // Widgets taken out of the set that the list still holds until CompactWidgets: taking one out
    // costs no search of the list.
    private readonly HashSet<UIWidget> leavingWidgets = new HashSet<UIWidget>(new WidgetIdentity());
    // The kept batches this frame's widgets wrote their ranges into, and the last material and
    // batch the writes tested (the widgets of one batch mostly come one after another).
    private readonly List<UIBatchDrawer> rewrittenBatches = new List<UIBatchDrawer>();
    private Material checkedMaterial;
    private bool checkedMaterialMarked;
    private int checkedMarkedCount = -1;
    private UIBatchDrawer checkedBatch;
    private bool checkedBatchLives;
    private UIBatchDrawer lastRewrittenBatch;
    private static readonly List<UIWidget> s_Placed = new List<UIWidget>();
    // The nodes in the order the dictionary gives them, with their transforms, widgets and the
    // states one batch read gives each frame; remade when the nodes change.
    private UIPanelNode[] nodeList = new UIPanelNode[0];
    private Transform[] nodeTransforms = new Transform[0];
    private Behaviour[] nodeWidgets = new Behaviour[0];
    private TransformState[] nodeStates = new TransformState[0];
    // Each node's transform's count of pose writes as the last read saw it (0: not read since the
    // nodes were last listed, so that each state's pose belongs to its node).
    private uint[] nodeSeenPoseWrites = new uint[0];
    private Matrix4x4[] nodeMatrices = new Matrix4x4[0];
    // Each node's transform's count of pose writes that this frame's matrix belongs to.
    private uint[] nodeMatrixWrites = new uint[0];
    private int nodeCount;
    private bool nodeListStale = true;
    // The widgets marked for the next visit (UIWidget.MarkForVisit), those whose class polls each
    // frame, and this frame's visit: the node indices in the nodes' order. A frame in which no
    // node changed visits only these; any other visits every widget.
    private List<UIWidget> markedWidgets = new List<UIWidget>();
    private List<UIWidget> visitedMarks = new List<UIWidget>();
    // The count of visits begun; a mark made before the last one began is spent.
    internal int visits;
    // So many widgets are marked that the next update visits every one: no more are listed.
    internal bool visitsAllNext;
    private readonly List<UIWidget> pollingWidgets = new List<UIWidget>();
    // The plain sprites recoloured since the last update (UIWidget.MarkRecolour), and this
    // frame's: in a frame that does not visit every widget, their colours are written into their
    // kept batches' ranges without a visit.
    private ListedWidgets recolouredWidgets = new ListedWidgets();
    private ListedWidgets takenRecolours = new ListedWidgets();
    private readonly List<int> visitNodes = new List<int>();
    // The ticket a sprite's geometry holds while its recolour alone may go straight into its range
    // (UIWidgetGeometry.recolourTicket), unique among all panels; a new one is drawn whenever the
    // ranges, the node list or what every panel vertex was made with may have changed, which takes
    // back every ticket given before. 0: none drawn yet. Also the panel transform's count of pose
    // writes and the normals setting that the ticket was drawn at.
    private int recolourTicket;
    private uint ticketPanelWrites;
    private bool ticketNormals;
    private static int s_LastRecolourTicket;
    private bool anyNodeChanged;
    // The last read of the node states found no change (every node's flag -1), at these counts of
    // the engine's watched pose writes and behaviour pass changes; cleared by a widget's alpha
    // crossing its threshold.
    private bool nodeStatesStand;
    private uint statesAtPoseWrites;
    private uint statesAtPassChanges;
    private int nodeStateReads;

    // The updates so far that read the node states.
    internal int NodeStateReads { get { return nodeStateReads; } }
    private bool nodeListRefreshed;
    // The count of sprite record rectangle writes the last visit saw.
    private uint seenOuterWrites;
    private readonly List<Material> changedMaterials = new List<Material>();
    private readonly List<UIBatchDrawer> drawers = new List<UIBatchDrawer>();
    private readonly FastList<Vector3> verts = new FastList<Vector3>();
    private readonly FastList<Vector3> normals = new FastList<Vector3>();
    private readonly FastList<Vector4> tangents = new FastList<Vector4>();
    private readonly FastList<Vector2> uvs = new FastList<Vector2>();
    private readonly FastList<Color> cols = new FastList<Color>();
    private Transform transformCache;
    private GameObject gameObjectCache;
    private Camera cameraCache;
    private readonly List<Transform> removedTransforms = new List<Transform>();
    public bool generateNormals;
    public bool prePass;
    public DebugMode debugMode = DebugMode.Basic;
    public UIBatchDrawer.ClipMode clipping = UIBatchDrawer.ClipMode.None;
    public Vector4 clipRange = Vector4.zero;
    public Vector2 clipSoftness = new Vector2(40f, 40f);
    private int layer = -1;
    private bool sortNeeded;
    // Ascending depth; equal depths in the order the widgets were first taken by a panel.
    private Comparison<UIWidget> sortOrder = UIWidget.CompareByDepthThenRegistration;
    private bool rebuildAll;
    private float matrixTime;
    private Matrix4x4 worldToLocal = Matrix4x4.identity;
    // The panel transform's count of pose writes when worldToLocal was worked out (0: not known).
    private uint worldToLocalWrites;
    private Vector2 clipMin = Vector2.zero;
    private Vector2 clipMax = Vector2.zero;
    private bool clipChanged;

    private static readonly float[] s_Corners = new float[4];
    private static readonly List<UIPanelNode> s_Walk = new List<UIPanelNode>();

    public static UIWidgetPanel Find(Transform trans) { return Find(trans, true); }

    public static UIWidgetPanel Find(Transform trans, bool createIfMissing)
    {
        Transform start = trans;
        UIWidgetPanel panel = null;
        Transform root = trans;
        while (trans != null)
        {
            panel = trans.GetComponent<UIWidgetPanel>();
            if (panel != null)
                break;
            root = trans;
            trans = trans.parent;
        }
        if (panel == null && createIfMissing && root != null && root != start)
        {
            panel = root.gameObject.AddComponent<UIWidgetPanel>();
            if (panel != null)
                SetChildLayer(panel.CachedTransform, panel.gameObject.layer);
        }
        return panel;
    }

    public static void SetChildLayer(Transform t, int layer)
    {
        for (int i = 0; i < t.childCount; ++i)
        {
            Transform child = t.GetChild(i);
            if (child.GetComponent<UIWidgetPanel>() == null)
            {
                child.gameObject.layer = layer;
                SetChildLayer(child, layer);
            }
        }
    }

    public Transform CachedTransform
    {
        get
        {
            if (transformCache == null)
                transformCache = transform;
            return transformCache;
        }
    }

    // A component's game object is its own for its whole life.
    public GameObject CachedGameObject
    {
        get
        {
            if (ReferenceEquals(gameObjectCache, null))
                gameObjectCache = gameObject;
            return gameObjectCache;
        }
    }

    public DebugMode GetDebugMode() { return debugMode; }

    public void SetDebugMode(DebugMode mode)
    {
        if (debugMode == mode)
            return;
        debugMode = mode;
        HideFlags flags = (HideFlags)(mode == DebugMode.ShowDrawers ? ShownFlags : HiddenFlags);
        foreach (UIBatchDrawer drawer in GetDrawers())
        {
            GameObject go = drawer.gameObject;
            go.SetActive(false);
            go.hideFlags = flags;
            go.SetActive(true);
        }
    }

    public UIBatchDrawer.ClipMode GetClipping() { return clipping; }

    public void SetClipping(UIBatchDrawer.ClipMode mode)
    {
        if (clipping == mode)
            return;
        clipping = mode;
        clipChanged = true;
        UpdateDrawers();
    }

    public Vector4 GetClipRange() { return clipRange; }

    public void SetClipRange(Vector4 range)
    {
        if (clipRange == range)
            return;
        clipRange = range;
        clipChanged = true;
        UpdateDrawers();
    }

    public Vector2 GetClipSoftness() { return clipSoftness; }

    public void SetClipSoftness(Vector2 softness)
    {
        if (clipSoftness == softness)
            return;
        clipSoftness = softness;
        UpdateDrawers();
    }

    public List<UIWidget> GetWidgets()
    {
        CompactWidgets();
        return widgets;
    }

    // The list without the widgets taken out since, in the order it had.
    private void CompactWidgets()
    {
        if (leavingWidgets.Count == 0)
            return;
        int kept = 0;
        for (int i = 0; i < widgets.Count; ++i)
        {
            UIWidget w = widgets[i];
            if (!leavingWidgets.Contains(w))
                widgets[kept++] = w;
        }
        widgets.RemoveRange(kept, widgets.Count - kept);
        leavingWidgets.Clear();
    }

    public List<UIBatchDrawer> GetDrawers()
    {
        for (int i = drawers.Count - 1; i >= 0; --i)
            if (drawers[i] == null)
                drawers.RemoveAt(i);
        return drawers;
    }

    public int GetNodeCount() { return nodes.Count; }

    private void ListNode(Transform t, UIPanelNode node)
    {
        nodes.Add(t, node);
        node.listedIn = this;
        nodeListStale = true;
    }

    private bool UnlistNode(Transform t)
    {
        UIPanelNode node;
        if (!nodes.TryGetValue(t, out node))
            return false;
        nodes.Remove(t);
        node.listedIn = null;
        nodeListStale = true;
        return true;
    }

    private void UnlistAllNodes()
    {
        foreach (UIPanelNode node in nodes.Values)
            node.listedIn = null;
        nodes.Clear();
        nodeListStale = true;
    }

    private void RefreshNodeList()
    {
        if (!nodeListStale)
            return;
        nodeListStale = false;
        DrawRecolourTicket();
        nodeListRefreshed = true;
        nodeCount = nodes.Count;
        if (nodeList.Length < nodeCount)
        {
            int capacity = System.Math.Max(nodeCount, nodeList.Length * 2);
            nodeList = new UIPanelNode[capacity];
            nodeTransforms = new Transform[capacity];
            nodeWidgets = new Behaviour[capacity];
            nodeStates = new TransformState[capacity];
            nodeSeenPoseWrites = new uint[capacity];
            nodeMatrices = new Matrix4x4[capacity];
            nodeMatrixWrites = new uint[capacity];
        }
        else
            Array.Clear(nodeSeenPoseWrites, 0, nodeSeenPoseWrites.Length);
        int i = 0;
        foreach (KeyValuePair<Transform, UIPanelNode> entry in nodes)
        {
            nodeList[i] = entry.Value;
            entry.Value.index = i;
            nodeTransforms[i] = entry.Value.trans;
            nodeWidgets[i] = entry.Value.widget;
            ++i;
        }
        for (int j = nodeCount; j < nodeList.Length && nodeList[j] != null; ++j)
        {
            nodeList[j] = null;
            nodeTransforms[j] = null;
            nodeWidgets[j] = null;
        }
    }

    // The node of the widget's own transform, found without the lookup while the widget's record
    // is still listed here.
    private UIPanelNode GetWidgetNode(UIWidget w)
    {
        UIPanelNode node = w.PanelNode;
        if (node != null && ReferenceEquals(node.listedIn, this))
            return node;
        return GetNode(w.CachedTransform);
    }

    public UIPanelNode GetNode(Transform t)
    {
        UIPanelNode node = null;
        if (!ReferenceEquals(t, null))
            nodes.TryGetValue(t, out node);
        return node;
    }

    public bool WatchesTransform(Transform t)
    {
        return t == CachedTransform || GetNode(t) != null;
    }

    private void MarkOnce(Material m)
    {
        if (m != null && !changedMaterials.Contains(m))
            changedMaterials.Add(m);
    }

    public void MarkMaterialAsChanged(Material m, bool sort)
    {
        if (m == null)
            return;
        if (sort)
            sortNeeded = true;
        MarkOnce(m);
    }

    private UIPanelNode AddTransform(Transform t)
    {
        UIPanelNode result = null;
        UIPanelNode last = null;
        while (t != null && t != CachedTransform)
        {
            UIPanelNode existing = GetNode(t);
            if (existing != null)
            {
                if (result == null)
                    result = existing;
                break;
            }
            last = new UIPanelNode(t);
            if (result == null)
                result = last;
            ListNode(t, last);
            t = t.parent;
        }
        return result;
    }

    private void RemoveTransform(Transform t)
    {
        while (!ReferenceEquals(t, null) && UnlistNode(t))
        {
            t = t.parent;
            if (t == null || t == CachedTransform || t.childCount > 1)
                break;
        }
    }

    public void AddWidget(UIWidget w)
    {
        UIPanelNode node = AddTransform(w.CachedTransform);
        if (node == null)
        {
            Debug.LogError(UIToolkitTexts.WidgetOnPanelObjectPrefix + UIToolUtil.GetHierarchy(w.gameObject) + UIToolkitTexts.WidgetOnPanelObjectSuffix, w.gameObject);
            return;
        }
        if (!ReferenceEquals(node.widget, w))
        {
            node.widget = w;
            nodeListStale = true;
        }
        w.PanelNode = node;
        w.TakeRegistration();
        if (widgetSet.Add(w))
        {
            // One still in the list on its way out is first taken out, then added at the end.
            if (leavingWidgets.Contains(w))
                CompactWidgets();
            widgets.Add(w);
            MarkOnce(w.GetMaterial());
            sortNeeded = true;
            if (!w.VisitsOnlyWhenMarked)
                pollingWidgets.Add(w);
        }
    }

    // Whether so many of the nodes (an eighth or more) are concerned that one pass over them all
    // costs less than taking them one by one.
    private bool ManyOfTheNodes(int count) { return count * 8 >= nodeCount; }

    // The next update reads the node states, whatever the engine's counts say.
    internal void ForgetNodeStates() { nodeStatesStand = false; }

    // Lists the widget for the next visit.
    internal void MarkForVisit(UIWidget w)
    {
        w.markedIn = this;
        w.markedBefore = visits;
        markedWidgets.Add(w);
        if (ManyOfTheNodes(markedWidgets.Count))
            visitsAllNext = true;
    }

    // Lists the widget's recolour for the next update.
    internal void ListRecolour(UIWidget w)
    {
        w.recolourListedIn = this;
        w.recolourListedBefore = visits;
        recolouredWidgets.Add(w);
    }

    public void RemoveWidget(UIWidget w)
    {
        UIPanelNode node = GetNode(w.CachedTransform);
        if (node != null)
        {
            if (node.GetVisibleFlag() == 1)
                MarkOnce(w.GetMaterial());
            RemoveTransform(w.CachedTransform);
        }
        if (widgetSet.Remove(w))
        {
            leavingWidgets.Add(w);
            if (!w.VisitsOnlyWhenMarked)
                pollingWidgets.Remove(w);
        }
    }

    public bool IsVisible(UIWidget w)
    {
        if (!w.enabled || !w.gameObject.activeInHierarchy || w.color.a < 0.001f)
            return false;
        return IsInsideClip(w);
    }

    // IsVisible with the widget's activity as this frame's batch read gave it.
    private bool IsVisible(UIWidget w, ref TransformState state)
    {
        if ((state.flags & TransformState.BehaviourEnabled) == 0 || (state.flags & TransformState.ActiveInHierarchy) == 0 || w.m_Color.a < 0.001f)
            return false;
        return IsInsideClip(w);
    }

    private bool IsInsideClip(UIWidget w)
    {
        if (clipping == UIBatchDrawer.ClipMode.None)
            return true;
        Vector2 size = w.GetRelativeSize();
        Vector2 offset = w.GetPivotOffset();
        Vector2 a = new Vector2(offset.x * size.x, offset.y * size.y);
        Vector2 b = new Vector2(a.x + size.x, a.y - size.y);
        Transform t = w.CachedTransform;
        return IsVisible(t.TransformPoint(new Vector3(b.x, b.y, 0f)), t.TransformPoint(new Vector3(b.x, a.y, 0f)),
                         t.TransformPoint(new Vector3(a.x, b.y, 0f)), t.TransformPoint(new Vector3(a.x, a.y, 0f)));
    }

    public bool IsVisible(Vector3 a, Vector3 b, Vector3 c, Vector3 d)
    {
        UpdateTransformMatrix();
        a = worldToLocal.MultiplyPoint3x4(a);
        b = worldToLocal.MultiplyPoint3x4(b);
        c = worldToLocal.MultiplyPoint3x4(c);
        d = worldToLocal.MultiplyPoint3x4(d);
        float[] r = s_Corners;
        r[0] = Mathf.Min(Mathf.Min(a.x, b.x), Mathf.Min(c.x, d.x));
        r[1] = Mathf.Max(Mathf.Max(a.x, b.x), Mathf.Max(c.x, d.x));
        r[2] = Mathf.Min(Mathf.Min(a.y, b.y), Mathf.Min(c.y, d.y));
        r[3] = Mathf.Max(Mathf.Max(a.y, b.y), Mathf.Max(c.y, d.y));
        return !(r[1] < clipMin.x || r[3] < clipMin.y || r[0] > clipMax.x || r[2] > clipMax.y);
    }

    private void UpdateTransformMatrix()
    {
        float now = Time.realtimeSinceStartup;
        if (now != 0f && now == matrixTime)
            return;
        matrixTime = now;
        worldToLocalWrites = CachedTransform.PoseWrites;
        worldToLocal = CachedTransform.worldToLocalMatrix;
        if (clipping == UIBatchDrawer.ClipMode.None)
            return;
        float w = clipRange.z != 0f ? clipRange.z : (cameraCache != null ? cameraCache.pixelWidth : Screen.width);
        float h = clipRange.w != 0f ? clipRange.w : (cameraCache != null ? cameraCache.pixelHeight : Screen.height);
        w *= 0.5f;
        h *= 0.5f;
        clipMin = new Vector2(clipRange.x - w, clipRange.y - h);
        clipMax = new Vector2(clipRange.x + w, clipRange.y + h);
    }

    private int GetChangeFlag(UIPanelNode start)
    {
        int flag = start.changeFlag;
        if (flag != -1)
            return flag;
        flag = 0;
        for (Transform t = start.trans.parent; t != null; t = t.parent)
        {
            UIPanelNode node = GetNode(t);
            if (node == null)
                break;
            if (node.changeFlag != -1)
            {
                flag = node.changeFlag;
                break;
            }
            s_Walk.Add(node);
        }
        for (int i = 0; i < s_Walk.Count; ++i)
            s_Walk[i].changeFlag = flag;
        s_Walk.Clear();
        return flag;
    }

    // Every node's transform and widget read in one call (the same values the properties give; a
    // pose only where its transform was written since the last read); the nodes whose pose or
    // activity changed are flagged.
    // While the last read found no change and neither any read transform's pose, nor any behaviour's
    // enabled state or any game object's activity (the engine's counts of both), nor any widget's
    // alpha across its threshold (ForgetNodeStates) moved since, a read would find no change
    // again: the nodes are not read, and every node's flag stays as the last read left it.
    private void UpdateTransforms()
    {
        bool anyChange = clipChanged;
        uint watchedPoseWrites = Transform.WatchedPoseWrites;
        uint passChanges = Transform.BehaviourPassChanges;
        if (nodeStatesStand && !anyChange && !rebuildAll && !nodeListStale && watchedPoseWrites == statesAtPoseWrites &&
            passChanges == statesAtPassChanges)
        {
            anyNodeChanged = false;
            return;
        }
        statesAtPoseWrites = watchedPoseWrites;
        statesAtPassChanges = passChanges;
        ++nodeStateReads;
        RefreshNodeList();
        Transform.ReadStates(nodeTransforms, nodeWidgets, nodeCount, nodeSeenPoseWrites, nodeStates);
        for (int i = 0; i < nodeCount; ++i)
        {
            UIPanelNode node = nodeList[i];
            if ((nodeStates[i].flags & TransformState.TransformLives) == 0)
            {
                // A widget destroyed with its transform leaves its batch to be refilled without it.
                if (!ReferenceEquals(node.widget, null) && node.GetVisibleFlag() == 1)
                    MarkOnce(node.widget.GetMaterial());
                removedTransforms.Add(nodeTransforms[i]);
            }
            else if (node.HasChanged(ref nodeStates[i]))
            {
                node.changeFlag = 1;
                anyChange = true;
            }
            else
            {
                node.changeFlag = -1;
            }
        }
        // The widgets' visit below takes every widget when a node changed or the panel is remade.
        anyNodeChanged = anyChange || rebuildAll;
        // Every node's flag is now -1 (unchanged) when none changed, none was removed and the panel
        // is not remade.
        nodeStatesStand = !anyChange && !rebuildAll && removedTransforms.Count == 0;
        if (removedTransforms.Count > 0 || nodeListStale)
        {
            for (int i = 0; i < removedTransforms.Count; ++i)
                UnlistNode(removedTransforms[i]);
            removedTransforms.Clear();
            // The states stay in step with the nodes that remain.
            RefreshNodeList();
            Transform.ReadStates(nodeTransforms, nodeWidgets, nodeCount, nodeSeenPoseWrites, nodeStates);
        }
        if (anyChange || rebuildAll)
        {
            for (int i = 0; i < nodeCount; ++i)
            {
                UIPanelNode node = nodeList[i];
                if (ReferenceEquals(node.widget, null) || (nodeStates[i].flags & TransformState.BehaviourLives) == 0)
                    continue;
                if (node.changeFlag == -1)
                    node.changeFlag = GetChangeFlag(node);
                int visible = node.GetVisibleFlag();
                int newVisible = (clipChanged || node.changeFlag == 1) ? (IsVisible(node.widget, ref nodeStates[i]) ? 1 : 0) : visible;
                if (visible != newVisible)
                    node.changeFlag = 1;
                if (node.changeFlag == 1 && (newVisible == 1 || visible != 0))
                {
                    node.SetVisibleFlag(newVisible);
                    // A widget that stays shown and that a kept batch holds is rewritten in its
                    // range after its geometry is updated (UpdateWidgets).
                    if (visible != 1 || newVisible != 1 || !MayRewrite(node.widget))
                        MarkOnce(node.widget.GetMaterial());
                }
            }
        }
        clipChanged = false;
    }

    private void UpdateWidgets()
    {
        RefreshNodeList();
        // Marks made from here on are for the next update.
        List<UIWidget> marks = markedWidgets;
        markedWidgets = visitedMarks;
        visitedMarks = marks;
        ListedWidgets recolours = recolouredWidgets;
        recolouredWidgets = takenRecolours;
        takenRecolours = recolours;
        ++visits;
        uint outerWrites = UISpriteSheet.Entry.s_OuterWrites;
        bool visitAll = visitsAllNext || anyNodeChanged || nodeListRefreshed || outerWrites != seenOuterWrites ||
                        ManyOfTheNodes(marks.Count + pollingWidgets.Count);
        visitsAllNext = false;
        seenOuterWrites = outerWrites;
        nodeListRefreshed = false;
        if (!visitAll)
        {
            // No node changed: only the marked and the polling widgets can find anything to do.
            visitNodes.Clear();
            ListVisits(marks);
            ListVisits(pollingWidgets);
            visitAll = ManyOfTheNodes(visitNodes.Count);
        }
        marks.Clear();
        if (visitAll)
        {
            // The visit of every widget takes the recolours.
            recolours.Clear();
            VisitAllWidgets();
            return;
        }
        // In the nodes' order, as the whole visit takes them. None moved, and so few want their
        // matrices that each reads its own.
        visitNodes.Sort();
        int last = -1;
        for (int k = 0; k < visitNodes.Count; ++k)
        {
            int i = visitNodes[k];
            if (i == last)
                continue;
            last = i;
            VisitWidget(nodeList[i].widget, i, false, false);
        }
        // No visit ran: nothing wrote a pose since this frame's read of the nodes.
        RecolourInPlace(recolours, visitNodes.Count == 0);
        recolours.Clear();
    }

    // Takes back every recolour ticket given.
    private void DrawRecolourTicket()
    {
        if (++s_LastRecolourTicket == 0)
            s_LastRecolourTicket = 1;
        recolourTicket = s_LastRecolourTicket;
        ticketPanelWrites = worldToLocalWrites;
        ticketNormals = generateNormals;
    }

    // The ticket that stands now: a new one once the panel's matrix or the normals setting moved.
    private int RecolourTicketNow()
    {
        if (recolourTicket == 0 || ticketPanelWrites != worldToLocalWrites || ticketNormals != generateNormals)
            DrawRecolourTicket();
        return recolourTicket;
    }

    // The listed recolours of plain sprites, which no visit of this frame took: each is done as its
    // visit would do it, without the polls that find nothing unmarked (its colour into its range of
    // the kept batch, or its batch marked), where that visit would take its colour alone; any other
    // is visited. One not shown, or no longer this panel's, is left as a visit of this frame would
    // leave it.
    // With posesRead, each node's transform's count of pose writes is the one this frame's read of
    // the nodes left in nodeSeenPoseWrites, so that no transform is read again.
    private void RecolourInPlace(ListedWidgets list, bool posesRead)
    {
        uint panelWrites = worldToLocalWrites;
        uint[] seen = nodeSeenPoseWrites;
        int ticket = sortNeeded ? 0 : RecolourTicketNow();
        // The batch the last sprite of the short way wrote into, as the checks of Rewrite found it
        // for that sprite's material, and its fill: the sprites of one batch mostly come one after
        // another, so the checks of the batch are made once for them.
        UIBatchDrawer takenBatch = null;
        Material takenMaterial = null;
        Color[] takenColours = null;
        int takenFill = 0;
        int takenMarks = -1;
        bool takenWritten = false;
        for (int k = 0; k < list.Count; ++k)
        {
            UIWidget w = list[k];
            if (!w.RecolourWaits)
                continue;
            // A sprite holding the ticket whose transform was not written since: the colours go
            // into its range as the checks below would have them go.
            UIWidgetGeometry g = w.Geometry;
            if (ticket != 0 && g.HoldsRecolourTicket(ticket) &&
                (posesRead ? seen[g.ticketNode] : nodeTransforms[g.ticketNode].PoseWrites) == g.ticketPoseWrites)
            {
                UIBatchDrawer batch = w.batchDrawer;
                Material tm = w.OwnMaterial;
                if (!ReferenceEquals(batch, takenBatch) || !ReferenceEquals(tm, takenMaterial) || takenMarks != changedMaterials.Count ||
                    w.batchFill != takenFill)
                {
                    takenBatch = tm != null && MayRewrite(w) ? RewritableBatch(w, tm) : null;
                    takenMaterial = tm;
                    takenMarks = changedMaterials.Count;
                    takenWritten = false;
                    if (!ReferenceEquals(takenBatch, null))
                    {
                        takenColours = takenBatch.KeptColours;
                        takenFill = takenBatch.GetFillCount();
                    }
                }
                if (!ReferenceEquals(takenBatch, null) && w.TakeRecolourInto(takenColours, w.batchStart))
                {
                    if (!takenWritten)
                    {
                        takenWritten = true;
                        takenBatch.MarkRewritten(UIBatchDrawer.ColourChannel);
                    }
                    continue;
                }
            }
            UIPanelNode node = w.PanelNode;
            if (node == null || !ReferenceEquals(node.listedIn, this) || !ReferenceEquals(node.widget, w) || w.GetVisibleFlag() != 1 || w == null)
                continue;
            int i = node.index;
            uint poseWrites = posesRead ? seen[i] : w.CachedTransform.PoseWrites;
            if (w.RecoloursAloneAt(this, poseWrites, panelWrites))
            {
                // The rest of VisitWidget after the geometry update's recolour; the material is the
                // sprite's own, as GetMaterial would give it. Where Rewrite would write the colours
                // alone into the range, they go there at once.
                Material m = w.OwnMaterial;
                if (MayRewrite(w))
                {
                    UIBatchDrawer batch = RewritableBatch(w, m);
                    if (!ReferenceEquals(batch, null) && w.TakeRecolourInto(batch.KeptColours, w.batchStart))
                    {
                        batch.MarkRewritten(UIBatchDrawer.ColourChannel);
                        // The next recolour alone goes the short way while nothing changes.
                        if (ticket != 0)
                            g.recolourTicket = ticket;
                        g.ticketNode = i;
                        g.ticketPoseWrites = poseWrites;
                        continue;
                    }
                }
                TakeRecolourElsewise(w, m);
            }
            else
                VisitForRecolour(w, i);
        }
    }

    // The cases of RecolourInPlace that take more than the colours into the range, out of its loop
    // (inlined, they would make its body many times larger).
    [MethodImpl(MethodImplOptions.NoInlining)]
    private void TakeRecolourElsewise(UIWidget w, Material m)
    {
        w.TakeRecolour();
        if (MayRewrite(w))
            Rewrite(w, m);
        else
            MarkOnce(m);
    }

    [MethodImpl(MethodImplOptions.NoInlining)]
    private void VisitForRecolour(UIWidget w, int i) { VisitWidget(w, i, false, false); }

    // The kept batch whose range the widget's lists are written into, listed as rewritten; null
    // where they are not (the material is marked for a refill, or the batch no longer holds the
    // widget's range as placed: checkedMaterialMarked tells the two apart).
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private UIBatchDrawer RewritableBatch(UIWidget w, Material m)
    {
        // The marked list only grows within a frame, so a material seen unmarked is looked up again
        // once the list grew.
        if (!ReferenceEquals(m, checkedMaterial) || checkedMarkedCount != changedMaterials.Count)
        {
            checkedMaterial = m;
            checkedMarkedCount = changedMaterials.Count;
            checkedMaterialMarked = changedMaterials.Contains(m);
        }
        if (checkedMaterialMarked)
            return null;
        UIBatchDrawer batch = w.batchDrawer;
        if (!ReferenceEquals(batch, checkedBatch))
        {
            checkedBatch = batch;
            checkedBatchLives = batch != null;
        }
        if (!checkedBatchLives || w.batchFill != batch.GetFillCount() || !ReferenceEquals(batch.GetBaseMaterial(), m) ||
            batch.KeepsNormals() != generateNormals || w.Geometry.VertexCount != w.batchCount)
            return null;
        if (!ReferenceEquals(batch, lastRewrittenBatch))
        {
            lastRewrittenBatch = batch;
            if (!rewrittenBatches.Contains(batch))
                rewrittenBatches.Add(batch);
        }
        return batch;
    }

    // The node indices of the listed widgets that this panel's visit would update.
    private void ListVisits(List<UIWidget> list)
    {
        for (int i = 0; i < list.Count; ++i)
        {
            UIWidget w = list[i];
            if (w == null)
                continue;
            UIPanelNode node = w.PanelNode;
            if (node != null && ReferenceEquals(node.listedIn, this) && ReferenceEquals(node.widget, w) && w.GetVisibleFlag() == 1)
                visitNodes.Add(node.index);
        }
    }

    private void VisitAllWidgets()
    {
        // When many widgets will want their matrices (moved or refilled), they are read in one call,
        // once the first of them is met (a panel at rest makes one pass); a widget takes its own
        // only while its transform was not written since (else it reads it itself), so the choice
        // changes no value.
        bool counted = false;
        bool read = false;
        for (int i = 0; i < nodeCount; ++i)
        {
            UIPanelNode node = nodeList[i];
            UIWidget w = node.widget;
            if (ReferenceEquals(w, null) || w.GetVisibleFlag() != 1)
                continue;
            bool moved = node.changeFlag == 1;
            if (!counted && (moved || w.RefillsNext))
            {
                counted = true;
                int wanting = 0;
                for (int j = i; j < nodeCount; ++j)
                {
                    UIPanelNode other = nodeList[j];
                    if (!ReferenceEquals(other.widget, null) && other.widget.GetVisibleFlag() == 1 && (other.changeFlag == 1 || other.widget.RefillsNext))
                        ++wanting;
                }
                if (ManyOfTheNodes(wanting))
                {
                    read = true;
                    Transform.ReadLocalToWorldMatrices(nodeTransforms, nodeCount, nodeMatrices, nodeMatrixWrites);
                }
            }
            if (w == null)
                continue;
            VisitWidget(w, i, moved, read);
        }
    }

    // The widget of node i updates its geometry; a changed one rewrites its range or marks its batch.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void VisitWidget(UIWidget w, int i, bool moved, bool read)
    {
        if (w.UpdateGeometry(ref worldToLocal, moved, ref nodeMatrices[i], read ? nodeMatrixWrites[i] : 0u, this, worldToLocalWrites) || moved)
            TakeGeometryChange(w);
    }

    // A changed widget that a kept batch holds rewrites its range; any other refills its batch.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void TakeGeometryChange(UIWidget w)
    {
        if (MayRewrite(w))
            Rewrite(w, w.GetMaterial());
        else
            MarkOnce(w.GetMaterial());
    }

    // The small helpers this pass calls for each widget (here, in the widget, its geometry and its
    // batch) are marked for inlining: the ahead-of-time compiler inlines none by itself, not even a
    // field read behind a test, and each call costs a prologue, a safepoint poll and an epilogue.

    // True when a kept batch of this panel placed the widget and the widgets' order stands so far
    // this frame (FinishRewrites makes the final test).
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private bool MayRewrite(UIWidget w)
    {
        return ReferenceEquals(w.batchPanel, this) && w.batchFill != 0 && !sortNeeded;
    }

    // The widget's geometry into its range of its kept batch now, while its lists are fresh in the
    // cache, unless its batch is refilled anyway, the batch no longer holds the fill that placed it
    // (the widgets' order, visibility or set changed since), or its vertices are not as many as its
    // range: then the batch is refilled whole. A batch that this frame goes on to refill (marked
    // later, or resorted) is filled over the ranges written, so an early write never shows. Only
    // the changed channels are uploaded.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void Rewrite(UIWidget w, Material m)
    {
        UIBatchDrawer batch = RewritableBatch(w, m);
        if (batch != null)
            batch.MarkRewritten(w.Geometry.WriteInto(batch, w.batchStart));
        else if (!checkedMaterialMarked)
            MarkOnce(m);
    }

    // After the frame's writes: a resort refills every batch written (its ranges no longer hold),
    // and a batch destroyed meanwhile is made again by a refill of its material.
    private void FinishRewrites(bool sorted)
    {
        for (int i = 0; i < rewrittenBatches.Count; ++i)
        {
            UIBatchDrawer batch = rewrittenBatches[i];
            if (sorted || batch == null)
                MarkOnce(batch.GetBaseMaterial());
        }
        checkedMaterial = null;
        checkedMarkedCount = -1;
        checkedBatch = null;
        lastRewrittenBatch = null;
    }

    private void UploadRewritten()
    {
        for (int i = 0; i < rewrittenBatches.Count; ++i)
            rewrittenBatches[i].UploadRewritten();
        rewrittenBatches.Clear();
    }

    // The widgets' order changed: no kept batch may be rewritten in place before its next fill.
    private void ForgetLayouts()
    {
        DrawRecolourTicket();
        for (int i = 0; i < drawers.Count; ++i)
            if (!ReferenceEquals(drawers[i], null))
                drawers[i].ForgetLayout();
    }

    private UIBatchDrawer GetDrawer(Material m, bool create)
    {
        foreach (UIBatchDrawer drawer in GetDrawers())
            if (drawer.GetBaseMaterial() == m)
                return drawer;
        if (!create)
            return null;
        var go = new GameObject(UIToolkitTexts.DrawerObjectPrefix + m.name + UIToolkitTexts.DrawerObjectSuffix);
        go.hideFlags = (HideFlags)(debugMode == DebugMode.ShowDrawers ? ShownFlags : HiddenFlags);
        go.layer = gameObject.layer;
        UIBatchDrawer created = go.AddComponent<UIBatchDrawer>();
        created.SetBaseMaterial(m);
        drawers.Add(created);
        return created;
    }

    private void Fill(Material m)
    {
        DrawRecolourTicket();
        CompactWidgets();
        for (int i = widgets.Count - 1; i >= 0; --i)
            if (widgets[i] == null)
            {
                widgetSet.Remove(widgets[i]);
                pollingWidgets.Remove(widgets[i]);
                widgets.RemoveAt(i);
            }
        for (int i = 0; i < widgets.Count; ++i)
        {
            UIWidget w = widgets[i];
            if (w.GetVisibleFlag() != 1 || w.GetMaterial() != m)
                continue;
            if (GetWidgetNode(w) != null)
            {
                w.batchStart = verts.count;
                w.WriteToBuffers(verts, uvs, cols, generateNormals ? normals : null, generateNormals ? tangents : null);
                w.batchCount = verts.count - w.batchStart;
                s_Placed.Add(w);
            }
            else
                Debug.LogError(UIToolkitTexts.WidgetWithoutNode + UIToolUtil.GetHierarchy(w.gameObject), this);
        }
        if (verts.count > 0)
        {
            UIBatchDrawer drawer = GetDrawer(m, true);
            drawer.SetPrePass(prePass);
            drawer.SetGeometry(verts, generateNormals ? normals : null, generateNormals ? tangents : null, uvs, cols);
            int fill = drawer.GetFillCount();
            for (int i = 0; i < s_Placed.Count; ++i)
            {
                UIWidget w = s_Placed[i];
                w.batchPanel = this;
                w.batchDrawer = drawer;
                w.batchFill = fill;
            }
        }
        else
        {
            UIBatchDrawer drawer = GetDrawer(m, false);
            if (drawer != null)
            {
                drawer.ForgetLayout();
                drawers.Remove(drawer);
                UIToolUtil.DestroyImmediate(drawer.gameObject);
            }
        }
        s_Placed.Clear();
        verts.Clear();
        normals.Clear();
        tangents.Clear();
        uvs.Clear();
        cols.Clear();
    }

    private void UpdateDrawers()
    {
        Vector4 range = Vector4.zero;
        if (clipping != UIBatchDrawer.ClipMode.None)
            range = new Vector4(clipRange.x, clipRange.y, clipRange.z * 0.5f, clipRange.w * 0.5f);
        if (range.z == 0f)
            range.z = Screen.width * 0.5f;
        if (range.w == 0f)
            range.w = Screen.height * 0.5f;
        Transform t = CachedTransform;
        for (int i = 0; i < drawers.Count; ++i)
        {
            UIBatchDrawer drawer = drawers[i];
            if (drawer == null)
                continue;
            drawer.SetClipping(clipping);
            drawer.SetClipRange(range);
            drawer.SetClipSoftness(clipSoftness);
            drawer.SetPrePass(prePass);
            Transform dt = drawer.CachedTransform;
            dt.position = t.position;
            dt.rotation = t.rotation;
            dt.localScale = t.lossyScale;
        }
    }

    private void FindCamera()
    {
        // The event camera of the layer, else the first camera that draws it.
        UICamera events = UICamera.FindEventCameraForLayer(layer);
        cameraCache = events != null ? events.OwnCamera : UIToolUtil.FindCameraForLayer(layer);
    }

    public Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max)
    {
        float hx = clipRange.z * 0.5f;
        float hy = clipRange.w * 0.5f;
        Vector2 areaMin = new Vector2(clipRange.x - hx, clipRange.y - hy);
        Vector2 areaMax = new Vector2(clipRange.x + hx, clipRange.y + hy);
        if (clipping == UIBatchDrawer.ClipMode.SoftClip)
        {
            areaMin += clipSoftness;
            areaMax -= clipSoftness;
        }
        Vector2 offset = UIMathUtil.ConstrainRect(min, max, areaMin, areaMax);
        return new Vector3(offset.x, offset.y, 0f);
    }

    public bool ConstrainTargetToBounds(Transform target, ref Bounds bounds, bool immediate)
    {
        Vector3 offset = CalculateConstrainOffset(bounds.min, bounds.max);
        if (offset.magnitude == 0f)
            return false;
        if (immediate)
        {
            target.localPosition += offset;
            bounds.center += offset;
            UISpringMove running = target.GetComponent<UISpringMove>();
            if (running != null)
                running.enabled = false;
            return true;
        }
        UISpringMove spring = UISpringMove.Begin(target.gameObject, target.localPosition + offset, 13f);
        spring.ignoreTimeScale = true;
        spring.worldSpace = false;
        return true;
    }

    public bool ConstrainTargetToBounds(Transform target, bool immediate)
    {
        Bounds bounds = UIMathUtil.CalculateRelativeWidgetBounds(CachedTransform, target);
        return ConstrainTargetToBounds(target, ref bounds, immediate);
    }

    private void Start()
    {
        layer = gameObject.layer;
        FindCamera();
    }

    private void OnEnable()
    {
        DrawRecolourTicket();
        CompactWidgets();
        for (int i = 0; i < widgets.Count; ++i)
            if (widgets[i] != null)
                AddWidget(widgets[i]);
        rebuildAll = true;
    }

    private void OnDisable()
    {
        ForgetLayouts();
        DrawRecolourTicket();
        for (int i = drawers.Count - 1; i >= 0; --i)
            if (drawers[i] != null)
                UIToolUtil.DestroyImmediate(drawers[i].gameObject);
        drawers.Clear();
        changedMaterials.Clear();
        rewrittenBatches.Clear();
        checkedMaterial = null;
        checkedMarkedCount = -1;
        checkedBatch = null;
        lastRewrittenBatch = null;
        UnlistAllNodes();
    }

    private void LateUpdate()
    {
        UpdateTransformMatrix();
        UpdateTransforms();
        if (layer != CachedGameObject.layer)
        {
            layer = CachedGameObject.layer;
            FindCamera();
            SetChildLayer(CachedTransform, layer);
            for (int i = 0; i < drawers.Count; ++i)
                if (drawers[i] != null)
                    drawers[i].gameObject.layer = layer;
        }
        UpdateWidgets();
        bool sorted = sortNeeded;
        if (sortNeeded)
        {
            sortNeeded = false;
            CompactWidgets();
            widgets.Sort(sortOrder);
            ForgetLayouts();
        }
        FinishRewrites(sorted);
        for (int i = 0; i < changedMaterials.Count; ++i)
            Fill(changedMaterials[i]);
        UploadRewritten();
        UpdateDrawers();
        changedMaterials.Clear();
        rebuildAll = false;
    }
}
