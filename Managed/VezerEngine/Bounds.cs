using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // An axis-aligned box as centre and extents (half the size), laid out like the engine's AABB.
    // A negative extent is kept as it is; the derived values follow it.
    [StructLayout(LayoutKind.Sequential)]
    public partial struct Bounds
    {
        private Vector3 m_Center;
        private Vector3 m_Extents;

        // The centre and the extents, each in its own text form, or each under a numeric format.
        private const string kTextFormat = "Center: {0}, Extents: {1}";
        private const string kFormattedTextFormat = "Center: {0}, Extents: {1}";

        public Bounds(Vector3 center, Vector3 size)
        {
            m_Center = center;
            m_Extents = new Vector3(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f);
        }

        public Vector3 center { get { return m_Center; } set { m_Center = value; } }
        public Vector3 extents { get { return m_Extents; } set { m_Extents = value; } }

        public Vector3 size
        {
            get { return new Vector3(m_Extents.x * 2f, m_Extents.y * 2f, m_Extents.z * 2f); }
            set { m_Extents = new Vector3(value.x * 0.5f, value.y * 0.5f, value.z * 0.5f); }
        }

        public Vector3 min
        {
            get { return new Vector3(m_Center.x - m_Extents.x, m_Center.y - m_Extents.y, m_Center.z - m_Extents.z); }
            set { SetMinMax(value, max); }
        }

        public Vector3 max
        {
            get { return new Vector3(m_Center.x + m_Extents.x, m_Center.y + m_Extents.y, m_Center.z + m_Extents.z); }
            set { SetMinMax(min, value); }
        }

        public void SetMinMax(Vector3 min, Vector3 max)
        {
            m_Extents = new Vector3((max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f, (max.z - min.z) * 0.5f);
            m_Center = new Vector3(min.x + m_Extents.x, min.y + m_Extents.y, min.z + m_Extents.z);
        }

        public void Encapsulate(Vector3 point)
        {
            Vector3 lo = min, hi = max;
            SetMinMax(new Vector3(lo.x < point.x ? lo.x : point.x, lo.y < point.y ? lo.y : point.y, lo.z < point.z ? lo.z : point.z),
                      new Vector3(hi.x > point.x ? hi.x : point.x, hi.y > point.y ? hi.y : point.y, hi.z > point.z ? hi.z : point.z));
        }

        public void Encapsulate(Bounds bounds)
        {
            Vector3 c = bounds.m_Center, e = bounds.m_Extents;
            Encapsulate(new Vector3(c.x - e.x, c.y - e.y, c.z - e.z));
            Encapsulate(new Vector3(c.x + e.x, c.y + e.y, c.z + e.z));
        }

        // Grows the size by amount, so each extent by half of it.
        public void Expand(float amount)
        {
            amount *= 0.5f;
            m_Extents = new Vector3(m_Extents.x + amount, m_Extents.y + amount, m_Extents.z + amount);
        }

        public void Expand(Vector3 amount)
        {
            m_Extents = new Vector3(m_Extents.x + amount.x * 0.5f, m_Extents.y + amount.y * 0.5f, m_Extents.z + amount.z * 0.5f);
        }

        // Touching boxes intersect; any NaN gives false.
        public bool Intersects(Bounds bounds)
        {
            Vector3 lo = min, hi = max, otherLo = bounds.min, otherHi = bounds.max;
            return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
                   lo.z <= otherHi.z && hi.z >= otherLo.z;
        }

        // Points on a face are inside.
        public bool Contains(Vector3 point)
        {
            return Internal_Contains(this, point);
        }

        private static bool Internal_Contains(Bounds m, Vector3 point)
        {
            return INTERNAL_CALL_Internal_Contains(ref m, ref point);
        }

        // 0 inside or on the box.
        public float SqrDistance(Vector3 point)
        {
            return Internal_SqrDistance(this, point);
        }

        private static float Internal_SqrDistance(Bounds m, Vector3 point)
        {
            return INTERNAL_CALL_Internal_SqrDistance(ref m, ref point);
        }

        public bool IntersectRay(Ray ray)
        {
            float distance;
            return Internal_IntersectRay(ref ray, ref this, out distance);
        }

        // distance: where the ray enters the box, negative when it starts inside.
        public bool IntersectRay(Ray ray, out float distance)
        {
            return Internal_IntersectRay(ref ray, ref this, out distance);
        }

        private static bool Internal_IntersectRay(ref Ray ray, ref Bounds bounds, out float distance)
        {
            return INTERNAL_CALL_Internal_IntersectRay(ref ray, ref bounds, out distance);
        }

        // The vectors' tolerance test on the centres, then on the extents.
        public static bool operator ==(Bounds lhs, Bounds rhs)
        {
            return lhs.m_Center == rhs.m_Center && lhs.m_Extents == rhs.m_Extents;
        }

        public static bool operator !=(Bounds lhs, Bounds rhs)
        {
            return !(lhs == rhs);
        }

        // Exact per component (NaN equals NaN), centres first.
        public override bool Equals(object other)
        {
            if (!(other is Bounds))
                return false;
            Bounds o = (Bounds)other;
            return m_Center.Equals(o.m_Center) && m_Extents.Equals(o.m_Extents);
        }

        public override int GetHashCode()
        {
            return m_Center.GetHashCode() ^ (m_Extents.GetHashCode() << 2);
        }

        public override string ToString()
        {
            return VezerString.FormatString(kTextFormat, new object[] { m_Center, m_Extents });
        }

        public string ToString(string format)
        {
            return VezerString.FormatString(kFormattedTextFormat, new object[] { m_Center.ToString(format), m_Extents.ToString(format) });
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_Internal_Contains(ref Bounds m, ref Vector3 point);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float INTERNAL_CALL_Internal_SqrDistance(ref Bounds m, ref Vector3 point);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_Internal_IntersectRay(ref Ray ray, ref Bounds bounds, out float distance);
    }
}
