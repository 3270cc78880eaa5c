using System.Runtime.CompilerServices;
using VezerEngine;

// One widget's geometry: the lists it fills in its unit space and their copy in panel space with
// one normal and one tangent.
public class UIWidgetGeometry
{
    public FastList<Vector3> verts = new FastList<Vector3>();
    public FastList<Vector2> uvs = new FastList<Vector2>();
    public FastList<Vector3> panelVerts = new FastList<Vector3>();
    private FastList<Color> colours = new FastList<Color>();
    // A recolour not yet written into the colour list: every one of its knownColourCount colours is
    // pendingColour. It is written into the list only when the list is read; a batch's rewrite takes
    // the colour from here, so that a widget recoloured frame after frame leaves its list untouched.
    // knownColourCount is the list's count as the widget's last fill left it, known (not -1) only
    // while the list was not handed out since.
    private bool colourPending;
    private Color pendingColour;
    private int knownColourCount = -1;

    // The fill's colours, as many as it gave. Handing the list out forgets its count (the holder may
    // change it): a recolour after that writes the list at once.
    public FastList<Color> cols
    {
        get
        {
            WritePendingColour();
            knownColourCount = -1;
            recolourTicket = 0;
            return colours;
        }
        set
        {
            WritePendingColour();
            knownColourCount = -1;
            recolourTicket = 0;
            colours = value;
        }
    }

    // A panel's word that a recolour alone goes straight into this widget's range of its kept
    // batch (UIWidgetPanel.RecolourInPlace): while the geometry holds its panel's current ticket
    // (0: none), the lists are as they were last written into that range but for their colour,
    // their panel vertices made with the node ticketNode's transform at its count of pose writes
    // ticketPoseWrites. Every change to the lists or to what they were made with takes it back.
    internal int recolourTicket;
    internal int ticketNode;
    internal uint ticketPoseWrites;

    internal void RevokeRecolourTicket() { recolourTicket = 0; }

    // True while the ticket given stands. A holder that grows the lists grows the colours with them,
    // through cols, which takes the ticket back (the colours of a fill are as many as its vertices);
    // RecolourInto checks that the colours known still cover the panel vertices.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal bool HoldsRecolourTicket(int ticket) { return recolourTicket == ticket; }

    private void WritePendingColour()
    {
        if (!colourPending)
            return;
        colourPending = false;
        Color c = pendingColour;
        Color[] items = colours.items;
        for (int i = 0; i < knownColourCount; ++i)
            items[i] = c;
    }

    // The colour list's count taken as known, after a fill the widget made through cols.
    internal void CountColours() { knownColourCount = colours.count; }

    // The unit space to panel space matrix of the last ApplyTransform; the normal and tangent
    // are worked out from it when first asked for (a panel without normals never asks).
    private Matrix4x4 panelMatrix;
    private bool directionsKnown = true;
    private Vector3 normal;
    private Vector4 tangent;
    // What the panel vertices were last made with, when it is known (null: not known): the panel
    // whose matrix was used, and the pose-write counts of the widget's transform and of the panel's
    // transform that the two matrices belonged to. While all three stay, the matrix would be the
    // same values.
    private UIWidgetPanel madeFor;
    private uint madeAtWrites;
    private uint madeAtPanelWrites;
    // The channels (UIBatchDrawer's) changed since the lists were last written into a batch: a
    // refill changes them all, a transform the positions and directions, a recolour the colours.
    private int touched = UIBatchDrawer.AllChannels;

    public Vector3 panelNormal
    {
        get
        {
            KnowDirections();
            return normal;
        }
    }

    public Vector4 panelTangent
    {
        get
        {
            KnowDirections();
            return tangent;
        }
    }

    private void KnowDirections()
    {
        if (directionsKnown)
            return;
        directionsKnown = true;
        normal = panelMatrix.MultiplyVector(new Vector3(0f, 0f, -1f)).normalized;
        Vector3 t = panelMatrix.MultiplyVector(new Vector3(1f, 0f, 0f)).normalized;
        tangent = new Vector4(t.x, t.y, t.z, -1f);
    }

    public bool HasVertices { [MethodImpl(MethodImplOptions.AggressiveInlining)] get { return verts.count > 0; } }

    public bool HasPanelVertices { [MethodImpl(MethodImplOptions.AggressiveInlining)] get { return panelVerts.count > 0 && panelVerts.count == verts.count; } }

    public void Clear()
    {
        recolourTicket = 0;
        madeFor = null;
        touched = UIBatchDrawer.AllChannels;
        verts.Clear();
        uvs.Clear();
        colourPending = false;
        colours.Clear();
        knownColourCount = -1;
        panelVerts.Clear();
    }

    public void ApplyOffset(Vector3 offset)
    {
        recolourTicket = 0;
        for (int i = 0; i < verts.count; ++i)
            verts.items[i] += offset;
    }

    public void ApplyTransform(Matrix4x4 m) { ApplyTransform(ref m); }

    // ApplyTransform, the matrix passed by reference (this runtime copies a matrix value through a
    // memory-copy call).
    private void ApplyTransform(ref Matrix4x4 m)
    {
        recolourTicket = 0;
        madeFor = null;
        panelVerts.Clear();
        if (verts.count == 0)
            return;
        // Matrix4x4.MultiplyPoint3x4 written out, term for term, on the lists' storage.
        int count = verts.count;
        panelVerts.SetCount(count);
        Vector3[] from = verts.items;
        Vector3[] to = panelVerts.items;
        for (int i = 0; i < count; ++i)
        {
            Vector3 p = from[i];
            Vector3 r;
            r.x = m.e00 * p.x + m.e01 * p.y + m.e02 * p.z + m.e03;
            r.y = m.e10 * p.x + m.e11 * p.y + m.e12 * p.z + m.e13;
            r.z = m.e20 * p.x + m.e21 * p.y + m.e22 * p.z + m.e23;
            to[i] = r;
        }
        panelMatrix = m;
        directionsKnown = false;
        touched |= UIBatchDrawer.PositionChannel | UIBatchDrawer.NormalChannel | UIBatchDrawer.TangentChannel;
    }

    // ApplyTransform, unless the panel vertices were made from these vertices with a matrix of the
    // same values.
    public void ApplyTransformUnlessSame(Matrix4x4 m) { ApplyTransformUnlessSame(ref m); }

    private void ApplyTransformUnlessSame(ref Matrix4x4 m)
    {
        if (HasPanelVertices && SameValues(ref m, ref panelMatrix))
            return;
        ApplyTransform(ref m);
    }

    // ApplyTransform with the matrix of the panel's and the transform's matrices at these counts of
    // pose writes (0: not known), which it remembers.
    internal void ApplyTransform(ref Matrix4x4 m, UIWidgetPanel panel, uint writes, uint panelWrites)
    {
        ApplyTransform(ref m);
        Remember(panel, writes, panelWrites);
    }

    internal void ApplyTransformUnlessSame(ref Matrix4x4 m, UIWidgetPanel panel, uint writes, uint panelWrites)
    {
        ApplyTransformUnlessSame(ref m);
        Remember(panel, writes, panelWrites);
    }

    private void Remember(UIWidgetPanel panel, uint writes, uint panelWrites)
    {
        recolourTicket = 0;
        bool known = !ReferenceEquals(panel, null) && writes != 0u && panelWrites != 0u;
        madeFor = known ? panel : null;
        madeAtWrites = writes;
        madeAtPanelWrites = panelWrites;
    }

    // True when the panel vertices were made from these vertices with the panel's matrix and the
    // transform's matrix at these counts of pose writes: the same matrix again.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal bool MadeWith(UIWidgetPanel panel, uint writes, uint panelWrites)
    {
        return HasPanelVertices && !ReferenceEquals(madeFor, null) && ReferenceEquals(madeFor, panel) &&
               writes == madeAtWrites && panelWrites == madeAtPanelWrites;
    }

    private static bool SameValues(ref Matrix4x4 a, ref Matrix4x4 b)
    {
        return a.e00 == b.e00 && a.e10 == b.e10 && a.e20 == b.e20 && a.e30 == b.e30 &&
               a.e01 == b.e01 && a.e11 == b.e11 && a.e21 == b.e21 && a.e31 == b.e31 &&
               a.e02 == b.e02 && a.e12 == b.e12 && a.e22 == b.e22 && a.e32 == b.e32 &&
               a.e03 == b.e03 && a.e13 == b.e13 && a.e23 == b.e23 && a.e33 == b.e33;
    }

    // Every colour of the fill becomes c.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void SetColour(Color c)
    {
        recolourTicket = 0;
        touched |= UIBatchDrawer.ColourChannel;
        if (knownColourCount >= 0)
        {
            pendingColour = c;
            colourPending = true;
        }
        else
            WriteColour(c);
    }

    // SetColour(c) followed by WriteInto of a batch whose range of rangeCount vertices from start
    // holds these lists, when nothing else changed since they were last written there, the panel
    // vertices fill the range and the colour list's count is known (the recolour stays pending):
    // the colours go straight into kept. False, with nothing done, otherwise.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal bool RecolourInto(ref Color c, Color[] kept, int start, int rangeCount)
    {
        int count = panelVerts.count;
        if (touched != 0 || count > knownColourCount || count != rangeCount)
            return false;
        Color colour = c;
        pendingColour = colour;
        colourPending = true;
        for (int i = 0; i < count; ++i)
            kept[start + i] = colour;
        return true;
    }

    // Out of line: the panel's pass inlines SetColour and WriteInto.
    private void WriteColour(Color c)
    {
        Color[] items = colours.items;
        for (int i = 0; i < colours.count; ++i)
            items[i] = c;
    }

    public int VertexCount { [MethodImpl(MethodImplOptions.AggressiveInlining)] get { return panelVerts.count; } }

    // What WriteToBuffers would append, written over the batch's range from start instead, for the
    // channels changed since the lists were last written (normals and tangents where the batch
    // keeps them); gives the channels written. After a refill each channel is compared first, so
    // that one refilled alike (a label recoloured) is not uploaded again. Element by element: a
    // few vertices a widget. A recolour alone, the common case, is written in the caller's body.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public int WriteInto(UIBatchDrawer batch, int start)
    {
        if (touched != UIBatchDrawer.ColourChannel)
            return WriteChannelsInto(batch, start);
        touched = 0;
        int count = panelVerts.count;
        Color[] kept = batch.KeptColours;
        if (!colourPending || count > knownColourCount)
            return CopyColoursInto(kept, start, count);
        Color c = pendingColour;
        for (int i = 0; i < count; ++i)
            kept[start + i] = c;
        return UIBatchDrawer.ColourChannel;
    }

    private int CopyColoursInto(Color[] kept, int start, int count)
    {
        WritePendingColour();
        Color[] from = colours.items;
        for (int i = 0; i < count; ++i)
            kept[start + i] = from[i];
        return UIBatchDrawer.ColourChannel;
    }

    // WriteInto for any other set of channels.
    private int WriteChannelsInto(UIBatchDrawer batch, int start)
    {
        int count = panelVerts.count;
        int channels = touched;
        touched = 0;
        bool compare = channels == UIBatchDrawer.AllChannels;
        Vector3[] pv = panelVerts.items;
        Vector3[] bv = batch.KeptVertices;
        if (compare && SameVectors(pv, bv, start, count))
            channels &= ~UIBatchDrawer.PositionChannel;
        if ((channels & UIBatchDrawer.PositionChannel) != 0)
            for (int i = 0; i < count; ++i)
                bv[start + i] = pv[i];
        Vector2[] fu = uvs.items;
        Vector2[] bu = batch.KeptUvs;
        if (compare && SameVectors(fu, bu, start, count))
            channels &= ~UIBatchDrawer.UvChannel;
        if ((channels & UIBatchDrawer.UvChannel) != 0)
            for (int i = 0; i < count; ++i)
                bu[start + i] = fu[i];
        if (colourPending)
            WritePendingColour();
        Color[] fc = colours.items;
        Color[] bc = batch.KeptColours;
        if (compare && SameColours(fc, bc, start, count))
            channels &= ~UIBatchDrawer.ColourChannel;
        if ((channels & UIBatchDrawer.ColourChannel) != 0)
            for (int i = 0; i < count; ++i)
                bc[start + i] = fc[i];
        Vector3[] bn = batch.KeptNormals;
        Vector4[] bt = batch.KeptTangents;
        if (bn == null || bt == null)
            return channels & ~(UIBatchDrawer.NormalChannel | UIBatchDrawer.TangentChannel);
        if ((channels & (UIBatchDrawer.NormalChannel | UIBatchDrawer.TangentChannel)) != 0 && count > 0)
        {
            Vector3 n = panelNormal;
            Vector4 t = panelTangent;
            for (int i = start; i < start + count; ++i)
            {
                bn[i] = n;
                bt[i] = t;
            }
        }
        return channels;
    }

    private static bool SameVectors(Vector3[] from, Vector3[] kept, int start, int count)
    {
        for (int i = 0; i < count; ++i)
            if (from[i].x != kept[start + i].x || from[i].y != kept[start + i].y || from[i].z != kept[start + i].z)
                return false;
        return true;
    }

    private static bool SameVectors(Vector2[] from, Vector2[] kept, int start, int count)
    {
        for (int i = 0; i < count; ++i)
            if (from[i].x != kept[start + i].x || from[i].y != kept[start + i].y)
                return false;
        return true;
    }

    private static bool SameColours(Color[] from, Color[] kept, int start, int count)
    {
        for (int i = 0; i < count; ++i)
            if (from[i].r != kept[start + i].r || from[i].g != kept[start + i].g || from[i].b != kept[start + i].b || from[i].a != kept[start + i].a)
                return false;
        return true;
    }

    public void WriteToBuffers(FastList<Vector3> v, FastList<Vector2> u, FastList<Color> c, FastList<Vector3> n, FastList<Vector4> t)
    {
        touched = 0;
        int count = panelVerts.count;
        v.AddRange(panelVerts.items, count);
        u.AddRange(uvs.items, count);
        if (colourPending)
            WritePendingColour();
        c.AddRange(colours.items, count);
        if (n != null && count > 0)
        {
            n.AddRepeated(panelNormal, count);
            t.AddRepeated(panelTangent, count);
        }
    }
}
