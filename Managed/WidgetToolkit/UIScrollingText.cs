using System;
using System.Collections.Generic;
using System.Text;
using VezerEngine;

// A bounded history of paragraphs shown in one label, chat style: each paragraph is wrapped once
// to the box width, the oldest is recycled when the history is full, and the label shows the
// lines that fit the box height from a scroll position the wheel moves while the text is selected.
[AddedAtRunTime]
public class UIScrollingText : MonoBehaviour
{
    public enum Direction
    {
        FromTop,
        FromBottom,
    }

    [Serializable]
    public class Line
    {
        public string text;
        public string[] lines;
    }

    private const int Unlimited = 100000;

    public UILabel label;
    private readonly List<Line> paragraphs = new List<Line>();
    public Direction direction = Direction.FromTop;
    public float maxWidth;
    public float maxHeight;
    public int maxParagraphs = 50;
    public bool scrollEnabled = true;
    public float scroll;
    private bool scrollFocus;
    private int totalLines;

    public int TotalLines { get { return totalLines; } }

    public int ParagraphCount { get { return paragraphs.Count; } }

    public void Add(string text) { Add(text, true); }

    public void Add(string text, bool updateVisible)
    {
        Line paragraph;
        if (paragraphs.Count > 0 && paragraphs.Count >= maxParagraphs)
        {
            paragraph = paragraphs[0];
            paragraphs.RemoveAt(0);
        }
        else
            paragraph = new Line();
        paragraph.text = text ?? "";
        paragraph.lines = null;
        paragraphs.Add(paragraph);
        WrapParagraphs();
        if (updateVisible)
            UpdateVisibleText();
    }

    public void Clear()
    {
        paragraphs.Clear();
        totalLines = 0;
        UpdateVisibleText();
    }

    // Wraps the paragraphs that have no lines yet (those added while the label had no font) and
    // counts the lines of all.
    private void WrapParagraphs()
    {
        UITextFont font = label != null ? label.GetFont() : null;
        if (font == null)
            return;
        totalLines = 0;
        foreach (Line p in paragraphs)
        {
            if (p.lines == null)
                p.lines = font.WrapText(p.text, maxWidth / label.CachedTransform.localScale.y, true, true).Split('\n');
            totalLines += p.lines.Length;
        }
    }

    public void UpdateVisibleText()
    {
        if (label == null || label.GetFont() == null)
            return;
        WrapParagraphs();
        float lines = maxHeight / label.CachedTransform.localScale.y;
        int visible = maxHeight > 0f ? (lines < Unlimited ? Mathf.Max(0, Mathf.FloorToInt(lines)) : Unlimited) : Unlimited;
        int skip = Mathf.RoundToInt(scroll);
        if (visible + skip > totalLines)
        {
            skip = Mathf.Max(0, totalLines - visible);
            scroll = skip;
        }
        if (direction == Direction.FromBottom)
            skip = Mathf.Max(0, totalLines - visible - skip);
        var shown = new StringBuilder();
        int taken = 0;
        foreach (Line p in paragraphs)
        {
            foreach (string line in p.lines)
            {
                if (skip > 0)
                {
                    --skip;
                    continue;
                }
                if (taken == visible)
                    break;
                if (taken++ > 0)
                    shown.Append('\n');
                shown.Append(line);
            }
            if (taken == visible)
                break;
        }
        label.SetText(shown.ToString());
    }

    public void StartUp()
    {
        if (label == null)
            label = GetComponentInChildren<UILabel>();
        if (label != null)
            label.SetLineWidth(0);
        Collider box = collider;
        if (box == null)
            return;
        Bounds b = box.bounds;
        Vector3 scale = transform.lossyScale;
        if (maxHeight <= 0f)
            maxHeight = b.size.y / scale.y;
        if (maxWidth <= 0f)
            maxWidth = b.size.x / scale.x;
    }

    public void SetScrollFocus(bool value) { scrollFocus = value; }

    // The wheel scrolls while the text is selected.
    public void OnSelectionChange(bool selected) { SetScrollFocus(selected); }

    public void OnScrollWheel(float delta)
    {
        if (!scrollFocus || !scrollEnabled)
            return;
        delta *= direction == Direction.FromBottom ? 10f : -10f;
        scroll = Mathf.Max(0f, scroll + delta);
        UpdateVisibleText();
    }

    private void Start() { StartUp(); }
}
