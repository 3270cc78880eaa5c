using System;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // Position and size, four floats laid out like the engine's Rectf. (x, y) is the corner with the
    // smallest coordinates when the size is positive; nothing normalises a zero or negative size.
    [StructLayout(LayoutKind.Sequential)]
    public partial struct Rect
    {
        private float m_XMin;
        private float m_YMin;
        private float m_Width;
        private float m_Height;

        // Four labelled values in the order x, y, width, height.
        private const string kTextFormat = "(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})";
        private const string kFormattedTextFormat = "(x:{0}, y:{1}, width:{2}, height:{3})";

        public Rect(float left, float top, float width, float height)
        {
            m_XMin = left;
            m_YMin = top;
            m_Width = width;
            m_Height = height;
        }

        public Rect(Rect source)
        {
            m_XMin = source.m_XMin;
            m_YMin = source.m_YMin;
            m_Width = source.m_Width;
            m_Height = source.m_Height;
        }

        // No ordering of the arguments: xmax < xmin gives a negative width.
        public static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax)
        {
            return new Rect(xmin, ymin, xmax - xmin, ymax - ymin);
        }

        public void Set(float left, float top, float width, float height)
        {
            m_XMin = left;
            m_YMin = top;
            m_Width = width;
            m_Height = height;
        }

        public float x { get { return m_XMin; } set { m_XMin = value; } }
        public float y { get { return m_YMin; } set { m_YMin = value; } }
        public float width { get { return m_Width; } set { m_Width = value; } }
        public float height { get { return m_Height; } set { m_Height = value; } }

        public Vector2 center
        {
            get { return new Vector2(x + m_Width / 2f, y + m_Height / 2f); }
            set
            {
                m_XMin = value.x - m_Width / 2f;
                m_YMin = value.y - m_Height / 2f;
            }
        }

        // Setting a minimum edge keeps the opposite edge; setting a maximum edge keeps x or y.
        public float xMin
        {
            get { return m_XMin; }
            set
            {
                float oldXMax = xMax;
                m_XMin = value;
                m_Width = oldXMax - m_XMin;
            }
        }

        public float yMin
        {
            get { return m_YMin; }
            set
            {
                float oldYMax = yMax;
                m_YMin = value;
                m_Height = oldYMax - m_YMin;
            }
        }

        public float xMax
        {
            get { return m_Width + m_XMin; }
            set { m_Width = value - m_XMin; }
        }

        public float yMax
        {
            get { return m_Height + m_YMin; }
            set { m_Height = value - m_YMin; }
        }

        public float left { get { return m_XMin; } }
        public float right { get { return m_XMin + m_Width; } }
        public float top { get { return m_YMin; } }
        public float bottom { get { return m_YMin + m_Height; } }

        // Minimum edges included, maximum edges excluded; a NaN anywhere gives false.
        public bool Contains(Vector2 point)
        {
            return point.x >= xMin && point.x < xMax && point.y >= yMin && point.y < yMax;
        }

        // z is ignored.
        public bool Contains(Vector3 point)
        {
            return point.x >= xMin && point.x < xMax && point.y >= yMin && point.y < yMax;
        }

        // With allowInverse, a negative size includes the stored edge and excludes x + width (or
        // y + height).
        public bool Contains(Vector3 point, bool allowInverse)
        {
            if (!allowInverse)
                return Contains(point);
            float xMaximum = xMax, yMaximum = yMax;
            bool insideX = (m_Width < 0f && point.x <= m_XMin && point.x > xMaximum) ||
                           (m_Width >= 0f && point.x >= m_XMin && point.x < xMaximum);
            if (!insideX)
                return false;
            return (m_Height < 0f && point.y <= m_YMin && point.y > yMaximum) ||
                   (m_Height >= 0f && point.y >= m_YMin && point.y < yMaximum);
        }

        public static bool operator ==(Rect lhs, Rect rhs)
        {
            return lhs.m_XMin == rhs.m_XMin && lhs.m_YMin == rhs.m_YMin && lhs.m_Width == rhs.m_Width && lhs.m_Height == rhs.m_Height;
        }

        public static bool operator !=(Rect lhs, Rect rhs)
        {
            return lhs.m_XMin != rhs.m_XMin || lhs.m_YMin != rhs.m_YMin || lhs.m_Width != rhs.m_Width || lhs.m_Height != rhs.m_Height;
        }

        // Each field with the float's own equality (NaN equals NaN).
        public override bool Equals(object other)
        {
            if (!(other is Rect))
                return false;
            Rect r = (Rect)other;
            return m_XMin.Equals(r.m_XMin) && m_YMin.Equals(r.m_YMin) && m_Width.Equals(r.m_Width) && m_Height.Equals(r.m_Height);
        }

        // Combined in the order x, width, y, height.
        public override int GetHashCode()
        {
            return FloatBits.Of(m_XMin) ^ (FloatBits.Of(m_Width) << 2) ^
                   (FloatBits.Of(m_YMin) >> 2) ^ (FloatBits.Of(m_Height) >> 1);
        }

        public override string ToString()
        {
            return VezerString.FormatString(kTextFormat, new object[] { m_XMin, m_YMin, m_Width, m_Height });
        }

        public string ToString(string format)
        {
            return VezerString.FormatString(kFormattedTextFormat, new object[] {
                m_XMin.ToString(format), m_YMin.ToString(format), m_Width.ToString(format), m_Height.ToString(format) });
        }
    }
}
