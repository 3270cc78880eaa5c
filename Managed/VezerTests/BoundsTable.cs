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
            var log = new CaseLog();
            Bounds b = new Bounds(new Vector3(0f, 0f, 0f), new Vector3(2f, 4f, 6f));
            log.Check(Is(b.extents, 1f, 2f, 3f) && Is(b.min, -1f, -2f, -3f) && Is(b.max, 1f, 2f, 3f) && Is(b.size, 2f, 4f, 6f),
                      "centre 0, size (2, 4, 6)");

            b.min = new Vector3(5f, -2f, -3f);
            log.Check(Is(b.extents, -2f, 2f, 3f) && Is(b.size, -4f, 4f, 6f) && Is(b.max, 1f, 2f, 3f), "min beyond max gives a negative extent");
            b.size = new Vector3(2f, 2f, 2f);
            log.Check(Is(b.extents, 1f, 1f, 1f) && Is(b.center, 3f, 0f, 0f), "size keeps the centre");
            b.max = new Vector3(4f, 3f, 1f);
            log.Check(Is(b.min, 2f, -1f, -1f) && Is(b.max, 4f, 3f, 1f), "max keeps min");

            b = new Bounds(new Vector3(0f, 0f, 0f), new Vector3(2f, 2f, 2f));
            Bounds same = b;
            same.Encapsulate(new Vector3(0.5f, -0.5f, 1f));
            log.Check(same.Equals(b), "Encapsulate of a point inside changes nothing");
            same.Encapsulate(new Vector3(3f, 0f, 0f));
            log.Check(Is(same.min, -1f, -1f, -1f) && Is(same.max, 3f, 1f, 1f), "Encapsulate moves only the faces needed");
            Bounds grown = b;
            grown.Encapsulate(new Bounds(new Vector3(0f, 5f, 0f), new Vector3(2f, 2f, 2f)));
            log.Check(Is(grown.min, -1f, -1f, -1f) && Is(grown.max, 1f, 6f, 1f), "Encapsulate of a box");
            Bounds expanded = b;
            expanded.Expand(2f);
            log.Check(Is(expanded.extents, 2f, 2f, 2f), "Expand(2) grows each extent by 1");
            expanded.Expand(new Vector3(2f, 0f, -2f));
            log.Check(Is(expanded.extents, 3f, 2f, 1f), "Expand(vector) by half of each");

            Bounds touching = new Bounds(new Vector3(2f, 0f, 0f), new Vector3(2f, 2f, 2f));
            log.Check(b.Intersects(touching) && touching.Intersects(b), "touching boxes intersect");
            log.Check(!b.Intersects(new Bounds(new Vector3(0f, 0f, 2.5f), new Vector3(2f, 2f, 2f))), "apart in z");
            log.Check(!b.Intersects(new Bounds(new Vector3(float.NaN, 0f, 0f), new Vector3(2f, 2f, 2f))), "NaN does not intersect");

            // The natives.
            log.Check(b.Contains(new Vector3(1f, 0f, 0f)), "Contains a point on a face");
            log.Check(!b.Contains(new Vector3(1.0001f, 0f, 0f)), "Contains excludes a point outside");
            log.Check(b.Contains(new Vector3(float.NaN, 0f, 0f)), "Contains accepts a NaN coordinate");
            log.Same(b.SqrDistance(new Vector3(1f, 0f, 0f)), 0f, "SqrDistance on a face");
            log.Same(b.SqrDistance(new Vector3(3f, 0f, 0f)), 4f, "SqrDistance of (3, 0, 0)");
            log.Same(b.SqrDistance(new Vector3(2f, 2f, 0f)), 2f, "SqrDistance of (2, 2, 0)");
            log.Same(b.SqrDistance(new Vector3(-2f, -3f, -4f)), 14f, "SqrDistance below every face");

            float distance = float.NaN;
            log.Check(b.IntersectRay(new Ray(new Vector3(-5f, 0f, 0f), new Vector3(1f, 0f, 0f)), out distance), "ray along +x hits");
            log.Same(distance, 4f, "entry distance from (-5, 0, 0)");
            log.Check(b.IntersectRay(new Ray(new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f)), out distance), "ray from inside hits");
            log.Same(distance, -1f, "entry distance from inside is negative");
            log.Check(!b.IntersectRay(new Ray(new Vector3(-5f, 2f, 0f), new Vector3(1f, 0f, 0f)), out distance), "ray above the box misses");
            log.Check(!b.IntersectRay(new Ray(new Vector3(5f, 0f, 0f), new Vector3(1f, 0f, 0f))), "box behind the ray");
            log.Check(b.IntersectRay(new Ray(new Vector3(-5f, -5f, 0f), new Vector3(1f, 1f, 0f)), out distance), "diagonal ray hits");
            log.Near(distance, 4f * 1.41421354f, 1e-5f, "diagonal entry distance");
            log.Check(!b.IntersectRay(new Ray(new Vector3(0f, 5f, 0f), new Vector3(0f, 0f, 0f)), out distance), "a zero direction outside a slab misses");
            log.Check(b.IntersectRay(new Ray(new Vector3(0f, 0f, 0f), new Vector3(0f, 0f, 0f)), out distance) && float.IsNegativeInfinity(distance),
                      "a zero direction inside every slab meets the box from minus infinity");

            Bounds close = b;
            close.center = new Vector3(1e-6f, 0f, 0f);
            log.Check(close == b && !(close != b), "== is the vectors' tolerance test");
            log.Check(!close.Equals(b) && b.Equals((object)new Bounds(b.center, b.size)), "Equals is exact");
            log.Check(!b.Equals(null) && !b.Equals(new Vector3()), "Equals of other types");
            int centerHash = 0x3F800000 ^ (0x40000000 << 2) ^ (0x40400000 >> 2);
            int extentsHash = 0x3F000000 ^ (0x3F000000 << 2) ^ (0x3F000000 >> 2);
            log.Equal(new Bounds(new Vector3(1f, 2f, 3f), new Vector3(1f, 1f, 1f)).GetHashCode(), centerHash ^ (extentsHash << 2), "hash");

            Vector3 c = new Vector3(1f, 2f, 3f), e = new Vector3(4f, 5f, 6f);
            Bounds text = new Bounds(c, new Vector3(8f, 10f, 12f));
            log.Equal(text.ToString(), string.Format("Center: {0}, Extents: {1}", c, e), "ToString shows the two vectors");
            return log.ToString();
        }

        public static string RayMismatches()
        {
            var log = new CaseLog();
            Ray ray = new Ray(new Vector3(1f, 2f, 3f), new Vector3(0f, 0f, 5f));
            log.Check(Is(ray.origin, 1f, 2f, 3f) && Is(ray.direction, 0f, 0f, 1f), "the direction is normalised");
            log.Check(Is(new Ray(new Vector3(), new Vector3(0f, 0f, 1e-6f)).direction, 0f, 0f, 0f), "a tiny direction becomes zero");
            log.Check(Is(new Ray(new Vector3(), new Vector3(0f, float.NaN, 0f)).direction, 0f, 0f, 0f), "a NaN direction becomes zero");
            ray.direction = new Vector3(0f, -3f, 0f);
            log.Check(Is(ray.direction, 0f, -1f, 0f), "the setter normalises");
            ray.origin = new Vector3(0f, 10f, 0f);
            log.Check(Is(ray.GetPoint(2.5f), 0f, 7.5f, 0f), "GetPoint");
            Ray text = new Ray(new Vector3(1f, 0f, 0f), new Vector3(0f, 2f, 0f));
            log.Equal(text.ToString(), string.Format("Origin: {0}, Dir: {1}", text.origin, text.direction), "ToString shows the two vectors");
            return log.ToString();
        }

        public static string PlaneMismatches()
        {
            var log = new CaseLog();
            Plane p = new Plane(new Vector3(0f, 2f, 0f), new Vector3(0f, 3f, 0f));
            log.Check(Is(p.normal, 0f, 1f, 0f), "normal normalised");
            log.Same(p.distance, -3f, "distance from a point");
            log.Same(p.GetDistanceToPoint(new Vector3(0f, 3f, 0f)), 0f, "the point lies on the plane");
            log.Same(p.GetDistanceToPoint(new Vector3(7f, 1f, 0f)), -2f, "signed distance below");
            log.Check(p.GetSide(new Vector3(0f, 4f, 0f)) && !p.GetSide(new Vector3(0f, 3f, 0f)), "GetSide");
            log.Check(p.SameSide(new Vector3(0f, 4f, 0f), new Vector3(5f, 9f, 0f)), "SameSide above");
            log.Check(p.SameSide(new Vector3(0f, 3f, 0f), new Vector3(0f, -9f, 0f)), "a point on the plane counts as below");
            log.Check(!p.SameSide(new Vector3(0f, 4f, 0f), new Vector3(0f, 2f, 0f)), "opposite sides");
            log.Check(!p.SameSide(new Vector3(0f, float.NaN, 0f), new Vector3(0f, 2f, 0f)), "NaN is on no side");

            Plane d = new Plane(new Vector3(0f, 0f, -4f), 2f);
            log.Check(Is(d.normal, 0f, 0f, -1f) && d.distance == 2f, "normal and distance");
            d.normal = new Vector3(0f, 0f, -4f);
            log.Check(Is(d.normal, 0f, 0f, -4f), "the normal setter does not normalise");

            Plane three = new Plane(new Vector3(0f, 0f, 1f), new Vector3(1f, 0f, 1f), new Vector3(0f, 1f, 1f));
            log.Check(Is(three.normal, 0f, 0f, 1f) && three.distance == -1f, "three points, counter-clockwise");
            Plane line = new Plane(new Vector3(0f, 0f, 0f), new Vector3(1f, 1f, 1f), new Vector3(2f, 2f, 2f));
            log.Check(Is(line.normal, 0f, 0f, 0f) && line.distance == 0f, "three points on a line give the zero normal");
            Plane set = new Plane();
            set.Set3Points(new Vector3(0f, 0f, 1f), new Vector3(1f, 0f, 1f), new Vector3(0f, 1f, 1f));
            log.Check(Is(set.normal, 0f, 0f, 1f) && set.distance == -1f, "Set3Points");
            set.SetNormalAndPosition(new Vector3(3f, 0f, 0f), new Vector3(2f, 5f, 5f));
            log.Check(Is(set.normal, 1f, 0f, 0f) && set.distance == -2f, "SetNormalAndPosition");

            float enter;
            log.Check(p.Raycast(new Ray(new Vector3(0f, 10f, 0f), new Vector3(0f, -1f, 0f)), out enter), "ray down hits");
            log.Same(enter, 7f, "enter distance");
            log.Check(!p.Raycast(new Ray(new Vector3(0f, 10f, 0f), new Vector3(0f, 1f, 0f)), out enter), "plane behind the ray");
            log.Same(enter, -7f, "enter behind is negative");
            log.Check(!p.Raycast(new Ray(new Vector3(0f, 3f, 0f), new Vector3(0f, 1f, 0f)), out enter), "origin on the plane");
            log.Same(enter, 0f, "enter 0 on the plane");
            log.Check(!p.Raycast(new Ray(new Vector3(0f, 10f, 0f), new Vector3(1f, 0f, 0f)), out enter), "parallel ray");
            log.Same(enter, 0f, "parallel ray gives enter 0");
            // A dot product of 1e-20 is not parallel: the tolerance is relative.
            Plane tilted = new Plane();
            tilted.normal = new Vector3(0f, 1e-20f, 0f);
            tilted.distance = -3e-20f;
            log.Check(tilted.Raycast(new Ray(new Vector3(0f, -1f, 0f), new Vector3(0f, 1f, 0f)), out enter), "a tiny dot product is not parallel");
            log.Near(enter, 4f, 1e-5f, "enter = ndot / vdot");
            return log.ToString();
        }
    }
}
