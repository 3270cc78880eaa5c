using VezerEngine;

// Draws the whole main texture of its own material as one quad: images outside an atlas. The
// material is the widget's own and stays over disable and enable.
[AddedAtRunTime]
public class UITextureWidget : UIWidget
{
    public override void OnFill(FastList<Vector3> verts, FastList<Vector2> uvs, FastList<Color> cols)
    {
        AddQuad(verts, uvs, cols, 0f, 0f, 1f, -1f, 0f, 0f, 1f, 1f);
    }

    public override bool KeepsMaterial() { return true; }

    public override void MakePixelPerfect()
    {
        Texture texture = GetMainTexture();
        if (texture != null)
            CachedTransform.localScale = new Vector3(texture.width, texture.height, 1f);
        base.MakePixelPerfect();
    }
}
