namespace VezerEngine
{
    // One glyph of a font: its code, its area in the font texture, its quad relative to the pen,
    // its advance, the size and style it was made for, and whether it lies rotated in the texture.
    public struct CharacterInfo
    {
        public int index;
        public Rect uv;
        public Rect vert;
        public float width;
        public int size;
        public FontStyle style;
        public bool flipped;
    }
}
