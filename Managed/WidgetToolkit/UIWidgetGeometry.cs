using VezerEngine;

// One widget's geometry: the lists it fills in its unit space and their copy in panel space with
// one normal and one tangent.
public class UIWidgetGeometry
{
    public FastList<Vector3> verts = new FastList<Vector3>();
    public FastList<Vector2> uvs = new FastList<Vector2>();
    public FastList<Color> cols = new FastList<Color>();
    public FastList<Vector3> panelVerts = new FastList<Vector3>();
    public Vector3 panelNormal;
    public Vector4 panelTangent;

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
        panelNormal = m.MultiplyVector(new Vector3(0f, 0f, -1f)).normalized;
        Vector3 tangent = m.MultiplyVector(new Vector3(1f, 0f, 0f)).normalized;
        panelTangent = new Vector4(tangent.x, tangent.y, tangent.z, -1f);
    }

    public void WriteToBuffers(FastList<Vector3> v, FastList<Vector2> u, FastList<Color> c, FastList<Vector3> n, FastList<Vector4> t)
    {
        for (int i = 0; i < panelVerts.count; ++i)
        {
            v.Add(panelVerts.items[i]);
            u.Add(uvs.items[i]);
            c.Add(cols.items[i]);
            if (n != null)
            {
                n.Add(panelNormal);
                t.Add(panelTangent);
            }
        }
    }
}
