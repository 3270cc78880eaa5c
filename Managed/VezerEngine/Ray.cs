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

        // The origin and the direction, each in its own text form, or each under a numeric format.
        private const string kTextFormat = "Origin: {0}, Dir: {1}";
        private const string kFormattedTextFormat = "Origin: {0}, Dir: {1}";

        public Ray(Vector3 origin, Vector3 direction)
        {
            m_Origin = origin;
            m_Direction = Vector3.Normalize(direction);
        }

        public Vector3 origin { get { return m_Origin; } set { m_Origin = value; } }
        public Vector3 direction { get { return m_Direction; } set { m_Direction = Vector3.Normalize(value); } }

        public Vector3 GetPoint(float distance)
        {
            return m_Origin + m_Direction * distance;
        }

        public override string ToString()
        {
            return VezerString.FormatString(kTextFormat, new object[] { m_Origin, m_Direction });
        }

        public string ToString(string format)
        {
            return VezerString.FormatString(kFormattedTextFormat, new object[] { m_Origin.ToString(format), m_Direction.ToString(format) });
        }
    }
}
