using VezerEngine;

// Fills the widget with copies of the sprite's inner rectangle at its pixel size, from the top-left
// corner, the last column and row cut.
[AddedAtRunTime]
public class UITileSprite : UINineSliceSprite
{
    // The smallest tile, as a fraction of the widget: about 100 by 100 tiles at most.
    private const float MinTile = 0.01f;

    public override void OnFill(FastList<Vector3> verts, FastList<Vector2> uvs, FastList<Color> cols)
    {
        Material m = GetMaterial();
        Texture texture = m != null ? m.mainTexture : null;
        if (texture == null)
            return;
        int w = texture.width;
        int h = texture.height;
        Rect r = innerRect;
        if (atlas != null && atlas.GetUnits() == UISpriteSheet.Units.TexCoords)
            r = UIMathUtil.ConvertToPixels(r, w, h, true);
        Vector3 scale = CachedTransform.localScale;
        float size = AtlasPixelSize;
        float tw = Mathf.Abs(r.width / scale.x) * size;
        float th = Mathf.Abs(r.height / scale.y) * size;
        // Also a zero or unreadable size (a widget of scale 0, a texture of 0 pixels) stops here.
        if (!(tw >= MinTile) || !(th >= MinTile))
        {
            Debug.LogWarning(UIToolkitTexts.TileTooSmallPrefix + UIToolUtil.GetHierarchy(gameObject) + UIToolkitTexts.TileTooSmallSuffix, this);
            tw = MinTile;
            th = MinTile;
        }
        if (w == 0 || h == 0)
            return;
        Vector2 uvMin = new Vector2(r.xMin / w, r.yMin / h);
        Vector2 uvMax = new Vector2(r.xMax / w, r.yMax / h);
        for (float y = 0f; y < 1f; y += th)
        {
            float y2 = y + th;
            float v = uvMax.y;
            if (y2 > 1f)
            {
                v = uvMin.y + (uvMax.y - uvMin.y) * (1f - y) / (y2 - y);
                y2 = 1f;
            }
            for (float x = 0f; x < 1f; x += tw)
            {
                float x2 = x + tw;
                float u = uvMax.x;
                if (x2 > 1f)
                {
                    u = uvMin.x + (uvMax.x - uvMin.x) * (1f - x) / (x2 - x);
                    x2 = 1f;
                }
                AddQuad(verts, uvs, cols, x, -y, x2, -y2, uvMin.x, 1f - v, u, 1f - uvMin.y);
            }
        }
    }

    public override void MakePixelPerfect()
    {
        Transform t = CachedTransform;
        Vector3 p = t.localPosition;
        t.localPosition = new Vector3(Mathf.RoundToInt(p.x), Mathf.RoundToInt(p.y), Mathf.RoundToInt(p.z));
        Vector3 s = t.localScale;
        t.localScale = new Vector3(Mathf.RoundToInt(s.x), Mathf.RoundToInt(s.y), 1f);
    }
}
