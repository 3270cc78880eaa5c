using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using VezerEngine;

// A sprite atlas: one material whose main texture holds many small images, and the named records
// saying where each lies. An atlas may hand every question to a replacement atlas; changing the
// replacement, the material or the pixel size makes every related widget rebuild.
[AddedAtRunTime]
public class UISpriteSheet : MonoBehaviour
{
    public enum Units
    {
        Pixels,
        TexCoords,
    }

    [Serializable]
    public class Entry
    {
        public string name = UIToolkitTexts.DefaultSpriteName;
        // Read directly by the sprites' poll; written through outer.
        [SerializeField, SerializeAs("outer")]
        internal Rect m_Outer = new Rect(0f, 0f, 1f, 1f);
        public Rect inner = new Rect(0f, 0f, 1f, 1f);
        public float paddingLeft;
        public float paddingRight;
        public float paddingTop;
        public float paddingBottom;

        // Sprites poll their record's rectangle only when visited: a panel that finds this count
        // moved visits all its widgets.
        internal static uint s_OuterWrites;

        public Rect outer
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return m_Outer; }
            set
            {
                m_Outer = value;
                ++s_OuterWrites;
            }
        }

        public bool HasPadding
        {
            get { return paddingLeft != 0f || paddingRight != 0f || paddingTop != 0f || paddingBottom != 0f; }
        }
    }

    public Material spriteMaterial;
    public List<Entry> sprites = new List<Entry>();
    public UISpriteSheet replacement;
    public Units units = Units.Pixels;
    public float pixelSize = 1f;

    // Longer replacement chains count as a ring (stored data can hold one; the setter refuses it).
    private const int MaxReplacementChain = 64;
    private bool ringReported;

    // The atlas that answers: the end of the replacement chain; this atlas itself when the chain
    // is a ring, with one error.
    private UISpriteSheet Answering
    {
        get
        {
            UISpriteSheet atlas = this;
            for (int i = 0; i < MaxReplacementChain; ++i)
            {
                if (atlas.replacement == null)
                    return atlas;
                atlas = atlas.replacement;
            }
            ReportRing();
            return this;
        }
    }

    private void ReportRing()
    {
        if (ringReported)
            return;
        ringReported = true;
        Debug.LogError(UIToolkitTexts.ReplacementRing + UIToolUtil.GetHierarchy(gameObject), this);
    }

    public Material GetSpriteMaterial() { return Answering.spriteMaterial; }

    public void SetSpriteMaterial(Material value)
    {
        UISpriteSheet atlas = Answering;
        if (atlas.spriteMaterial == null)
        {
            atlas.spriteMaterial = value;
            return;
        }
        atlas.MarkAsChanged();
        atlas.spriteMaterial = value;
        atlas.MarkAsChanged();
    }

    // Never none: a list set to none (or stored data without one) reads as empty.
    public List<Entry> GetSprites()
    {
        UISpriteSheet atlas = Answering;
        if (atlas.sprites == null)
            atlas.sprites = new List<Entry>();
        return atlas.sprites;
    }

    public void SetSprites(List<Entry> value) { Answering.sprites = value; }

    // The first record, none for an empty list (or a damaged one starting with none).
    public Entry GetFirstSprite()
    {
        List<Entry> list = GetSprites();
        return list.Count > 0 ? list[0] : null;
    }

    public Texture GetTexture()
    {
        Material m = Answering.spriteMaterial;
        return m != null ? m.mainTexture : null;
    }

    public Units GetUnits() { return Answering.units; }

    public void SetUnits(Units value)
    {
        UISpriteSheet atlas = Answering;
        if (atlas.units == value)
            return;
        Texture texture = atlas.GetTexture();
        if (texture == null)
        {
            Debug.LogError(UIToolkitTexts.UnitsWithoutTexture, atlas);
            return;
        }
        atlas.units = value;
        int w = texture.width;
        int h = texture.height;
        foreach (Entry e in atlas.GetSprites())
        {
            if (e == null)
                continue;
            if (value == Units.TexCoords)
            {
                e.outer = UIMathUtil.ConvertToTexCoords(e.outer, w, h);
                e.inner = UIMathUtil.ConvertToTexCoords(e.inner, w, h);
            }
            else
            {
                e.outer = UIMathUtil.ConvertToPixels(e.outer, w, h, true);
                e.inner = UIMathUtil.ConvertToPixels(e.inner, w, h, true);
            }
        }
    }

    public float GetPixelSize() { return Answering.pixelSize; }

    public void SetPixelSize(float value)
    {
        UISpriteSheet atlas = Answering;
        float clamped = Mathf.Clamp(value, 0.25f, 4f);
        if (clamped != atlas.pixelSize)
        {
            atlas.pixelSize = clamped;
            atlas.MarkAsChanged();
        }
    }

    public UISpriteSheet GetReplacement() { return replacement; }

    // Two atlases never replace each other: the argument's replacement back to this one is cleared
    // first. A longer ring would make every forwarded question loop, so it is refused.
    public void SetReplacement(UISpriteSheet value)
    {
        if (value == this)
            value = null;
        if (replacement == value)
            return;
        if (value != null && value.replacement == this)
            value.SetReplacement(null);
        if (value != null && value.References(this))
        {
            Debug.LogError(UIToolkitTexts.ReplacementRing + UIToolUtil.GetHierarchy(gameObject), this);
            return;
        }
        if (replacement != null)
            MarkAsChanged();
        replacement = value;
        MarkAsChanged();
    }

    public Entry GetSprite(string name)
    {
        UISpriteSheet atlas = Answering;
        if (string.IsNullOrEmpty(name))
        {
            Debug.LogWarning(UIToolkitTexts.EmptySpriteName, atlas);
            return null;
        }
        foreach (Entry e in atlas.GetSprites())
            if (e != null && !string.IsNullOrEmpty(e.name) && string.Equals(e.name, name, StringComparison.Ordinal))
                return e;
        return null;
    }

    public List<string> GetSpriteNames()
    {
        var names = new List<string>();
        foreach (Entry e in GetSprites())
            if (e != null && !string.IsNullOrEmpty(e.name))
                names.Add(e.name);
        names.Sort();
        return names;
    }

    // True for this atlas and for any atlas along its replacement chain.
    public bool References(UISpriteSheet atlas)
    {
        if (atlas == null)
            return false;
        UISpriteSheet a = this;
        for (int i = 0; i <= MaxReplacementChain && a != null; ++i, a = a.replacement)
            if (a == atlas)
                return true;
        return false;
    }

    public static bool CheckIfRelated(UISpriteSheet a, UISpriteSheet b)
    {
        if (a == null || b == null)
            return false;
        return a == b || a.References(b) || b.References(a);
    }

    // Every sprite of a related atlas drops its record and takes the material again.
    public void MarkAsChanged()
    {
        foreach (UISprite sprite in UIToolUtil.FindActive<UISprite>())
        {
            if (sprite == null || !CheckIfRelated(this, sprite.GetAtlas()))
                continue;
            UISpriteSheet atlas = sprite.GetAtlas();
            sprite.SetAtlas(null);
            sprite.SetAtlas(atlas);
        }
        // Fonts (assets too) drop their sprite; labels of such fonts take their font again.
        foreach (VezerEngine.Object o in Resources.FindObjectsOfTypeAll(typeof(UITextFont)))
        {
            var font = o as UITextFont;
            if (font == null || !CheckIfRelated(this, font.GetAtlas()))
                continue;
            UISpriteSheet atlas = font.GetAtlas();
            font.SetAtlas(null);
            font.SetAtlas(atlas);
        }
        foreach (UILabel label in UIToolUtil.FindActive<UILabel>())
        {
            UITextFont font = label != null ? label.GetFont() : null;
            if (font == null || !CheckIfRelated(this, font.GetAtlas()))
                continue;
            label.SetFont(null);
            label.SetFont(font);
        }
    }
}
