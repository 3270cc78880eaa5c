using VezerEngine;

// One widget's geometry: the lists it fills in its unit space and their copy in panel space with
// one normal and one tangent.
public class UIWidgetGeometry
{
    public FastList<Vector3> verts = new FastList<Vector3>();
    public FastList<Vector2> uvs = new FastList<Vector2>();
    public FastList<Color> cols = new FastList<Color>();
    public FastList<Vector3> panelVerts = new FastList<Vector3>();
    // The unit space to panel space matrix of the last ApplyTransform; the normal and tangent
    // are worked out from it when first asked for (a panel without normals never asks).
    private Matrix4x4 panelMatrix;
    private bool directionsKnown = true;
    private Vector3 normal;
    private Vector4 tangent;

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

    public bool HasVertices { get { return verts.count > 0; } }

    public bool HasPanelVertices { get { return panelVerts.count > 0 && panelVerts.count == verts.count; } }

    public void Clear()
    {
        verts.Clear();
        uvs.Clear();
        cols.Clear();
        panelVerts.Clear();
    }

    public void ApplyOffset(Vector3 offset)
    {
        for (int i = 0; i < verts.count; ++i)
            verts.items[i] += offset;
    }

    public void ApplyTransform(Matrix4x4 m)
    {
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
    }

    // ApplyTransform, unless the panel vertices were made from these vertices with a matrix of the
    // same values.
    public void ApplyTransformUnlessSame(Matrix4x4 m)
    {
        if (HasPanelVertices && SameValues(ref m, ref panelMatrix))
            return;
        ApplyTransform(m);
    }

    private static bool SameValues(ref Matrix4x4 a, ref Matrix4x4 b)
    {
        return a.e00 == b.e00 && a.e10 == b.e10 && a.e20 == b.e20 && a.e30 == b.e30 &&
               a.e01 == b.e01 && a.e11 == b.e11 && a.e21 == b.e21 && a.e31 == b.e31 &&
               a.e02 == b.e02 && a.e12 == b.e12 && a.e22 == b.e22 && a.e32 == b.e32 &&
               a.e03 == b.e03 && a.e13 == b.e13 && a.e23 == b.e23 && a.e33 == b.e33;
    }

    // Every colour of the fill becomes c.
    public void SetColour(Color c)
    {
        Color[] items = cols.items;
        for (int i = 0; i < cols.count; ++i)
            items[i] = c;
    }

    public int VertexCount { get { return panelVerts.count; } }

    // What WriteToBuffers would append, written over the batch's range from start instead (normals
    // and tangents where the batch keeps them); gives the channels in which anything differs.
    // Element by element: a few vertices a widget, where a general array copy costs more.
    public int WriteInto(UIBatchDrawer batch, int start)
    {
        int count = panelVerts.count;
        int channels = 0;
        Vector3[] pv = panelVerts.items;
        Vector3[] bv = batch.KeptVertices;
        Vector2[] fu = uvs.items;
        Vector2[] bu = batch.KeptUvs;
        Color[] fc = cols.items;
        Color[] bc = batch.KeptColours;
        for (int i = 0, j = start; i < count; ++i, ++j)
        {
            if (pv[i].x != bv[j].x || pv[i].y != bv[j].y || pv[i].z != bv[j].z)
            {
                bv[j] = pv[i];
                channels |= UIBatchDrawer.PositionChannel;
            }
            if (fu[i].x != bu[j].x || fu[i].y != bu[j].y)
            {
                bu[j] = fu[i];
                channels |= UIBatchDrawer.UvChannel;
            }
            if (fc[i].r != bc[j].r || fc[i].g != bc[j].g || fc[i].b != bc[j].b || fc[i].a != bc[j].a)
            {
                bc[j] = fc[i];
                channels |= UIBatchDrawer.ColourChannel;
            }
        }
        Vector3[] bn = batch.KeptNormals;
        Vector4[] bt = batch.KeptTangents;
        if (bn != null && bt != null && count > 0)
        {
            Vector3 n = panelNormal;
            Vector4 t = panelTangent;
            for (int j = start; j < start + count; ++j)
            {
                if (bn[j].x != n.x || bn[j].y != n.y || bn[j].z != n.z)
                {
                    bn[j] = n;
                    channels |= UIBatchDrawer.NormalChannel;
                }
                if (bt[j].x != t.x || bt[j].y != t.y || bt[j].z != t.z || bt[j].w != t.w)
                {
                    bt[j] = t;
                    channels |= UIBatchDrawer.TangentChannel;
                }
            }
        }
        return channels;
    }

    public void WriteToBuffers(FastList<Vector3> v, FastList<Vector2> u, FastList<Color> c, FastList<Vector3> n, FastList<Vector4> t)
    {
        int count = panelVerts.count;
        v.AddRange(panelVerts.items, count);
        u.AddRange(uvs.items, count);
        c.AddRange(cols.items, count);
        if (n != null && count > 0)
        {
            n.AddRepeated(panelNormal, count);
            t.AddRepeated(panelTangent, count);
        }
    }
}
