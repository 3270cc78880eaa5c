using System;
using System.Runtime.CompilerServices;
using VezerEngine;

// Draws one named sprite of an atlas as a single quad. The record is looked up on demand and
// cached; a name the atlas lacks falls back to the atlas's first sprite.
[AddedAtRunTime]
public class UISprite : UIWidget
{
    public UISpriteSheet atlas;
    [SerializeField, SerializeAs("spriteName")]
    private string m_SpriteName;
    protected UISpriteSheet.Entry atlasSprite;
    private string lastSpriteName = "";
    protected Rect outerRect;
    protected Rect outerUV;
    private bool spriteResolved;

    // The poll compares the name with the last one it took: a write marks the sprite for a visit.
    public string spriteName
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get { return m_SpriteName; }
        set
        {
            m_SpriteName = value;
            MarkForVisit();
        }
    }

    internal override bool VisitsOnlyWhenMarked { get { return GetType() == typeof(UISprite); } }

    public UISpriteSheet GetAtlas() { return atlas; }

    public string GetSpriteName() { return spriteName; }

    public void SetAtlas(UISpriteSheet value)
    {
        if (atlas == value)
            return;
        atlas = value;
        spriteResolved = false;
        atlasSprite = null;
        SetMaterial(value != null ? value.GetSpriteMaterial() : null);
        if (string.IsNullOrEmpty(spriteName) && value != null && value.GetFirstSprite() != null)
        {
            SetAtlasSprite(value.GetFirstSprite());
            spriteName = atlasSprite.name;
        }
        if (!string.IsNullOrEmpty(spriteName))
        {
            string name = spriteName;
            spriteName = "";
            SetSpriteName(name);
            changed = true;
            UpdateUVs(true);
        }
    }

    public void SetSpriteName(string value)
    {
        if (string.IsNullOrEmpty(value))
        {
            if (string.IsNullOrEmpty(spriteName))
                return;
            spriteName = "";
        }
        else
        {
            if (string.Equals(spriteName, value, StringComparison.Ordinal))
                return;
            spriteName = value;
        }
        atlasSprite = null;
        changed = true;
    }

    public UISpriteSheet.Entry GetAtlasSprite()
    {
        if (!spriteResolved)
            atlasSprite = null;
        if (atlasSprite == null && atlas != null)
        {
            // The fallback is found before the material is touched: dropping it for a moment would
            // take the widget out of its panel while the panel walks its widgets.
            UISpriteSheet.Entry record = string.IsNullOrEmpty(spriteName) ? null : atlas.GetSprite(spriteName);
            if (record == null && atlas.GetFirstSprite() != null)
            {
                record = atlas.GetFirstSprite();
                spriteName = record.name;
            }
            SetAtlasSprite(record);
        }
        return atlasSprite;
    }

    protected void SetAtlasSprite(UISpriteSheet.Entry record)
    {
        atlasSprite = record;
        spriteResolved = true;
        SetMaterial(record != null && atlas != null ? atlas.GetSpriteMaterial() : null);
    }

    public Rect GetOuterUV()
    {
        UpdateUVs(false);
        return outerUV;
    }

    public virtual void UpdateUVs(bool force)
    {
        // A record resolved and kept is the one GetAtlasSprite gives; the per-frame poll of a sprite
        // at rest ends here.
        UISpriteSheet.Entry sprite = spriteResolved && atlasSprite != null ? atlasSprite : GetAtlasSprite();
        if (sprite == null)
            return;
        // Rect's != (each of its four fields), written out: no call and no copies of the two.
        if (!force && outerRect.x == sprite.m_Outer.x && outerRect.y == sprite.m_Outer.y && outerRect.width == sprite.m_Outer.width &&
            outerRect.height == sprite.m_Outer.height)
            return;
        Texture texture = GetMainTexture();
        if (texture == null)
        {
            // The material may gain its texture: tried again at the next visit.
            MarkForVisit();
            return;
        }
        outerRect = sprite.outer;
        outerUV = outerRect;
        if (atlas.GetUnits() == UISpriteSheet.Units.Pixels)
            outerUV = UIMathUtil.ConvertToTexCoords(outerUV, texture.width, texture.height);
        changed = true;
    }

    protected float AtlasPixelSize { get { return atlas != null ? atlas.GetPixelSize() : 1f; } }

    protected override void OnStart()
    {
        if (atlas != null)
            UpdateUVs(true);
    }

    public override bool OnUpdate()
    {
        if (!ReferenceEquals(lastSpriteName, spriteName) && !string.Equals(lastSpriteName, spriteName, StringComparison.Ordinal))
        {
            atlasSprite = null;
            changed = true;
            lastSpriteName = spriteName;
            UpdateUVs(false);
            return true;
        }
        UpdateUVs(false);
        return false;
    }

    public override Material GetMaterial()
    {
        Material m = material;
        if (m != null)
            return m;
        // Neither a material nor an atlas to take one from: nothing to set.
        if (ReferenceEquals(atlas, null) && ReferenceEquals(m, null))
        {
            atlasSprite = null;
            return null;
        }
        m = atlas != null ? atlas.GetSpriteMaterial() : null;
        atlasSprite = null;
        SetMaterial(m);
        if (m != null)
            UpdateUVs(true);
        return m;
    }

    // Moved by the record's paddings, so that a trimmed sprite lies where it lay in its untrimmed
    // image.
    public override Vector2 GetPivotOffset()
    {
        UISpriteSheet.Entry sprite = GetAtlasSprite();
        if (sprite == null)
            return Vector2.zero;
        int column = (int)pivot % 3;
        int row = (int)pivot / 3;
        float x = column == 1 ? (-1f - sprite.paddingRight + sprite.paddingLeft) * 0.5f
                : column == 2 ? -1f - sprite.paddingRight
                : sprite.paddingLeft;
        float y = row == 1 ? (1f + sprite.paddingBottom - sprite.paddingTop) * 0.5f
                : row == 2 ? 1f + sprite.paddingBottom
                : -sprite.paddingTop;
        return new Vector2(x, y);
    }

    public override void MakePixelPerfect()
    {
        Texture texture = GetMainTexture();
        if (texture != null)
        {
            Rect r = UIMathUtil.ConvertToPixels(GetOuterUV(), texture.width, texture.height, true);
            float size = AtlasPixelSize;
            CachedTransform.localScale = new Vector3(r.width * size, r.height * size, 1f);
        }
        base.MakePixelPerfect();
    }

    // The sprites fill with AddQuad alone.
    protected override bool FillsInWidgetColour() { return true; }

    public override void OnFill(FastList<Vector3> verts, FastList<Vector2> uvs, FastList<Color> cols)
    {
        AddQuad(verts, uvs, cols, 0f, 0f, 1f, -1f, outerUV.xMin, outerUV.yMin, outerUV.xMax, outerUV.yMax);
    }
}
