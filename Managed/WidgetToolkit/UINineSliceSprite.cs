using VezerEngine;

// A sprite stretched without stretching its borders: the record's inner rectangle cuts it into
// three columns and three rows; corners keep their pixel size, edges stretch along one axis, the
// centre along both. Borders wider than the widget keep their size and reach past it.
[AddedAtRunTime]
public class UINineSliceSprite : UISprite
{
    public bool fillCenter = true;
    protected Rect innerRect;
    protected Rect innerUV;
    protected Vector3 lastScale = Vector3.one;

    private static readonly float[] s_X = new float[4];
    private static readonly float[] s_Y = new float[4];
    private static readonly float[] s_U = new float[4];
    private static readonly float[] s_V = new float[4];

    public Rect GetInnerUV()
    {
        UpdateUVs(false);
        return innerUV;
    }

    public bool GetFillCenter() { return fillCenter; }

    public void SetFillCenter(bool value)
    {
        if (fillCenter != value)
        {
            fillCenter = value;
            MarkAsChanged();
        }
    }

    public override void UpdateUVs(bool force)
    {
        Vector3 scale = CachedTransform.localScale;
        if (scale != lastScale)
        {
            lastScale = scale;
            changed = true;
        }
        UISpriteSheet.Entry sprite = GetAtlasSprite();
        if (sprite == null || !(force || innerRect != sprite.inner || outerRect != sprite.outer))
            return;
        Texture texture = GetMainTexture();
        if (texture == null)
            return;
        innerRect = sprite.inner;
        innerUV = innerRect;
        outerRect = sprite.outer;
        outerUV = outerRect;
        if (atlas.GetUnits() == UISpriteSheet.Units.Pixels)
        {
            outerUV = UIMathUtil.ConvertToTexCoords(outerUV, texture.width, texture.height);
            innerUV = UIMathUtil.ConvertToTexCoords(innerUV, texture.width, texture.height);
        }
    }

    public override void MakePixelPerfect()
    {
        Transform t = CachedTransform;
        Vector3 p = t.localPosition;
        t.localPosition = new Vector3(Mathf.RoundToInt(p.x), Mathf.RoundToInt(p.y), Mathf.RoundToInt(p.z));
        Vector3 s = t.localScale;
        t.localScale = new Vector3(Mathf.RoundToInt(s.x * 0.5f) * 2, Mathf.RoundToInt(s.y * 0.5f) * 2, 1f);
    }

    public override void OnFill(FastList<Vector3> verts, FastList<Vector2> uvs, FastList<Color> cols)
    {
        if (outerUV == innerUV)
        {
            base.OnFill(verts, uvs, cols);
            return;
        }
        float[] x = s_X, y = s_Y, u = s_U, v = s_V;
        x[0] = 0f; x[1] = 0f; x[2] = 1f; x[3] = 1f;
        y[0] = 0f; y[1] = 0f; y[2] = -1f; y[3] = -1f;
        u[0] = u[1] = u[2] = u[3] = 0f;
        v[0] = v[1] = v[2] = v[3] = 0f;
        Texture texture = GetMainTexture();
        if (texture != null)
        {
            float size = AtlasPixelSize;
            float left = (innerUV.xMin - outerUV.xMin) * size;
            float right = (outerUV.xMax - innerUV.xMax) * size;
            float top = (innerUV.yMax - outerUV.yMax) * size;
            float bottom = (outerUV.yMin - innerUV.yMin) * size;
            Vector3 scale = CachedTransform.localScale;
            float ux = Mathf.Max(0f, scale.x) / texture.width;
            float uy = Mathf.Max(0f, scale.y) / texture.height;
            float lx = left / ux, rx = right / ux, ty = top / uy, by = bottom / uy;

            bool rightPivot = pivot == AnchorPoint.TopRight || pivot == AnchorPoint.Right || pivot == AnchorPoint.BottomRight;
            float d = rightPivot ? Mathf.Min(0f, 1f - (lx + rx)) : 0f;
            x[0] = d;
            x[1] = d + lx;
            x[2] = d + Mathf.Max(lx, 1f - rx);
            x[3] = d + Mathf.Max(lx + rx, 1f);

            bool bottomPivot = pivot == AnchorPoint.BottomLeft || pivot == AnchorPoint.Bottom || pivot == AnchorPoint.BottomRight;
            float e = bottomPivot ? Mathf.Max(0f, -1f - (ty + by)) : 0f;
            y[0] = e;
            y[1] = e + ty;
            y[2] = e + Mathf.Min(ty, -1f - by);
            y[3] = e + Mathf.Min(ty + by, -1f);

            u[0] = outerUV.xMin; u[1] = innerUV.xMin; u[2] = innerUV.xMax; u[3] = outerUV.xMax;
            v[0] = outerUV.yMax; v[1] = innerUV.yMax; v[2] = innerUV.yMin; v[3] = outerUV.yMin;
        }
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
            {
                if (c == 1 && r == 1 && !fillCenter)
                    continue;
                AddQuad(verts, uvs, cols, x[c], y[r], x[c + 1], y[r + 1], u[c], v[r + 1], u[c + 1], v[r]);
            }
    }
}
