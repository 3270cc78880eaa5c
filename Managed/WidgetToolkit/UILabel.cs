using VezerEngine;

// The text widget: shows a string with a bitmap font. Setters only mark the label; the next
// geometry rebuild processes the text once (line-break escapes, wrapping, password mask), prints
// it in font units and adds a one-pixel shadow or outline when asked.
[AddedAtRunTime]
public class UILabel : UIWidget
{
    public enum TextEffect
    {
        None,
        Shadow,
        Outline,
    }

    private const float Unwrapped = 100000f;

    public UITextFont font;
    public string text = "";
    private string processedText;
    private string lastText = "";
    public int lineWidth;
    public bool supportEncoding = true;
    public bool multiLine = true;
    public bool password;
    public bool showLastPasswordChar;
    public TextEffect effectStyle = TextEffect.None;
    public Color effectColor = Color.black;
    // The line width of data stored in an older layout; moved into lineWidth at start.
    public float legacyLineWidth;
    private bool shouldBeProcessed = true;
    private Vector3 lastScale = Vector3.one;
    private int lastLineWidth;
    private bool lastEncoding = true;
    private bool lastMultiLine = true;
    private bool lastPassword;
    private bool lastShowLastChar;
    private TextEffect lastEffectStyle = TextEffect.None;
    private Color lastEffectColor = Color.black;

    public string GetText() { return text; }

    public void SetText(string value)
    {
        if (value == null || string.CompareOrdinal(text, value) == 0)
            return;
        text = value;
        SetChanged(true);
    }

    public UITextFont GetFont() { return font; }

    public void SetFont(UITextFont value)
    {
        if (font == value)
            return;
        font = value;
        SetMaterial(value != null ? value.GetMaterial() : null);
        changed = true;
        MarkAsChanged();
    }

    public bool GetSupportEncoding() { return supportEncoding; }

    public void SetSupportEncoding(bool value)
    {
        if (supportEncoding == value)
            return;
        supportEncoding = value;
        if (value)
            password = false;
        SetChanged(true);
    }

    public int GetLineWidth() { return lineWidth; }

    public void SetLineWidth(int value)
    {
        if (lineWidth == value)
            return;
        lineWidth = value;
        SetChanged(true);
    }

    public bool GetMultiLine() { return multiLine; }

    public void SetMultiLine(bool value)
    {
        if (multiLine == value)
            return;
        multiLine = value;
        if (value)
            password = false;
        SetChanged(true);
    }

    public bool GetPassword() { return password; }

    public void SetPassword(bool value)
    {
        if (password == value)
            return;
        password = value;
        multiLine = false;
        supportEncoding = false;
        SetChanged(true);
    }

    public bool GetShowLastPasswordChar() { return showLastPasswordChar; }

    public void SetShowLastPasswordChar(bool value)
    {
        if (showLastPasswordChar == value)
            return;
        showLastPasswordChar = value;
        SetChanged(true);
    }

    public TextEffect GetEffectStyle() { return effectStyle; }

    public void SetEffectStyle(TextEffect value)
    {
        if (effectStyle == value)
            return;
        effectStyle = value;
        SetChanged(true);
    }

    public Color GetEffectColor() { return effectColor; }

    public void SetEffectColor(Color value)
    {
        if (effectColor == value)
            return;
        effectColor = value;
        if (effectStyle != TextEffect.None)
            SetChanged(true);
    }

    public bool HasChanged()
    {
        return shouldBeProcessed || string.CompareOrdinal(lastText, text) != 0 || lastLineWidth != lineWidth || lastEncoding != supportEncoding ||
               lastMultiLine != multiLine || lastPassword != password || lastShowLastChar != showLastPasswordChar || lastEffectStyle != effectStyle ||
               (effectStyle != TextEffect.None && lastEffectColor != effectColor);
    }

    public void SetChanged(bool value)
    {
        if (value)
        {
            changed = true;
            shouldBeProcessed = true;
            return;
        }
        shouldBeProcessed = false;
        lastText = text;
        lastLineWidth = lineWidth;
        lastEncoding = supportEncoding;
        lastMultiLine = multiLine;
        lastPassword = password;
        lastShowLastChar = showLastPasswordChar;
        lastEffectStyle = effectStyle;
        lastEffectColor = effectColor;
    }

    public string GetProcessedText()
    {
        Vector3 scale = CachedTransform.localScale;
        if (lastScale != scale)
        {
            lastScale = scale;
            shouldBeProcessed = true;
        }
        if (HasChanged())
        {
            changed = true;
            SetChanged(false);
            processedText = (text ?? "").Replace(UIToolkitTexts.EscapedLineBreak, UIToolkitTexts.LineBreak);
            if (password)
            {
                if (font != null)
                    processedText = font.WrapText(processedText, Unwrapped, false, false);
                processedText = Mask(processedText);
            }
            else if (font != null && lineWidth > 0)
                processedText = font.WrapText(processedText, lineWidth / scale.x, multiLine, supportEncoding);
            else if (font != null && !multiLine)
                processedText = font.WrapText(processedText, Unwrapped, false, supportEncoding);
        }
        return processedText;
    }

    private string Mask(string s)
    {
        if (string.IsNullOrEmpty(s))
            return s;
        char mask = UIToolkitTexts.PasswordMask;
        if (showLastPasswordChar)
            return new string(mask, s.Length - 1) + s[s.Length - 1];
        return new string(mask, s.Length);
    }

    // Processes the text before the rebuild is decided, so a change of scale alone rewraps it and
    // the fill that follows finds the text processed.
    public override bool OnUpdate()
    {
        GetProcessedText();
        return false;
    }

    public override void OnFill(FastList<Vector3> verts, FastList<Vector2> uvs, FastList<Color> cols)
    {
        if (font == null)
            return;
        MakePositionPerfect();
        int start = verts.count;
        int size = font.GetSize();
        UITextFont.Align alignment = UITextFont.Align.Left;
        int width = 0;
        int column = (int)pivot % 3;
        if (column != 0)
        {
            alignment = column == 2 ? UITextFont.Align.Right : UITextFont.Align.Center;
            width = Mathf.RoundToInt(GetRelativeSize().x * size);
        }
        font.Print(GetProcessedText(), color, verts, uvs, cols, supportEncoding, alignment, width);
        Vector3 scale = CachedTransform.localScale;
        if (effectStyle == TextEffect.None || scale.x == 0f || scale.y == 0f)
            return;
        float p = size > 0 ? 1f / size : 1f;
        int end = verts.count;
        ApplyShadow(verts, uvs, cols, start, end, p, -p);
        if (effectStyle != TextEffect.Outline)
            return;
        // Each pass offsets the copies the previous pass appended; the last copies, untouched,
        // are the text drawn on top.
        foreach (Vector2 d in new[] { new Vector2(-p, p), new Vector2(p, p), new Vector2(-p, -p) })
        {
            start = end;
            end = verts.count;
            ApplyShadow(verts, uvs, cols, start, end, d.x, d.y);
        }
    }

    // Appends a copy of the vertices from start to end, then moves the originals by (x, y) in the
    // effect colour: the originals, drawn first, become the shadow.
    public void ApplyShadow(FastList<Vector3> verts, FastList<Vector2> uvs, FastList<Color> cols, int start, int end, float x, float y)
    {
        Color c = effectColor;
        c.a *= color.a;
        for (int i = start; i < end; ++i)
        {
            verts.Add(verts.items[i]);
            uvs.Add(uvs.items[i]);
            cols.Add(cols.items[i]);
            Vector3 v = verts.items[i];
            v.x += x;
            v.y += y;
            verts.items[i] = v;
            cols.items[i] = c;
        }
    }

    public override Vector2 GetRelativeSize()
    {
        string shown = font != null ? GetProcessedText() : null;
        Vector2 size = font != null && !string.IsNullOrEmpty(shown) ? font.CalculatePrintedSize(shown, supportEncoding) : Vector2.one;
        float s = CachedTransform.localScale.x;
        float minWidth = font != null && s > 1f ? lineWidth / s : 1f;
        return new Vector2(Mathf.Max(size.x, minWidth), Mathf.Max(size.y, 1f));
    }

    public override Material GetMaterial()
    {
        if (material == null)
            SetMaterial(font != null ? font.GetMaterial() : null);
        return material;
    }

    // Snaps the position to whole pixels while the label is drawn at its font's pixel size; an
    // odd pixel size centred on a pivot takes half a pixel.
    private Vector3 SnappedPosition(float scaleX, bool halfPixels)
    {
        Vector2 actual = GetRelativeSize() * scaleX;
        int w = Mathf.RoundToInt(actual.x);
        int h = Mathf.RoundToInt(actual.y);
        Vector3 position = CachedTransform.localPosition;
        position.x = Mathf.Floor(position.x);
        position.y = Mathf.Ceil(position.y);
        position.z = Mathf.RoundToInt(position.z);
        if (halfPixels)
        {
            if (w % 2 == 1 && (pivot == AnchorPoint.Top || pivot == AnchorPoint.Center || pivot == AnchorPoint.Bottom))
                position.x += 0.5f;
            if (h % 2 == 1 && (pivot == AnchorPoint.Left || pivot == AnchorPoint.Center || pivot == AnchorPoint.Right))
                position.y -= 0.5f;
        }
        return position;
    }

    public void MakePositionPerfect()
    {
        if (font == null)
            return;
        Transform t = CachedTransform;
        int size = font.GetSize();
        Vector3 scale = t.localScale;
        if (Mathf.RoundToInt(scale.x) != size || Mathf.RoundToInt(scale.y) != size || t.localRotation != Quaternion.identity)
            return;
        Vector3 position = SnappedPosition(scale.x, true);
        if (t.localPosition != position)
            t.localPosition = position;
    }

    public override void MakePixelPerfect()
    {
        if (font == null)
        {
            base.MakePixelPerfect();
            return;
        }
        Transform t = CachedTransform;
        int size = font.GetSize();
        var scale = new Vector3(size, size, 1f);
        Vector3 position = SnappedPosition(scale.x, t.localRotation == Quaternion.identity);
        UISpriteSheet atlas = font.GetAtlas();
        float k = atlas != null ? atlas.GetPixelSize() : 1f;
        t.localPosition = position * k;
        // Widgets keep a depth scale of 1.
        t.localScale = new Vector3(scale.x * k, scale.y * k, 1f);
    }

    public override void MarkAsChanged()
    {
        SetChanged(true);
        base.MarkAsChanged();
    }

    protected override void OnStart()
    {
        if (legacyLineWidth > 0f)
        {
            lineWidth = Mathf.RoundToInt(legacyLineWidth);
            legacyLineWidth = 0f;
        }
    }
}
