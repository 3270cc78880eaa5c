using System.Collections.Generic;
using System.Text;
using VezerEngine;

// A bitmap font: glyph records over a font image, held as a sprite of an atlas or in the font's
// own material. It measures, wraps and prints texts (with the inline colour codes when encoding is
// on) in font units, one unit being the font's pixel size. A font naming a replacement hands every
// question to it.
[AddedAtRunTime]
public class UITextFont : MonoBehaviour
{
    public enum Align
    {
        Left,
        Center,
        Right,
    }

    // Longer replacement chains than this are taken for a ring (stored data may hold one).
    private const int LongestReplacementChain = 64;

    public Material material;
    public BitmapFontData fontData = new BitmapFontData();
    public UISpriteSheet atlas;
    public UITextFont replacement;
    private UISpriteSheet.Entry cachedSprite;
    private bool spriteResolved;
    // Whether uvRect was derived from the cached sprite (a sprite looked up for another reason
    // must not leave the rectangle stale).
    private bool uvRectDerived;
    public Rect uvRect = new Rect(0f, 0f, 1f, 1f);
    public int spacingX;
    public int spacingY;
    private readonly List<Color> colorStack = new List<Color>();
    private bool textureSizeLogged;
    private bool glyphOffTextureLogged;
    private bool ringLogged;

    // The font that answers: the end of the replacement chain; this font itself when the chain
    // comes back round (logged once).
    private UITextFont Answering
    {
        get
        {
            UITextFont f = this;
            for (int step = 0; f.replacement != null; ++step)
            {
                if (step == LongestReplacementChain)
                {
                    if (!ringLogged)
                    {
                        ringLogged = true;
                        Debug.LogError(UIToolkitTexts.FontReplacementRing + UIToolUtil.GetHierarchy(gameObject), this);
                    }
                    return this;
                }
                f = f.replacement;
            }
            return f;
        }
    }

    public BitmapFontData GetFontData() { return Answering.fontData; }

    public int GetTextureWidth()
    {
        UITextFont f = Answering;
        return f.fontData != null ? f.fontData.textureWidth : 1;
    }

    public int GetTextureHeight()
    {
        UITextFont f = Answering;
        return f.fontData != null ? f.fontData.textureHeight : 1;
    }

    public UISpriteSheet GetAtlas() { return Answering.atlas; }

    // Leaving an atlas, the font keeps drawing its image: it takes the atlas's material and the
    // texture rectangle last derived from the sprite.
    public void SetAtlas(UISpriteSheet value)
    {
        UITextFont f = Answering;
        if (f.atlas == value)
            return;
        if (value == null && f.atlas != null)
            f.material = f.atlas.GetSpriteMaterial();
        f.atlas = value;
        f.MarkAsDirty();
    }

    public Material GetMaterial()
    {
        UITextFont f = Answering;
        return f.atlas != null ? f.atlas.GetSpriteMaterial() : f.material;
    }

    public void SetMaterial(Material value)
    {
        UITextFont f = Answering;
        if (f.atlas != null || f.material == value)
            return;
        f.material = value;
        f.MarkAsDirty();
    }

    public Texture2D GetTexture()
    {
        Material m = GetMaterial();
        return m != null ? m.mainTexture as Texture2D : null;
    }

    // The font image's rectangle in the texture: the atlas sprite's, widened by its paddings (the
    // glyphs then trimmed to what the packer kept), or the stored one without a sprite.
    public Rect GetUVRect()
    {
        UITextFont f = Answering;
        if (f != this)
            return f.GetUVRect();
        Texture atlasTexture = atlas != null ? atlas.GetTexture() : null;
        if (atlas != null && (cachedSprite == null || !uvRectDerived) && GetSprite() != null && atlasTexture != null)
        {
            uvRectDerived = true;
            UISpriteSheet.Entry sprite = cachedSprite;
            Rect r = sprite.outer;
            if (atlas.GetUnits() == UISpriteSheet.Units.Pixels)
                r = UIMathUtil.ConvertToTexCoords(r, atlasTexture.width, atlasTexture.height);
            if (sprite.HasPadding)
            {
                float w = r.width, h = r.height;
                r.xMin -= sprite.paddingLeft * w;
                r.xMax += sprite.paddingRight * w;
                r.yMin -= sprite.paddingBottom * h;
                r.yMax += sprite.paddingTop * h;
            }
            uvRect = r;
            if (sprite.HasPadding)
                TrimGlyphsToSprite();
        }
        return uvRect;
    }

    public void TrimGlyphsToSprite()
    {
        UITextFont f = Answering;
        if (f != this)
        {
            f.TrimGlyphsToSprite();
            return;
        }
        Texture atlasTexture = atlas != null ? atlas.GetTexture() : null;
        Texture2D texture = GetTexture();
        if (atlasTexture == null || cachedSprite == null || texture == null || fontData == null)
            return;
        Rect font = UIMathUtil.ConvertToPixels(uvRect, texture.width, texture.height, true);
        Rect sprite = cachedSprite.outer;
        if (atlas.GetUnits() == UISpriteSheet.Units.TexCoords)
            sprite = UIMathUtil.ConvertToPixels(sprite, atlasTexture.width, atlasTexture.height, true);
        fontData.Trim(Mathf.RoundToInt(sprite.x - font.x), Mathf.RoundToInt(sprite.y - font.y), Mathf.RoundToInt(sprite.xMax - font.x),
                      Mathf.RoundToInt(sprite.yMax - font.y));
    }

    // The atlas sprite holding the font image, looked up once by the sprite name, then by the
    // font's own name; a font whose sprite is missing logs it once and draws with its stored
    // rectangle from then on.
    public UISpriteSheet.Entry GetSprite()
    {
        UITextFont f = Answering;
        if (f != this)
            return f.GetSprite();
        if (!spriteResolved)
            cachedSprite = null;
        if (cachedSprite == null && atlas != null && fontData != null && !string.IsNullOrEmpty(fontData.spriteName))
        {
            cachedSprite = atlas.GetSprite(fontData.spriteName);
            if (cachedSprite == null)
                cachedSprite = atlas.GetSprite(name);
            spriteResolved = true;
            if (cachedSprite == null)
            {
                Debug.LogError(UIToolkitTexts.FontSpriteMissingPrefix + fontData.spriteName + UIToolkitTexts.FontSpriteMissingInfix + UIToolUtil.GetHierarchy(atlas.gameObject),
                               this);
                fontData.spriteName = null;
            }
        }
        return cachedSprite;
    }

    public void SetUVRect(Rect value)
    {
        UITextFont f = Answering;
        if (f.GetSprite() != null || f.uvRect == value)
            return;
        f.uvRect = value;
        f.MarkAsDirty();
    }

    public string GetSpriteName()
    {
        UITextFont f = Answering;
        return f.fontData != null ? f.fontData.spriteName : null;
    }

    public void SetSpriteName(string value)
    {
        UITextFont f = Answering;
        if (f.fontData == null || string.CompareOrdinal(f.fontData.spriteName, value) == 0)
            return;
        f.fontData.spriteName = value;
        f.MarkAsDirty();
    }

    public int GetSpacingX() { return Answering.spacingX; }

    public void SetSpacingX(int value)
    {
        UITextFont f = Answering;
        if (f.spacingX == value)
            return;
        f.spacingX = value;
        f.MarkAsDirty();
    }

    public int GetSpacingY() { return Answering.spacingY; }

    public void SetSpacingY(int value)
    {
        UITextFont f = Answering;
        if (f.spacingY == value)
            return;
        f.spacingY = value;
        f.MarkAsDirty();
    }

    public int GetSize()
    {
        UITextFont f = Answering;
        return f.fontData != null ? f.fontData.size : 0;
    }

    public UITextFont GetReplacement() { return replacement; }

    // Two fonts never replace each other: the argument's link back to this font is cleared first.
    // A longer ring would make every forwarded question loop, so it is refused.
    public void SetReplacement(UITextFont value)
    {
        if (value == this)
            value = null;
        if (replacement == value)
            return;
        if (value != null && value.replacement == this)
            value.SetReplacement(null);
        if (value != null && value.References(this))
        {
            Debug.LogError(UIToolkitTexts.FontReplacementRing + UIToolUtil.GetHierarchy(gameObject), this);
            return;
        }
        if (replacement != null)
            MarkAsDirty();
        replacement = value;
        MarkAsDirty();
    }

    // True for this font and for any font along its replacement chain.
    public bool References(UITextFont other)
    {
        if (other == null)
            return false;
        UITextFont f = this;
        for (int step = 0; f != null && step <= LongestReplacementChain; ++step, f = f.replacement)
            if (f == other)
                return true;
        return false;
    }

    public static bool CheckIfRelated(UITextFont a, UITextFont b)
    {
        if (a == null || b == null)
            return false;
        return a == b || a.References(b) || b.References(a);
    }

    // Every enabled, active label of a related font takes its font again and so rebuilds.
    public void MarkAsDirty()
    {
        UITextFont answering = Answering;
        answering.cachedSprite = null;
        answering.uvRectDerived = false;
        foreach (UILabel label in UIToolUtil.FindActive<UILabel>())
        {
            if (label == null || !label.enabled || !label.gameObject.activeInHierarchy)
                continue;
            UITextFont font = label.GetFont();
            if (!CheckIfRelated(font, answering))
                continue;
            label.SetFont(null);
            label.SetFont(font);
        }
    }

    private BMGlyph Glyph(int code) { return fontData.GetGlyph(code); }

    private int Step(BMGlyph glyph, int prev)
    {
        int w = spacingX + glyph.advance;
        if (prev != 0)
            w += glyph.GetKerning(prev);
        return w;
    }

    // The size of a printed text in font units (times the size, its size in pixels).
    public Vector2 CalculatePrintedSize(string text, bool encoding)
    {
        UITextFont f = Answering;
        if (f != this)
            return f.CalculatePrintedSize(text, encoding);
        if (fontData == null || !fontData.IsValid() || string.IsNullOrEmpty(text))
            return Vector2.zero;
        if (encoding)
            text = UIToolUtil.StripSymbols(text);
        int size = fontData.size;
        int lineHeight = size + spacingY;
        int x = 0, y = 0, maxX = 0, prev = 0;
        foreach (char ch in text)
        {
            if (ch == '\n')
            {
                maxX = Mathf.Max(maxX, x);
                x = 0;
                y += lineHeight;
                prev = 0;
                continue;
            }
            if (ch < ' ')
            {
                prev = 0;
                continue;
            }
            BMGlyph g = Glyph(ch);
            if (g == null)
                continue;
            x += Step(g, prev);
            prev = ch;
        }
        float s = size > 0 ? 1f / size : 1f;
        return new Vector2(Mathf.Max(x, maxX) * s, (y + lineHeight) * s);
    }

    // Breaks a text into lines no wider than maxWidth font units: at the spaces between words,
    // inside a word that is longer than a line. Single-line mode keeps what fits of the first line.
    public string WrapText(string text, float maxWidth, bool multiLine, bool encoding)
    {
        UITextFont f = Answering;
        if (f != this)
            return f.WrapText(text, maxWidth, multiLine, encoding);
        if (fontData == null || string.IsNullOrEmpty(text))
            return text;
        int lineWidth = Mathf.RoundToInt(maxWidth * fontData.size);
        if (lineWidth < 1)
            return text;
        var sb = new StringBuilder();
        int length = text.Length;
        int remaining = lineWidth;
        int prev = 0;
        int start = 0;
        int offset = 0;
        bool lineIsEmpty = true;
        for (; offset < length; ++offset)
        {
            char ch = text[offset];
            if (ch == '\n')
            {
                if (!multiLine)
                    break;
                if (start < offset)
                    sb.Append(text, start, offset - start + 1);
                else
                    sb.Append(ch);
                remaining = lineWidth;
                lineIsEmpty = true;
                start = offset + 1;
                prev = 0;
                continue;
            }
            if (ch == ' ' && prev != ' ' && start < offset)
            {
                sb.Append(text, start, offset - start + 1);
                lineIsEmpty = false;
                start = offset + 1;
                prev = ch;
            }
            if (encoding && ch == '[')
            {
                int n = UIToolUtil.ParseSymbol(text, offset, null);
                if (n > 0)
                {
                    offset += n - 1;
                    continue;
                }
            }
            BMGlyph g = Glyph(ch);
            if (g == null)
                continue;
            int w = Step(g, prev);
            remaining -= w;
            if (remaining >= 0)
            {
                prev = ch;
                continue;
            }
            if (lineIsEmpty || !multiLine)
            {
                // What came before this character fits; the character starts the next line.
                sb.Append(text, start, Mathf.Max(0, offset - start));
                if (!multiLine)
                {
                    start = offset;
                    break;
                }
                EndLine(sb);
                lineIsEmpty = true;
                if (ch == ' ')
                {
                    start = offset + 1;
                    remaining = lineWidth;
                }
                else
                {
                    start = offset;
                    remaining = lineWidth - w;
                }
                prev = 0;
            }
            else
            {
                // The pending word moves to the next line and is measured again from its start.
                while (start < length && text[start] == ' ')
                    ++start;
                lineIsEmpty = true;
                remaining = lineWidth;
                prev = 0;
                EndLine(sb);
                offset = start - 1;
            }
        }
        if (start < offset)
            sb.Append(text, start, offset - start);
        return sb.ToString();
    }

    // Appends one quad per visible character: four vertices (top-right, bottom-right,
    // bottom-left, top-left), their texture coordinates and colours. lineWidth (pixels) serves
    // the alignment only.
    public void Print(string text, Color color, FastList<Vector3> verts, FastList<Vector2> uvs, FastList<Color> cols, bool encoding, Align alignment,
                      int lineWidth)
    {
        UITextFont f = Answering;
        if (f != this)
        {
            f.Print(text, color, verts, uvs, cols, encoding, alignment, lineWidth);
            return;
        }
        if (fontData == null || string.IsNullOrEmpty(text))
            return;
        if (!fontData.IsValid())
        {
            Debug.LogError(UIToolkitTexts.FontWithoutGlyphs + UIToolUtil.GetHierarchy(gameObject), this);
            return;
        }
        int textureWidth = fontData.textureWidth;
        int textureHeight = fontData.textureHeight;
        if (textureWidth <= 0 || textureHeight <= 0)
        {
            if (!textureSizeLogged)
            {
                textureSizeLogged = true;
                Debug.LogError(UIToolkitTexts.FontWithoutTextureSize + UIToolUtil.GetHierarchy(gameObject) + " (" + textureWidth + " x " +
                                   textureHeight + ")",
                               this);
            }
            return;
        }
        colorStack.Clear();
        colorStack.Add(color);
        int size = fontData.size;
        float s = size > 0 ? 1f / size : 1f;
        int lineHeight = size + spacingY;
        int firstVertex = verts.count;
        int x = 0, y = 0, prev = 0;
        Rect uv = GetUVRect();
        float invX = uv.width / textureWidth;
        float invY = uv.height / textureHeight;
        Color current = color;
        for (int i = 0; i < text.Length; ++i)
        {
            char ch = text[i];
            if (ch == '\n')
            {
                if (alignment != Align.Left)
                {
                    AlignLine(verts, firstVertex, alignment, x, lineWidth);
                    firstVertex = verts.count;
                }
                x = 0;
                y += lineHeight;
                prev = 0;
                continue;
            }
            if (ch < ' ')
            {
                prev = 0;
                continue;
            }
            if (encoding && ch == '[')
            {
                int n = UIToolUtil.ParseSymbol(text, i, colorStack);
                if (n > 0)
                {
                    current = colorStack[colorStack.Count - 1];
                    i += n - 1;
                    continue;
                }
            }
            BMGlyph g = Glyph(ch);
            if (g == null)
                continue;
            if (prev != 0)
                x += g.GetKerning(prev);
            if (ch != ' ' && LiesOnTexture(g, textureWidth, textureHeight))
            {
                float left = (x + g.offsetX) * s;
                float top = -(y + g.offsetY) * s;
                float right = left + g.width * s;
                float bottom = top - g.height * s;
                float uLeft = uv.x + g.x * invX;
                float vTop = uv.y + uv.height - g.y * invY;
                float uRight = uLeft + g.width * invX;
                float vBottom = vTop - g.height * invY;
                verts.Add(new Vector3(right, top, 0f));
                verts.Add(new Vector3(right, bottom, 0f));
                verts.Add(new Vector3(left, bottom, 0f));
                verts.Add(new Vector3(left, top, 0f));
                uvs.Add(new Vector2(uRight, vTop));
                uvs.Add(new Vector2(uRight, vBottom));
                uvs.Add(new Vector2(uLeft, vBottom));
                uvs.Add(new Vector2(uLeft, vTop));
                cols.Add(current);
                cols.Add(current);
                cols.Add(current);
                cols.Add(current);
            }
            x += spacingX + g.advance;
            prev = ch;
        }
        if (alignment != Align.Left && firstVertex < verts.count)
            AlignLine(verts, firstVertex, alignment, x, lineWidth);
    }

    // A glyph trimmed away by the packer has no area and draws nothing. A stored glyph whose
    // rectangle leaves the font image would sample its neighbours in the atlas: it is not drawn
    // (logged once per font). The advances of both still count.
    private bool LiesOnTexture(BMGlyph g, int textureWidth, int textureHeight)
    {
        if (g.width <= 0 || g.height <= 0)
            return false;
        if (g.x >= 0 && g.y >= 0 && (long)g.x + g.width <= textureWidth && (long)g.y + g.height <= textureHeight)
            return true;
        if (!glyphOffTextureLogged)
        {
            glyphOffTextureLogged = true;
            Debug.LogError(UIToolkitTexts.FontGlyphOffTexture + UIToolUtil.GetHierarchy(gameObject) + " (character " + g.charCode + ")", this);
        }
        return false;
    }

    // Shifts one printed line (its vertices from firstVertex on) for centred or right alignment.
    // lineX is the pen after the line's last glyph, so trailing spacing counts as part of it.
    public void AlignLine(FastList<Vector3> verts, int firstVertex, Align alignment, int lineX, int lineWidth)
    {
        UITextFont f = Answering;
        if (f != this)
        {
            f.AlignLine(verts, firstVertex, alignment, lineX, lineWidth);
            return;
        }
        int size = GetSize();
        if (alignment == Align.Left || size <= 0)
            return;
        float offset = alignment == Align.Right ? lineWidth - lineX : (lineWidth - lineX) * 0.5f;
        int shift = Mathf.Max(0, Mathf.RoundToInt(offset));
        if (shift == 0)
            return;
        float dx = (float)shift / size;
        for (int i = firstVertex; i < verts.count; ++i)
            verts.items[i].x += dx;
    }

    public static void EndLine(StringBuilder s)
    {
        int last = s.Length - 1;
        if (last > 0 && s[last] == ' ')
            s[last] = '\n';
        else
            s.Append('\n');
    }
}
