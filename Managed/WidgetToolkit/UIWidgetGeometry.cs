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
        for (int i = 0; i < verts.count; ++i)
            panelVerts.Add(m.MultiplyPoint3x4(verts.items[i]));
        panelMatrix = m;
        directionsKnown = false;
    }

    // Every colour of the fill becomes c.
    public void SetColour(Color c)
    {
        Color[] items = cols.items;
        for (int i = 0; i < cols.count; ++i)
            items[i] = c;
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
