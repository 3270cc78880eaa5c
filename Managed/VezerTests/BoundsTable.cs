using VezerEngine;

namespace VezerTests
{
    // Bounds (with its natives), Ray and Plane against worked values; each method gives the
    // mismatches, one a line.
    public static class BoundsTable
    {
        private static bool Is(Vector3 v, float x, float y, float z)
        {
            return v.x == x && v.y == y && v.z == z;
        }

        public static string BoundsMismatches()
        {
            var log = new MathCheck();
            Bounds b = new Bounds(new Vector3(0f, 0f, 0f), new Vector3(2f, 4f, 6f));
            log.True("centre 0, size (2, 4, 6)", Is(b.extents, 1f, 2f, 3f) && Is(b.min, -1f, -2f, -3f) && Is(b.max, 1f, 2f, 3f) && Is(b.size, 2f, 4f, 6f));

            b.min = new Vector3(5f, -2f, -3f);
            log.True("min beyond max gives a negative extent", Is(b.extents, -2f, 2f, 3f) && Is(b.size, -4f, 4f, 6f) && Is(b.max, 1f, 2f, 3f));
            b.size = new Vector3(2f, 2f, 2f);
            log.True("size keeps the centre", Is(b.extents, 1f, 1f, 1f) && Is(b.center, 3f, 0f, 0f));
            b.max = new Vector3(4f, 3f, 1f);
            log.True("max keeps min", Is(b.min, 2f, -1f, -1f) && Is(b.max, 4f, 3f, 1f));

            b = new Bounds(new Vector3(0f, 0f, 0f), new Vector3(2f, 2f, 2f));
            Bounds same = b;
            same.Encapsulate(new Vector3(0.5f, -0.5f, 1f));
            log.True("Encapsulate of a point inside changes nothing", same.Equals(b));
            same.Encapsulate(new Vector3(3f, 0f, 0f));
            log.True("Encapsulate moves only the faces needed", Is(same.min, -1f, -1f, -1f) && Is(same.max, 3f, 1f, 1f));
            Bounds grown = b;
            grown.Encapsulate(new Bounds(new Vector3(0f, 5f, 0f), new Vector3(2f, 2f, 2f)));
            log.True("Encapsulate of a box", Is(grown.min, -1f, -1f, -1f) && Is(grown.max, 1f, 6f, 1f));
            Bounds expanded = b;
            expanded.Expand(2f);
            log.True("Expand(2) grows each extent by 1", Is(expanded.extents, 2f, 2f, 2f));
            expanded.Expand(new Vector3(2f, 0f, -2f));
            log.True("Expand(vector) by half of each", Is(expanded.extents, 3f, 2f, 1f));

            Bounds touching = new Bounds(new Vector3(2f, 0f, 0f), new Vector3(2f, 2f, 2f));
            log.True("touching boxes intersect", b.Intersects(touching) && touching.Intersects(b));
            log.True("apart in z", !b.Intersects(new Bounds(new Vector3(0f, 0f, 2.5f), new Vector3(2f, 2f, 2f))));
            log.True("NaN does not intersect", !b.Intersects(new Bounds(new Vector3(float.NaN, 0f, 0f), new Vector3(2f, 2f, 2f))));

            // The natives.
            log.True("Contains a point on a face", b.Contains(new Vector3(1f, 0f, 0f)));
            log.True("Contains excludes a point outside", !b.Contains(new Vector3(1.0001f, 0f, 0f)));
            log.True("Contains accepts a NaN coordinate", b.Contains(new Vector3(float.NaN, 0f, 0f)));
            log.Same("SqrDistance on a face", b.SqrDistance(new Vector3(1f, 0f, 0f)), 0f);
            log.Same("SqrDistance of (3, 0, 0)", b.SqrDistance(new Vector3(3f, 0f, 0f)), 4f);
            log.Same("SqrDistance of (2, 2, 0)", b.SqrDistance(new Vector3(2f, 2f, 0f)), 2f);
            log.Same("SqrDistance below every face", b.SqrDistance(new Vector3(-2f, -3f, -4f)), 14f);

            float distance = float.NaN;
            log.True("ray along +x hits", b.IntersectRay(new Ray(new Vector3(-5f, 0f, 0f), new Vector3(1f, 0f, 0f)), out distance));
            log.Same("entry distance from (-5, 0, 0)", distance, 4f);
            log.True("ray from inside hits", b.IntersectRay(new Ray(new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f)), out distance));
            log.Same("entry distance from inside is negative", distance, -1f);
            log.True("ray above the box misses", !b.IntersectRay(new Ray(new Vector3(-5f, 2f, 0f), new Vector3(1f, 0f, 0f)), out distance));
            log.True("box behind the ray", !b.IntersectRay(new Ray(new Vector3(5f, 0f, 0f), new Vector3(1f, 0f, 0f))));
            log.True("diagonal ray hits", b.IntersectRay(new Ray(new Vector3(-5f, -5f, 0f), new Vector3(1f, 1f, 0f)), out distance));
            log.Near("diagonal entry distance", distance, 4f * 1.41421354f, 1e-5f);
            log.True("a zero direction outside a slab misses", !b.IntersectRay(new Ray(new Vector3(0f, 5f, 0f), new Vector3(0f, 0f, 0f)), out distance));
            log.True("a zero direction inside every slab meets the box from minus infinity", b.IntersectRay(new Ray(new Vector3(0f, 0f, 0f), new Vector3(0f, 0f, 0f)), out distance) && float.IsNegativeInfinity(distance));

            Bounds close = b;
            close.center = new Vector3(1e-6f, 0f, 0f);
            log.True("== is the vectors' tolerance test", close == b && !(close != b));
            log.True("Equals is exact", !close.Equals(b) && b.Equals((object)new Bounds(b.center, b.size)));
            log.True("Equals of other types", !b.Equals(null) && !b.Equals(new Vector3()));
            int centerHash = 0x3F800000 ^ (0x40000000 << 2) ^ (0x40400000 >> 2);
            int extentsHash = 0x3F000000 ^ (0x3F000000 << 2) ^ (0x3F000000 >> 2);
            log.Equal("hash", new Bounds(new Vector3(1f, 2f, 3f), new Vector3(1f, 1f, 1f)).GetHashCode(), centerHash ^ (extentsHash << 2));

            Vector3 c = new Vector3(1f, 2f, 3f), e = new Vector3(4f, 5f, 6f);
            Bounds text = new Bounds(c, new Vector3(8f, 10f, 12f));
            log.Equal("ToString shows the two vectors", text.ToString(), string.Format("Center: {0}, Extents: {1}", c, e));
            using (new CultureScope(""))
                log.Equal("ToString(format) formats both vectors", text.ToString("F2"), "Center: (1.00, 2.00, 3.00), Extents: (4.00, 5.00, 6.00)");
            using (new CultureScope("de-DE"))
                log.Equal("ToString(format) in the current culture", text.ToString("F1"), "Center: (1,0, 2,0, 3,0), Extents: (4,0, 5,0, 6,0)");
            return log.Result();
        }

        public static string RayMismatches()
        {
            var log = new MathCheck();
            Ray ray = new Ray(new Vector3(1f, 2f, 3f), new Vector3(0f, 0f, 5f));
            log.True("the direction is normalised", Is(ray.origin, 1f, 2f, 3f) && Is(ray.direction, 0f, 0f, 1f));
            log.True("a tiny direction becomes zero", Is(new Ray(new Vector3(), new Vector3(0f, 0f, 1e-6f)).direction, 0f, 0f, 0f));
            log.True("a NaN direction becomes zero", Is(new Ray(new Vector3(), new Vector3(0f, float.NaN, 0f)).direction, 0f, 0f, 0f));
            ray.direction = new Vector3(0f, -3f, 0f);
            log.True("the setter normalises", Is(ray.direction, 0f, -1f, 0f));
            ray.origin = new Vector3(0f, 10f, 0f);
            log.True("GetPoint", Is(ray.GetPoint(2.5f), 0f, 7.5f, 0f));
            Ray text = new Ray(new Vector3(1f, 0f, 0f), new Vector3(0f, 2f, 0f));
            log.Equal("ToString shows the two vectors", text.ToString(), string.Format("Origin: {0}, Dir: {1}", text.origin, text.direction));
            using (new CultureScope(""))
                log.Equal("ToString(format) formats both vectors", text.ToString("F2"), "Origin: (1.00, 0.00, 0.00), Dir: (0.00, 1.00, 0.00)");
            using (new CultureScope("de-DE"))
                log.Equal("ToString(format) in the current culture", text.ToString("F1"), "Origin: (1,0, 0,0, 0,0), Dir: (0,0, 1,0, 0,0)");
            return log.Result();
        }

        public static string PlaneMismatches()
        {
            var log = new MathCheck();
            Plane p = new Plane(new Vector3(0f, 2f, 0f), new Vector3(0f, 3f, 0f));
            log.True("normal normalised", Is(p.normal, 0f, 1f, 0f));
            log.Same("distance from a point", p.distance, -3f);
            log.Same("the point lies on the plane", p.GetDistanceToPoint(new Vector3(0f, 3f, 0f)), 0f);
            log.Same("signed distance below", p.GetDistanceToPoint(new Vector3(7f, 1f, 0f)), -2f);
            log.True("GetSide", p.GetSide(new Vector3(0f, 4f, 0f)) && !p.GetSide(new Vector3(0f, 3f, 0f)));
            log.True("SameSide above", p.SameSide(new Vector3(0f, 4f, 0f), new Vector3(5f, 9f, 0f)));
            log.True("a point on the plane counts as below", p.SameSide(new Vector3(0f, 3f, 0f), new Vector3(0f, -9f, 0f)));
            log.True("opposite sides", !p.SameSide(new Vector3(0f, 4f, 0f), new Vector3(0f, 2f, 0f)));
            log.True("NaN is on no side", !p.SameSide(new Vector3(0f, float.NaN, 0f), new Vector3(0f, 2f, 0f)));

            Plane d = new Plane(new Vector3(0f, 0f, -4f), 2f);
            log.True("normal and distance", Is(d.normal, 0f, 0f, -1f) && d.distance == 2f);
            d.normal = new Vector3(0f, 0f, -4f);
            log.True("the normal setter does not normalise", Is(d.normal, 0f, 0f, -4f));

            Plane three = new Plane(new Vector3(0f, 0f, 1f), new Vector3(1f, 0f, 1f), new Vector3(0f, 1f, 1f));
            log.True("three points, counter-clockwise", Is(three.normal, 0f, 0f, 1f) && three.distance == -1f);
            Plane line = new Plane(new Vector3(0f, 0f, 0f), new Vector3(1f, 1f, 1f), new Vector3(2f, 2f, 2f));
            log.True("three points on a line give the zero normal", Is(line.normal, 0f, 0f, 0f) && line.distance == 0f);
            Plane set = new Plane();
            set.Set3Points(new Vector3(0f, 0f, 1f), new Vector3(1f, 0f, 1f), new Vector3(0f, 1f, 1f));
            log.True("Set3Points", Is(set.normal, 0f, 0f, 1f) && set.distance == -1f);
            set.SetNormalAndPosition(new Vector3(3f, 0f, 0f), new Vector3(2f, 5f, 5f));
            log.True("SetNormalAndPosition", Is(set.normal, 1f, 0f, 0f) && set.distance == -2f);

            float enter;
            log.True("ray down hits", p.Raycast(new Ray(new Vector3(0f, 10f, 0f), new Vector3(0f, -1f, 0f)), out enter));
            log.Same("enter distance", enter, 7f);
            log.True("plane behind the ray", !p.Raycast(new Ray(new Vector3(0f, 10f, 0f), new Vector3(0f, 1f, 0f)), out enter));
            log.Same("enter behind is negative", enter, -7f);
            log.True("origin on the plane", !p.Raycast(new Ray(new Vector3(0f, 3f, 0f), new Vector3(0f, 1f, 0f)), out enter));
            log.Same("enter 0 on the plane", enter, 0f);
            log.True("parallel ray", !p.Raycast(new Ray(new Vector3(0f, 10f, 0f), new Vector3(1f, 0f, 0f)), out enter));
            log.Same("parallel ray gives enter 0", enter, 0f);
            // A dot product of 1e-20 is not parallel: the tolerance is relative.
            Plane tilted = new Plane();
            tilted.normal = new Vector3(0f, 1e-20f, 0f);
            tilted.distance = -3e-20f;
            log.True("a tiny dot product is not parallel", tilted.Raycast(new Ray(new Vector3(0f, -1f, 0f), new Vector3(0f, 1f, 0f)), out enter));
            log.Near("enter = ndot / vdot", enter, 4f, 1e-5f);
            return log.Result();
        }
    }
}
