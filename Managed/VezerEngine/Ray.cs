using System;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A half-line: an origin and a direction of length 1, or the zero vector when the given
    // direction was not longer than 0.00001. Laid out like the engine's Ray.
    [StructLayout(LayoutKind.Sequential)]
    public partial struct Ray
    {
        private Vector3 m_Origin;
        private Vector3 m_Direction;

        // The origin and the direction, each in its own text form.
        private const string kTextFormat = "Origin: {0}, Dir: {1}";

        public Ray(Vector3 origin, Vector3 direction)
        {
            m_Origin = origin;
            m_Direction = Normalized(direction);
        }

        public Vector3 origin { get { return m_Origin; } set { m_Origin = value; } }
        public Vector3 direction { get { return m_Direction; } set { m_Direction = Normalized(value); } }

        public Vector3 GetPoint(float distance)
        {
            return new Vector3(m_Origin.x + m_Direction.x * distance, m_Origin.y + m_Direction.y * distance,
                               m_Origin.z + m_Direction.z * distance);
        }

        // The vectors' normalisation: divided by the length when it is above 0.00001, else zero (NaN
        // too).
        internal static Vector3 Normalized(Vector3 v)
        {
            float length = (float)Math.Sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            if (length > 9.99999975E-06f)
                return new Vector3(v.x / length, v.y / length, v.z / length);
            return new Vector3(0f, 0f, 0f);
        }

        public override string ToString()
        {
            return string.Format(kTextFormat, new object[] { m_Origin, m_Direction });
        }
    }
}
