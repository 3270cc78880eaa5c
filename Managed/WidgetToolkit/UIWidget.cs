using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.CompilerServices;
using VezerEngine;

// Base of every drawable element. A widget keeps a colour, a pivot, a depth and a material, fills
// its own quads in a unit space (origin at the rectangle's top-left corner, y downward) and hands
// them, moved into its panel's space, to the panel that batches one mesh per material.
public abstract class UIWidget : MonoBehaviour
{
    public enum AnchorPoint
    {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight,
    }

    // The serialized fields a panel's visit reads are held behind properties that mark the widget
    // for its panel's next visit; each keeps its field's key in the data.
    [SerializeField, SerializeAs("material")]
    private Material m_Material;
    private Transform transformCache;
    private Texture mainTextureCache;
    private UIWidgetPanel panel;
    private GameObject gameObjectCache;
    private readonly UIWidgetGeometry geometry = new UIWidgetGeometry();
    // Read as a field by the panel's per-node tests (no call for each node).
    [SerializeField, SerializeAs("color")]
    internal Color m_Color = Color.white;
    public AnchorPoint pivot = AnchorPoint.Center;
    public int depth;
    private bool m_Changed = true;
    // Only the colour changed since the last fill: a widget whose fill is all in its colour takes
    // the new one without filling again.
    private bool colourChanged;
    private int visibleFlag = -1;
    // The panel whose layer the last check found equal to this widget's, and the engine's count of
    // layer writes then (null: no check to rely on).
    private UIWidgetPanel layerCheckedFor;
    private uint layerCheckedAt;
    // The transform's count of pose writes when its scale's z was last found 1 (0: not since).
    private uint scaleCheckedAt;
    // The order in which panels first took the widgets (from 1; 0: never taken), which keeps
    // widgets of equal depth in one order from one rebuild to the next.
    private int registration;
    private static int s_LastRegistration;
    // Update found nothing to do twice running and told the engine so (RestUpdateUntilChanged):
    // the engine passes over it until the transform, a layer or a wrapper's link changes. A write
    // of the panel, which Update also reads, takes the rest back. May stay set after the engine
    // woke the widget by itself; the next Update clears it.
    private bool updateRests;
    // Whether the Update the engine calls is this class's own (no class below declares one): 0 not
    // known yet, 1 yes, -1 no. Only then may the widget rest.
    private sbyte ownUpdate;
    private static readonly Dictionary<Type, bool> s_OwnUpdate = new Dictionary<Type, bool>();
    // The panel this widget is marked in for its next visit, and that panel's count of visits
    // then: a mark holds while the count stands.
    internal UIWidgetPanel markedIn;
    internal int markedBefore;
    // The same for a recolour listed apart from the marks (MarkRecolour).
    internal UIWidgetPanel recolourListedIn;
    internal int recolourListedBefore;
    // VisitsOnlyWhenMarked, once asked: 0 not yet, 1 yes, -1 no (a class's answer never changes).
    private sbyte onlyWhenMarked;

    // The panel's change test reads whether the alpha is above its threshold: a write that takes
    // it across tells the panel (SetColor also marks the recolour; a write here alone does not).
    public Color color
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get { return m_Color; }
        set
        {
            NoteAlpha(value.a);
            m_Color = value;
        }
    }

    // The panel reads the node states again at its next update when the alpha crosses the
    // threshold of its change test (UIPanelNode.HasChanged).
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void NoteAlpha(float alpha)
    {
        if ((m_Color.a > UIPanelNode.ShownAlpha) != (alpha > UIPanelNode.ShownAlpha) && !ReferenceEquals(panel, null))
            panel.ForgetNodeStates();
    }

    public Material material
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get { return m_Material; }
        set
        {
            m_Material = value;
            geometry.RevokeRecolourTicket();
            MarkForVisit();
        }
    }

    // The next geometry update refills: set by any change to what the fill gives.
    protected bool changed
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get { return m_Changed; }
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        set
        {
            m_Changed = value;
            if (value)
            {
                geometry.RevokeRecolourTicket();
                MarkForVisit();
            }
        }
    }

    // Puts the widget on its panel's list for the next visit: a panel visits a widget whose
    // transform and activity stand only when it is marked, or when its class may change without a
    // mark (VisitsOnlyWhenMarked).
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    protected void MarkForVisit()
    {
        UIWidgetPanel p = panel;
        if (!ReferenceEquals(p, null) && !p.visitsAllNext && (!ReferenceEquals(markedIn, p) || markedBefore != p.visits))
            p.MarkForVisit(this);
    }

    // A recolour: a widget whose visit finds nothing unmarked is listed with its panel apart from
    // the marks, so that a frame whose nodes all stand takes its colour without visiting it
    // (UIWidgetPanel.RecolourInPlace); any other is marked for a visit.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void MarkRecolour()
    {
        UIWidgetPanel p = panel;
        if (ReferenceEquals(p, null) || p.visitsAllNext)
            return;
        if (onlyWhenMarked == 0)
            onlyWhenMarked = VisitsOnlyWhenMarked ? (sbyte)1 : (sbyte)-1;
        if (onlyWhenMarked < 0)
        {
            if (!ReferenceEquals(markedIn, p) || markedBefore != p.visits)
                p.MarkForVisit(this);
        }
        else if (!ReferenceEquals(recolourListedIn, p) || recolourListedBefore != p.visits)
            p.ListRecolour(this);
    }

    // For a plain sprite listed by MarkRecolour (whose material is its own while it lives, and whose
    // fill is all in its colour): true when its visit would take its colour alone. A recolour waits,
    // no refill is wanted, the material lives, and the panel vertices were made with the matrices of
    // now, so that they are not remade.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal bool RecoloursAlone(UIWidgetPanel source, uint panelWrites)
    {
        return colourChanged && !m_Changed && m_Material != null &&
               (!geometry.HasVertices || geometry.MadeWith(source, CachedTransform.PoseWrites, panelWrites));
    }

    // RecoloursAlone, with the transform's count of pose writes given by the caller (the panel's
    // read of this frame, when nothing could write a pose since).
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal bool RecoloursAloneAt(UIWidgetPanel source, uint writes, uint panelWrites)
    {
        return colourChanged && !m_Changed && m_Material != null &&
               (!geometry.HasVertices || geometry.MadeWith(source, writes, panelWrites));
    }

    // The material field itself: what a plain sprite's GetMaterial gives while the field holds a live
    // material (as RecoloursAlone found it).
    internal Material OwnMaterial { [MethodImpl(MethodImplOptions.AggressiveInlining)] get { return m_Material; } }

    // The colour taken as the visit's Recolour takes it, when RecoloursAlone.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal void TakeRecolour()
    {
        colourChanged = false;
        geometry.SetColour(color);
    }

    // TakeRecolour, with the new colours written straight into the widget's range of kept colours
    // from start, when its lists have gone into its batch whole since they last changed: true when
    // done, as TakeRecolour and the geometry's WriteInto would leave it; false, with nothing done,
    // otherwise.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal bool TakeRecolourInto(Color[] kept, int start)
    {
        if (!geometry.RecolourInto(ref m_Color, kept, start, batchCount))
            return false;
        colourChanged = false;
        return true;
    }

    internal bool RecolourWaits { [MethodImpl(MethodImplOptions.AggressiveInlining)] get { return colourChanged; } }

    // True when every change a visit of this widget could find comes with a mark: the sprite's
    // poll reads only marked fields (its name, material and changes) and its record's rectangle,
    // whose writes the panel counts. Other classes poll what they like each frame.
    internal virtual bool VisitsOnlyWhenMarked { get { return false; } }

    public UIWidgetGeometry Geometry { get { return geometry; } }

    // Where the last fill of a batch put this widget's vertices: the panel and batch, the count of
    // that fill, the first vertex and how many. Good while the batch still holds that fill.
    internal UIWidgetPanel batchPanel;
    internal UIBatchDrawer batchDrawer;
    internal int batchFill;
    internal int batchStart;
    internal int batchCount;

    // The record of this widget's transform in the panel that last took it (the panel checks that
    // it still lists it).
    public UIPanelNode PanelNode { get; set; }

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

    public bool IsChanged { get { return changed || colourChanged; } }

    // True when the next geometry update is known to refill (a recolour alone of a widget that fills
    // in its colour keeps its vertices, and mostly their matrix too).
    internal bool RefillsNext { [MethodImpl(MethodImplOptions.AggressiveInlining)] get { return changed || (colourChanged && !FillsInWidgetColour()); } }

    public virtual void OnFill(FastList<Vector3> verts, FastList<Vector2> uvs, FastList<Color> cols) { }

    public virtual bool OnUpdate() { return false; }

    protected virtual void OnStart() { }

    public virtual bool KeepsMaterial() { return false; }

    // True when every colour OnFill gives is the widget's colour (as AddQuad gives it).
    protected virtual bool FillsInWidgetColour() { return false; }

    public virtual Vector2 GetRelativeSize() { return Vector2.one; }

    public virtual Vector2 GetPivotOffset()
    {
        int p = (int)pivot;
        return new Vector2(-0.5f * (p % 3), 0.5f * (p / 3));
    }

    public virtual void MakePixelPerfect()
    {
        Transform t = CachedTransform;
        Vector3 scale = t.localScale;
        int w = Mathf.RoundToInt(scale.x);
        int h = Mathf.RoundToInt(scale.y);
        Vector3 position = t.localPosition;
        position.z = Mathf.RoundToInt(position.z);
        if (w % 2 == 1 && (pivot == AnchorPoint.Top || pivot == AnchorPoint.Center || pivot == AnchorPoint.Bottom))
            position.x = Mathf.Floor(position.x) + 0.5f;
        else
            position.x = Mathf.RoundToInt(position.x);
        if (h % 2 == 1 && (pivot == AnchorPoint.Left || pivot == AnchorPoint.Center || pivot == AnchorPoint.Right))
            position.y = Mathf.Ceil(position.y) - 0.5f;
        else
            position.y = Mathf.RoundToInt(position.y);
        t.localPosition = position;
        t.localScale = new Vector3(w, h, 1f);
    }

    public virtual void MarkAsChanged() { changed = true; }

    public void SetMaterial(Material value)
    {
        if (material == value)
            return;
        if (material != null && panel != null)
            panel.RemoveWidget(this);
        SetPanelField(null);
        material = value;
        mainTextureCache = null;
        if (value != null)
            CreatePanel();
    }

    public virtual Material GetMaterial() { return material; }

    public Color GetColor() { return color; }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void SetColor(Color value)
    {
        // Color's != (Vector4's squared distance, the same terms in the same order), written out:
        // no conversions and no call.
        float r = m_Color.r - value.r;
        float g = m_Color.g - value.g;
        float b = m_Color.b - value.b;
        float a = m_Color.a - value.a;
        if (r * r + g * g + b * b + a * a >= 9.99999944E-11f)
        {
            NoteAlpha(value.a);
            m_Color = value;
            colourChanged = true;
            MarkRecolour();
        }
    }

    public float GetAlpha() { return color.a; }

    public void SetAlpha(float value)
    {
        Color c = color;
        c.a = value;
        SetColor(c);
    }

    public AnchorPoint GetPivot() { return pivot; }

    public void SetPivot(AnchorPoint value)
    {
        if (pivot != value)
        {
            pivot = value;
            changed = true;
        }
    }

    public int GetDepth() { return depth; }

    public void SetDepth(int value)
    {
        if (depth == value)
            return;
        depth = value;
        if (panel != null)
            panel.MarkMaterialAsChanged(GetMaterial(), true);
    }

    public Transform CachedTransform
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get
        {
            if (transformCache == null)
                transformCache = transform;
            return transformCache;
        }
    }

    public Texture GetMainTexture()
    {
        if (mainTextureCache == null)
        {
            Material m = GetMaterial();
            if (m != null)
                mainTextureCache = m.mainTexture;
        }
        return mainTextureCache;
    }

    public UIWidgetPanel GetPanel()
    {
        if (panel == null)
            CreatePanel();
        return panel;
    }

    public void SetPanel(UIWidgetPanel value) { SetPanelField(value); }

    // Every write of the panel goes through here: a resting Update would otherwise not see it.
    private void SetPanelField(UIWidgetPanel value)
    {
        panel = value;
        geometry.RevokeRecolourTicket();
        if (updateRests)
        {
            updateRests = false;
            WakeUpdate();
        }
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public int GetVisibleFlag() { return visibleFlag; }

    public void SetVisibleFlag(int value)
    {
        if (visibleFlag != value)
            geometry.RevokeRecolourTicket();
        visibleFlag = value;
    }

    public Vector2 GetSize() { return GetRelativeSize(); }

    public static int CompareByDepth(UIWidget a, UIWidget b)
    {
        if (a.depth > b.depth)
            return 1;
        return a.depth < b.depth ? -1 : 0;
    }

    // By depth, equal depths in the order a panel first took them: a total order, so any sort
    // gives the same list.
    public static int CompareByDepthThenRegistration(UIWidget a, UIWidget b)
    {
        int byDepth = CompareByDepth(a, b);
        if (byDepth != 0)
            return byDepth;
        return a.registration.CompareTo(b.registration);
    }

    // Called by a panel that takes the widget; the first one numbers it.
    public void TakeRegistration()
    {
        if (registration == 0)
            registration = ++s_LastRegistration;
    }

    public void CreatePanel()
    {
        if (panel != null || !enabled || !gameObject.activeInHierarchy)
            return;
        JoinPanelWithMaterial();
    }

    // The rest of CreatePanel once the widget is known to be enabled on an active game object: the
    // per-frame step of a widget without a panel (one without a material yet) comes here, as the
    // player calls Update only then, so it spares the three engine calls of those two checks.
    private void JoinPanelWithMaterial()
    {
        if (GetMaterial() != null)
            JoinPanel();
    }

    // The rest of JoinPanelWithMaterial once the widget has its material.
    private void JoinPanel()
    {
        SetPanelField(UIWidgetPanel.Find(CachedTransform));
        if (panel != null)
        {
            CheckLayer();
            panel.AddWidget(this);
            changed = true;
        }
    }

    public void CheckLayer()
    {
        if (panel != null && panel.CachedGameObject.layer != CachedGameObject.layer)
        {
            Debug.LogWarning(UIToolkitTexts.LayerMismatch, this);
            CachedGameObject.layer = panel.CachedGameObject.layer;
        }
    }

    public void CheckParent()
    {
        if (panel == null)
            return;
        for (Transform t = CachedTransform.parent; t != null; t = t.parent)
        {
            if (t == panel.CachedTransform)
                return;
            if (!panel.WatchesTransform(t))
            {
                SetMaterial(null);
                SetPanelField(null);
                CreatePanel();
                return;
            }
        }
    }

    public bool UpdateGeometry(Matrix4x4 worldToPanel, bool transformChanged)
    {
        Matrix4x4 unknown = Matrix4x4.identity;
        return UpdateGeometry(ref worldToPanel, transformChanged, ref unknown, 0u, null, 0u);
    }

    // The unit space to panel space matrix worldToPanel * (the transform's local-to-world matrix),
    // and the transform's count of pose writes it belongs to: the local-to-world matrix read before
    // while the count is still readWrites (0: none was read), else read now.
    private void PanelMatrix(ref Matrix4x4 worldToPanel, ref Matrix4x4 read, uint readWrites, out Matrix4x4 m, out uint writes)
    {
        Transform t = CachedTransform;
        writes = t.PoseWrites;
        if (readWrites != 0u && writes == readWrites)
        {
            UIMathUtil.Multiply(ref worldToPanel, ref read, out m);
            return;
        }
        Matrix4x4 world = t.localToWorldMatrix;
        UIMathUtil.Multiply(ref worldToPanel, ref world, out m);
    }

    // UpdateGeometry with the transform's matrix as the panel read it for many widgets at once, at
    // the transform's count of pose writes readWrites, and the panel's matrix (passed by reference,
    // not copied for each widget) as worked out at the count panelWrites of the panel's transform.
    // The tests a widget at rest answers come first; the work of a change is in the methods below,
    // so that a widget at rest sets up none of their matrices.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal bool UpdateGeometry(ref Matrix4x4 worldToPanel, bool transformChanged, ref Matrix4x4 localToWorld, uint readWrites,
                                 UIWidgetPanel source, uint panelWrites)
    {
        if (GetMaterial() == null)
        {
            // Without a material the widget looks for one again at the next visit.
            MarkForVisit();
            return false;
        }
        if (OnUpdate() || changed || (colourChanged && !FillsInWidgetColour()))
        {
            Refill(ref worldToPanel, ref localToWorld, readWrites, source, panelWrites);
            return true;
        }
        if (colourChanged)
        {
            Recolour(ref worldToPanel, ref localToWorld, readWrites, source, panelWrites);
            return true;
        }
        if (transformChanged && geometry.HasVertices)
            Retransform(ref worldToPanel, ref localToWorld, readWrites, source, panelWrites);
        return false;
    }

    private void Refill(ref Matrix4x4 worldToPanel, ref Matrix4x4 localToWorld, uint readWrites, UIWidgetPanel source, uint panelWrites)
    {
        changed = false;
        colourChanged = false;
        geometry.Clear();
        OnFill(geometry.verts, geometry.uvs, geometry.cols);
        // The list OnFill was handed is the fill's for that call only.
        geometry.CountColours();
        if (geometry.HasVertices)
        {
            Vector2 offset = GetPivotOffset();
            Vector2 size = GetRelativeSize();
            geometry.ApplyOffset(new Vector3(offset.x * size.x, offset.y * size.y, 0f));
            uint writes;
            Matrix4x4 m;
            PanelMatrix(ref worldToPanel, ref localToWorld, readWrites, out m, out writes);
            geometry.ApplyTransform(ref m, source, writes, panelWrites);
        }
    }

    // What a fill would give: the same vertices, every colour the widget's, and the same
    // panel-space vertices when the matrix is the one they were made with (known without working
    // it out while neither transform was written since). The matrices are set up only in the
    // method below, so that the common case takes none.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void Recolour(ref Matrix4x4 worldToPanel, ref Matrix4x4 localToWorld, uint readWrites, UIWidgetPanel source, uint panelWrites)
    {
        colourChanged = false;
        geometry.SetColour(color);
        if (geometry.HasVertices && !geometry.MadeWith(source, CachedTransform.PoseWrites, panelWrites))
            RemakePanelVertices(ref worldToPanel, ref localToWorld, readWrites, source, panelWrites);
    }

    private void RemakePanelVertices(ref Matrix4x4 worldToPanel, ref Matrix4x4 localToWorld, uint readWrites, UIWidgetPanel source, uint panelWrites)
    {
        uint writes;
        Matrix4x4 m;
        PanelMatrix(ref worldToPanel, ref localToWorld, readWrites, out m, out writes);
        geometry.ApplyTransformUnlessSame(ref m, source, writes, panelWrites);
    }

    private void Retransform(ref Matrix4x4 worldToPanel, ref Matrix4x4 localToWorld, uint readWrites, UIWidgetPanel source, uint panelWrites)
    {
        uint writes;
        Matrix4x4 m;
        PanelMatrix(ref worldToPanel, ref localToWorld, readWrites, out m, out writes);
        geometry.ApplyTransform(ref m, source, writes, panelWrites);
    }

    // One quad from (x0, y0) top left to (x1, y1) bottom right over the texture rectangle u0..u1
    // (v0 at the bottom), corners in the drawer's order: top right, bottom right, bottom left,
    // top left.
    protected void AddQuad(FastList<Vector3> verts, FastList<Vector2> uvs, FastList<Color> cols,
                           float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1)
    {
        verts.Add(new Vector3(x1, y0, 0f));
        verts.Add(new Vector3(x1, y1, 0f));
        verts.Add(new Vector3(x0, y1, 0f));
        verts.Add(new Vector3(x0, y0, 0f));
        uvs.Add(new Vector2(u1, v1));
        uvs.Add(new Vector2(u1, v0));
        uvs.Add(new Vector2(u0, v0));
        uvs.Add(new Vector2(u0, v1));
        cols.Add(color);
        cols.Add(color);
        cols.Add(color);
        cols.Add(color);
    }

    public void WriteToBuffers(FastList<Vector3> v, FastList<Vector2> u, FastList<Color> c, FastList<Vector3> n, FastList<Vector4> t)
    {
        geometry.WriteToBuffers(v, u, c, n, t);
    }

    protected virtual void Awake()
    {
        // One widget per object: a later one removes itself, the first stays.
        UIWidget[] widgets = GetComponents<UIWidget>();
        if (widgets.Length > 1 && widgets[0] != this)
        {
            Debug.LogError(UIToolkitTexts.DuplicateWidget, this);
            UIToolUtil.Destroy(this);
        }
    }

    protected virtual void OnEnable()
    {
        changed = true;
        if (!KeepsMaterial())
        {
            material = null;
            mainTextureCache = null;
        }
        if (panel != null && GetMaterial() != null)
            panel.MarkMaterialAsChanged(material, false);
    }

    protected virtual void Start()
    {
        OnStart();
        CreatePanel();
    }

    // CheckLayer, without reading the two layers again while no layer was written since they were
    // last found equal for this panel: the check would find them equal again (and a destroyed
    // panel is passed over by both). True when that check stood.
    private bool CheckLayerUnlessUnchanged()
    {
        uint changes = GameObject.LayerChanges;
        if (!ReferenceEquals(layerCheckedFor, null) && ReferenceEquals(layerCheckedFor, panel) && changes == layerCheckedAt)
            return true;
        layerCheckedFor = null;
        if (panel == null)
            return false;
        if (panel.CachedGameObject.layer != CachedGameObject.layer)
        {
            Debug.LogWarning(UIToolkitTexts.LayerMismatch, this);
            CachedGameObject.layer = panel.CachedGameObject.layer;
            return false;
        }
        layerCheckedFor = panel;
        layerCheckedAt = changes;
        return false;
    }

    protected virtual void Update()
    {
        updateRests = false;
        if (panel == null)
        {
            // Without a panel no layer check stands (a panel joined now is checked as it is
            // joined), and the widget does not rest.
            layerCheckedFor = null;
            if (GetMaterial() != null)
                JoinPanel();
            KeepScaleFlat();
            return;
        }
        bool layerStood = CheckLayerUnlessUnchanged();
        bool panelStood = true;
        bool scaleStood = KeepScaleFlat();
        // Nothing was done, and the next Update would do nothing while the transform, the layers
        // and the panel (alive, as long as no wrapper's link changes) stand: the engine may pass
        // over it until then. A widget that moves every frame never rests.
        if (layerStood && panelStood && scaleStood && UpdateIsOwn())
        {
            updateRests = true;
            RestUpdateUntilChanged();
        }
    }

    // True when no class below this one declares an Update: the engine calls this one.
    private bool UpdateIsOwn()
    {
        if (ownUpdate == 0)
        {
            Type type = GetType();
            bool own;
            if (!s_OwnUpdate.TryGetValue(type, out own))
            {
                own = true;
                const BindingFlags declared = BindingFlags.DeclaredOnly | BindingFlags.Instance | BindingFlags.Static | BindingFlags.Public | BindingFlags.NonPublic;
                for (Type t = type; t != null && t != typeof(UIWidget); t = t.BaseType)
                    if (t.GetMember("Update", MemberTypes.Method, declared).Length > 0)
                    {
                        own = false;
                        break;
                    }
                s_OwnUpdate[type] = own;
            }
            ownUpdate = own ? (sbyte)1 : (sbyte)-1;
        }
        return ownUpdate > 0;
    }

    // The scale's z made 1, without reading the scale again while the transform was not written
    // since it was last found 1. True when that check stood.
    private bool KeepScaleFlat()
    {
        // CachedTransform, without the call each frame.
        Transform t = transformCache;
        if (t == null)
            t = CachedTransform;
        uint writes = t.PoseWrites;
        if (writes != 0u && writes == scaleCheckedAt)
            return true;
        Vector3 scale = t.localScale;
        if (scale.z != 1f)
        {
            t.localScale = new Vector3(scale.x, scale.y, 1f);
            writes = t.PoseWrites;
        }
        scaleCheckedAt = writes;
        return false;
    }

    protected virtual void OnDisable()
    {
        if (!KeepsMaterial())
            SetMaterial(null);
        SetPanelField(null);
    }

    protected virtual void OnDestroy()
    {
        if (panel != null)
        {
            panel.RemoveWidget(this);
            SetPanelField(null);
        }
    }
}
