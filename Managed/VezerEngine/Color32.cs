using System.Runtime.InteropServices;

namespace VezerEngine
{
    // Four bytes r, g, b, a (red first in memory), laid out like the engine's ColorRGBA32. The
    // runtime's own value-type equality and hash apply.
    [StructLayout(LayoutKind.Sequential)]
    public partial struct Color32
    {
        public byte r;
        public byte g;
        public byte b;
        public byte a;

        public Color32(byte r, byte g, byte b, byte a)
        {
            this.r = r;
            this.g = g;
            this.b = b;
            this.a = a;
        }

        // Each channel clamped to 0..1, times 255 and truncated (0.5 gives 127); NaN gives 0.
        public static implicit operator Color32(Color c)
        {
            return new Color32(ToByte(Mathf.Clamp01(c.r) * 255f), ToByte(Mathf.Clamp01(c.g) * 255f),
                               ToByte(Mathf.Clamp01(c.b) * 255f), ToByte(Mathf.Clamp01(c.a) * 255f));
        }

        public static implicit operator Color(Color32 c)
        {
            return new Color(c.r / 255f, c.g / 255f, c.b / 255f, c.a / 255f);
        }

        // t clamped to 0..1; each channel a + (b - a) t, truncated: always between the two bytes.
        public static Color32 Lerp(Color32 a, Color32 b, float t)
        {
            t = Mathf.Clamp01(t);
            return new Color32(LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t));
        }

        private static byte LerpByte(byte from, byte to, float t)
        {
            int difference = to - from;
            return ToByte((float)from + (float)difference * t);
        }

        // Truncation toward zero of a value the callers keep within 0..255; the runtime's own
        // conversion of NaN is not defined, so NaN (and anything outside) is mapped here.
        private static byte ToByte(float value)
        {
            if (!(value >= 0f))
                return 0;
            if (value >= 255f)
                return 255;
            return (byte)(int)value;
        }

        public override string ToString()
        {
            return VezerString.FormatString(Color.kFormattedTextFormat, new object[] { r, g, b, a });
        }

        public string ToString(string format)
        {
            return VezerString.FormatString(Color.kFormattedTextFormat, new object[] { r.ToString(format), g.ToString(format), b.ToString(format), a.ToString(format) });
        }
    }
}
