using System;
using System.Collections.Generic;

// One glyph of a bitmap font: its rectangle in the font image (pixels, y downward), where it is
// drawn relative to the pen, how far the pen moves after it, and its kerning pairs.
[Serializable]
public class BMGlyph
{
    // A kerning pair. A class rather than a structure: the script serializer stores nested
    // serializable classes and their lists only, so a structure's pairs would never load.
    [Serializable]
    public class Kerning
    {
        public int previousChar;
        public int amount;
    }

    public List<Kerning> kerningPairs;
    public int charCode;
    public int x;
    public int y;
    public int width;
    public int height;
    public int offsetX;
    public int offsetY;
    public int advance;

    public int GetKerning(int previousChar)
    {
        if (kerningPairs == null)
            return 0;
        foreach (Kerning k in kerningPairs)
            if (k != null && k.previousChar == previousChar)
                return k.amount;
        return 0;
    }

    public void SetKerning(int previousChar, int amount)
    {
        if (kerningPairs == null)
            kerningPairs = new List<Kerning>();
        foreach (Kerning k in kerningPairs)
        {
            if (k != null && k.previousChar == previousChar)
            {
                k.amount = amount;
                return;
            }
        }
        kerningPairs.Add(new Kerning { previousChar = previousChar, amount = amount });
    }

    // Clips the rectangle to a pixel rectangle; the offsets move so the visible part stays put.
    public void Trim(int xMin, int yMin, int xMax, int yMax)
    {
        int right = x + width;
        int bottom = y + height;
        if (x < xMin)
        {
            int d = xMin - x;
            x += d;
            width -= d;
            offsetX += d;
        }
        if (y < yMin)
        {
            int d = yMin - y;
            y += d;
            height -= d;
            offsetY += d;
        }
        if (right > xMax)
            width -= right - xMax;
        if (bottom > yMax)
            height -= bottom - yMax;
    }
}
