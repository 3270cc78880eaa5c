using VezerEngine;
using K = TweenConstants;

// Catmull-Rom curves through a list of points, padded by one control point before the first and one
// after the last; the path utilities that scripts call directly.
public partial class TweenEngine
{
    // A curve kept by a path tween: its own copy of a padded control-point array.
    public class CatmullRomPath
    {
        private readonly Vector3[] m_Points;

        public CatmullRomPath(Vector3[] controlPoints)
        {
            m_Points = (Vector3[])controlPoints.Clone();
        }

        public Vector3 Interpolate(float fraction)
        {
            return InterpolatePath(m_Points, fraction);
        }
    }

    // The given points at 1 to n with a control point at each end: the neighbouring point mirrored
    // through the end point. A closed list (first point equal to the last) takes the points on the
    // other side of the seam instead, so the curve closes smoothly.
    public static Vector3[] BuildPathControlPoints(Vector3[] points)
    {
        var padded = new Vector3[points.Length + 2];
        System.Array.Copy(points, 0, padded, 1, points.Length);
        PadControlPoints(padded);
        return padded;
    }

    // Sets the two pads of an array whose inner points (1 to length - 2) are set.
    private static void PadControlPoints(Vector3[] c)
    {
        int last = c.Length - 2;
        if (c[1] == c[last] && last >= 3)
        {
            c[0] = c[last - 1];
            c[last + 1] = c[2];
        }
        else
        {
            c[0] = c[1] + (c[1] - c[2]);
            c[last + 1] = c[last] + (c[last] - c[last - 1]);
        }
    }

    // The point at the fraction of the curve; every section takes the same share. A fraction below
    // 0 is taken as 0.
    public static Vector3 InterpolatePath(Vector3[] controlPoints, float fraction)
    {
        if (controlPoints == null || controlPoints.Length < 4)
        {
            Debug.LogError(K.PathPointsError);
            return Vector3.zero;
        }
        double t = fraction < 0f ? 0.0 : fraction;
        int sections = controlPoints.Length - 3;
        int i = Mathf.Min(Mathf.FloorToInt((float)(t * sections)), sections - 1);
        float u = (float)(t * sections - i);
        Vector3 a = controlPoints[i], b = controlPoints[i + 1], c = controlPoints[i + 2], d = controlPoints[i + 3];
        return 0.5f * ((-a + 3f * b - 3f * c + d) * (u * u * u) + (2f * a - 5f * b + 4f * c - d) * (u * u) + (-a + c) * u + 2f * b);
    }

    private static Vector3[] WorldPositions(Transform[] transforms)
    {
        var points = new Vector3[transforms.Length];
        for (int i = 0; i < transforms.Length; ++i)
            points[i] = transforms[i].position;
        return points;
    }

    public static Vector3 PointOnPath(Vector3[] path, float fraction)
    {
        if (path == null || path.Length < 2)
        {
            Debug.LogError(K.PathPointsError);
            return Vector3.zero;
        }
        return InterpolatePath(BuildPathControlPoints(path), fraction);
    }

    public static Vector3 PointOnPath(Transform[] path, float fraction)
    {
        return PointOnPath(path != null ? WorldPositions(path) : null, fraction);
    }

    public static void PutOnPath(GameObject target, Vector3[] path, float fraction)
    {
        if (path == null || path.Length < 2)
        {
            Debug.LogError(K.PathPointsError);
            return;
        }
        target.transform.position = PointOnPath(path, fraction);
    }

    public static void PutOnPath(GameObject target, Transform[] path, float fraction)
    {
        PutOnPath(target, path != null ? WorldPositions(path) : null, fraction);
    }

    public static void DrawLine(Vector3[] line) { DrawLineSegments(line, DefaultSettings.gizmoColor); }
    public static void DrawLine(Vector3[] line, Color color) { DrawLineSegments(line, color); }
    public static void DrawLine(Transform[] line) { DrawLineSegments(WorldPositions(line), DefaultSettings.gizmoColor); }
    public static void DrawLine(Transform[] line, Color color) { DrawLineSegments(WorldPositions(line), color); }
    public static void DrawPath(Vector3[] path) { DrawPathCurve(path, DefaultSettings.gizmoColor); }
    public static void DrawPath(Vector3[] path, Color color) { DrawPathCurve(path, color); }
    public static void DrawPath(Transform[] path) { DrawPathCurve(WorldPositions(path), DefaultSettings.gizmoColor); }
    public static void DrawPath(Transform[] path, Color color) { DrawPathCurve(WorldPositions(path), color); }

    public static void DrawLineSegments(Vector3[] line, Color color)
    {
        Gizmos.color = color;
        for (int i = 0; i + 1 < line.Length; ++i)
            Gizmos.DrawLine(line[i], line[i + 1]);
    }

    // Twenty straight segments, whatever the number of points.
    public static void DrawPathCurve(Vector3[] path, Color color)
    {
        if (path == null || path.Length < 2)
        {
            Debug.LogError(K.PathPointsError);
            return;
        }
        Vector3[] padded = BuildPathControlPoints(path);
        Vector3 previous = InterpolatePath(padded, 0f);
        Gizmos.color = color;
        for (int i = 1; i <= 20; ++i)
        {
            Vector3 current = InterpolatePath(padded, i / 20f);
            Gizmos.DrawLine(current, previous);
            previous = current;
        }
    }

    // Path translation: along the curve through the path's points, first from where the object is
    // unless it is there already or travelToPathStart is false.
    private void PreparePathTranslation()
    {
        object given = args[K.Path];
        Vector3[] points = given is Vector3[] ? (Vector3[])((Vector3[])given).Clone() : given is Transform[] ? WorldPositions((Transform[])given) : null;
        if (points == null || points.Length < 2)
        {
            Debug.LogError(K.PathPointsError);
            Dispose();
            return;
        }
        bool fromHere = transform.position != points[0] && (!args.Contains(K.TravelToPathStart) || IsTrue(args, K.TravelToPathStart));
        int first = fromHere ? 2 : 1;
        vectorSlots = new Vector3[points.Length + first + 1];
        if (fromHere)
            vectorSlots[1] = transform.position;
        System.Array.Copy(points, 0, vectorSlots, first, points.Length);
        PadControlPoints(vectorSlots);
        pathSpline = new CatmullRomPath(vectorSlots);
    }

    private void StepPathTranslation()
    {
        float t = easeFunction(0f, 1f, progress);
        SetCurrentPosition(pathSpline.Interpolate(Mathf.Clamp(t, 0f, 1f)));
        if (IsTrue(args, K.FaceAlongPath))
        {
            float lead = FloatOr(args, K.PathLead, DefaultSettings.pathLead);
            float ahead = easeFunction(0f, 1f, Mathf.Min(1f, progress + lead));
            args[K.FacingTarget] = pathSpline.Interpolate(Mathf.Clamp(ahead, 0f, 1f));
        }
    }
}
