using System;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // Four floats r, g, b, a, laid out like the engine's ColorRGBAf. Nominally 0 to 1 per channel;
    // nothing clamps a Color except the t of Lerp and the conversion to Color32.
    [StructLayout(LayoutKind.Sequential)]
    public partial struct Color
    {
        public float r;
        public float g;
        public float b;
        public float a;

        // Four floats (text A).
        internal const string kTextFormat = "RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})";
        // Four values already in text, or four bytes (text B, shared with Color32).
        internal const string kFormattedTextFormat = "RGBA({0}, {1}, {2}, {3})";

        public Color(float r, float g, float b, float a)
        {
            this.r = r;
            this.g = g;
            this.b = b;
            this.a = a;
        }

        public Color(float r, float g, float b) : this(r, g, b, 1f)
        {
        }

        public static Color red { get { return new Color(1f, 0f, 0f, 1f); } }
        public static Color green { get { return new Color(0f, 1f, 0f, 1f); } }
        public static Color blue { get { return new Color(0f, 0f, 1f, 1f); } }
        public static Color white { get { return new Color(1f, 1f, 1f, 1f); } }
        public static Color black { get { return new Color(0f, 0f, 0f, 1f); } }
        // 235/255 and 4/255, not pure yellow.
        public static Color yellow { get { return new Color(1f, 0.921568632f, 0.0156862754f, 1f); } }
        public static Color cyan { get { return new Color(0f, 1f, 1f, 1f); } }
        public static Color magenta { get { return new Color(1f, 0f, 1f, 1f); } }
        public static Color gray { get { return new Color(0.5f, 0.5f, 0.5f, 1f); } }
        public static Color grey { get { return new Color(0.5f, 0.5f, 0.5f, 1f); } }
        public static Color clear { get { return new Color(0f, 0f, 0f, 0f); } }

        public float this[int index]
        {
            get
            {
                switch (index)
                {
                    case 0: return r;
                    case 1: return g;
                    case 2: return b;
                    case 3: return a;
                    default: throw new IndexOutOfRangeException(Vector3.kIndexMessage);
                }
            }
            set
            {
                switch (index)
                {
                    case 0: r = value; break;
                    case 1: g = value; break;
                    case 2: b = value; break;
                    case 3: a = value; break;
                    default: throw new IndexOutOfRangeException(Vector3.kIndexMessage);
                }
            }
        }

        public static Color operator +(Color lhs, Color rhs)
        {
            return new Color(lhs.r + rhs.r, lhs.g + rhs.g, lhs.b + rhs.b, lhs.a + rhs.a);
        }

        public static Color operator -(Color lhs, Color rhs)
        {
            return new Color(lhs.r - rhs.r, lhs.g - rhs.g, lhs.b - rhs.b, lhs.a - rhs.a);
        }

        public static Color operator *(Color lhs, Color rhs)
        {
            return new Color(lhs.r * rhs.r, lhs.g * rhs.g, lhs.b * rhs.b, lhs.a * rhs.a);
        }

        // Alpha too.
        public static Color operator *(Color c, float s)
        {
            return new Color(c.r * s, c.g * s, c.b * s, c.a * s);
        }

        public static Color operator *(float s, Color c)
        {
            return ScalarTimes(s, c);
        }

        public static Color ScalarTimes(float s, Color c)
        {
            return new Color(c.r * s, c.g * s, c.b * s, c.a * s);
        }

        public static Color operator /(Color c, float s)
        {
            return new Color(c.r / s, c.g / s, c.b / s, c.a / s);
        }

        // The four-float vectors' tolerance test.
        public static bool operator ==(Color lhs, Color rhs)
        {
            return (Vector4)lhs == (Vector4)rhs;
        }

        public static bool operator !=(Color lhs, Color rhs)
        {
            return (Vector4)lhs != (Vector4)rhs;
        }

        public static implicit operator Vector4(Color c)
        {
            return new Vector4(c.r, c.g, c.b, c.a);
        }

        public static implicit operator Color(Vector4 v)
        {
            return new Color(v.x, v.y, v.z, v.w);
        }

        // t clamped to 0..1 (a NaN t passes and gives NaN channels); alpha interpolated too.
        public static Color Lerp(Color a, Color b, float t)
        {
            t = Mathf.Clamp01(t);
            return new Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
        }

        // r, g and b from gamma to linear space (in that order); alpha unchanged.
        public Color linear
        {
            get
            {
                return new Color(Mathf.GammaToLinearSpace(r), Mathf.GammaToLinearSpace(g), Mathf.GammaToLinearSpace(b), a);
            }
        }

        // r, g and b from linear to gamma space (in that order); alpha unchanged.
        public Color gamma
        {
            get
            {
                return new Color(Mathf.LinearToGammaSpace(r), Mathf.LinearToGammaSpace(g), Mathf.LinearToGammaSpace(b), a);
            }
        }

        public float grayscale
        {
            get { return 0.299f * r + 0.587f * g + 0.114f * b; }
        }

        // Exact per channel (NaN equals NaN).
        public override bool Equals(object other)
        {
            if (!(other is Color))
                return false;
            Color c = (Color)other;
            return r.Equals(c.r) && g.Equals(c.g) && b.Equals(c.b) && a.Equals(c.a);
        }

        // The four-float vector's hash of (r, g, b, a).
        public override int GetHashCode()
        {
            return ((Vector4)this).GetHashCode();
        }

        public override string ToString()
        {
            return VezerString.FormatString(kTextFormat, new object[] { r, g, b, a });
        }

        public string ToString(string format)
        {
            return VezerString.FormatString(kFormattedTextFormat, new object[] { r.ToString(format), g.ToString(format), b.ToString(format), a.ToString(format) });
        }
    }
}
