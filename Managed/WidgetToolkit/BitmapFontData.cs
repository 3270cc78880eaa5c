using System;
using System.Collections.Generic;

// All glyphs of one bitmap font, its pixel size (line height and unit of the geometry), the size
// of its image and the name of the atlas sprite holding that image.
[Serializable]
public class BitmapFontData
{
    // Glyphs of data stored in an older layout, indexed by character code; converted once.
    public BMGlyph[] legacyGlyphs;
    public string spriteName;
    public List<BMGlyph> glyphs = new List<BMGlyph>();
    [NonSerialized]
    private Dictionary<int, BMGlyph> glyphIndex = new Dictionary<int, BMGlyph>();
    public int size;
    public int baseOffset;
    public int textureWidth;
    public int textureHeight;

    public int Size { get { return size; } set { size = value; } }
    public int BaseOffset { get { return baseOffset; } set { baseOffset = value; } }
    public int TextureWidth { get { return textureWidth; } set { textureWidth = value; } }
    public int TextureHeight { get { return textureHeight; } set { textureHeight = value; } }
    public string SpriteName { get { return spriteName; } set { spriteName = value; } }

    private Dictionary<int, BMGlyph> Index
    {
        get
        {
            if (glyphIndex == null)
                glyphIndex = new Dictionary<int, BMGlyph>();
            return glyphIndex;
        }
    }

    public bool IsValid()
    {
        if (glyphs != null && glyphs.Count > 0)
            return true;
        return ConvertLegacyGlyphs();
    }

    public int GlyphCount() { return IsValid() ? glyphs.Count : 0; }

    public bool ConvertLegacyGlyphs()
    {
        if (legacyGlyphs == null || legacyGlyphs.Length == 0)
            return false;
        if (glyphs == null)
            glyphs = new List<BMGlyph>();
        for (int i = 0; i < legacyGlyphs.Length; ++i)
        {
            BMGlyph g = legacyGlyphs[i];
            if (g == null)
                continue;
            g.charCode = i;
            glyphs.Add(g);
            Index[i] = g;
        }
        legacyGlyphs = null;
        return true;
    }

    public BMGlyph GetGlyph(int charCode) { return GetGlyph(charCode, false); }

    public BMGlyph GetGlyph(int charCode, bool create)
    {
        Dictionary<int, BMGlyph> index = Index;
        if (index.Count == 0)
        {
            if (glyphs != null && glyphs.Count > 0)
            {
                // Stored data may name a code twice or hold empty entries: the first glyph of a
                // code is the one drawn.
                foreach (BMGlyph g in glyphs)
                    if (g != null && !index.ContainsKey(g.charCode))
                        index.Add(g.charCode, g);
            }
            else
                ConvertLegacyGlyphs();
        }
        BMGlyph found;
        if (index.TryGetValue(charCode, out found))
            return found;
        if (!create)
            return null;
        var glyph = new BMGlyph { charCode = charCode };
        if (glyphs == null)
            glyphs = new List<BMGlyph>();
        glyphs.Add(glyph);
        index.Add(charCode, glyph);
        return glyph;
    }

    public void Clear()
    {
        legacyGlyphs = null;
        Index.Clear();
        if (glyphs != null)
            glyphs.Clear();
    }

    public void Trim(int xMin, int yMin, int xMax, int yMax)
    {
        if (!IsValid())
            return;
        foreach (BMGlyph g in glyphs)
            if (g != null)
                g.Trim(xMin, yMin, xMax, yMax);
    }

    public int GetArraySize(int charCode)
    {
        if (charCode < 256)
            return 256;
        if (charCode < 65536)
            return 65536;
        if (charCode < 262144)
            return 262144;
        return 0;
    }
}
