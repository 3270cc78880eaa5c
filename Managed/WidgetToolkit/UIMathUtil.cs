using System.Text;
using VezerEngine;

// The toolkit's numeric helpers: angles, colour packing, sprite rectangles between texture pixels
// and texture coordinates, rectangle constraint, widget bounds and frame-rate independent springs.
public static class UIMathUtil
{
    // The single-precision value nearest 1/255.
    public const float ByteToUnit = 0.003921568859368563f;

    // r = lhs * rhs, as Matrix4x4's * gives it (the same terms in the same order), with no copy of
    // the operands or the result: this runtime copies a matrix value through a memory-copy call. r
    // must be neither operand.
    public static void Multiply(ref Matrix4x4 lhs, ref Matrix4x4 rhs, out Matrix4x4 r)
    {
        r.e00 = lhs.e00 * rhs.e00 + lhs.e01 * rhs.e10 + lhs.e02 * rhs.e20 + lhs.e03 * rhs.e30;
        r.e01 = lhs.e00 * rhs.e01 + lhs.e01 * rhs.e11 + lhs.e02 * rhs.e21 + lhs.e03 * rhs.e31;
        r.e02 = lhs.e00 * rhs.e02 + lhs.e01 * rhs.e12 + lhs.e02 * rhs.e22 + lhs.e03 * rhs.e32;
        r.e03 = lhs.e00 * rhs.e03 + lhs.e01 * rhs.e13 + lhs.e02 * rhs.e23 + lhs.e03 * rhs.e33;

        r.e10 = lhs.e10 * rhs.e00 + lhs.e11 * rhs.e10 + lhs.e12 * rhs.e20 + lhs.e13 * rhs.e30;
        r.e11 = lhs.e10 * rhs.e01 + lhs.e11 * rhs.e11 + lhs.e12 * rhs.e21 + lhs.e13 * rhs.e31;
        r.e12 = lhs.e10 * rhs.e02 + lhs.e11 * rhs.e12 + lhs.e12 * rhs.e22 + lhs.e13 * rhs.e32;
        r.e13 = lhs.e10 * rhs.e03 + lhs.e11 * rhs.e13 + lhs.e12 * rhs.e23 + lhs.e13 * rhs.e33;

        r.e20 = lhs.e20 * rhs.e00 + lhs.e21 * rhs.e10 + lhs.e22 * rhs.e20 + lhs.e23 * rhs.e30;
        r.e21 = lhs.e20 * rhs.e01 + lhs.e21 * rhs.e11 + lhs.e22 * rhs.e21 + lhs.e23 * rhs.e31;
        r.e22 = lhs.e20 * rhs.e02 + lhs.e21 * rhs.e12 + lhs.e22 * rhs.e22 + lhs.e23 * rhs.e32;
        r.e23 = lhs.e20 * rhs.e03 + lhs.e21 * rhs.e13 + lhs.e22 * rhs.e23 + lhs.e23 * rhs.e33;

        r.e30 = lhs.e30 * rhs.e00 + lhs.e31 * rhs.e10 + lhs.e32 * rhs.e20 + lhs.e33 * rhs.e30;
        r.e31 = lhs.e30 * rhs.e01 + lhs.e31 * rhs.e11 + lhs.e32 * rhs.e21 + lhs.e33 * rhs.e31;
        r.e32 = lhs.e30 * rhs.e02 + lhs.e31 * rhs.e12 + lhs.e32 * rhs.e22 + lhs.e33 * rhs.e32;
        r.e33 = lhs.e30 * rhs.e03 + lhs.e31 * rhs.e13 + lhs.e32 * rhs.e23 + lhs.e33 * rhs.e33;
    }

    public static float WrapAngle(float angle)
    {
        while (angle > 180f)
            angle -= 360f;
        while (angle < -180f)
            angle += 360f;
        return angle;
    }

    public static int HexDigitValue(char ch)
    {
        if (ch >= '0' && ch <= '9')
            return ch - '0';
        if (ch >= 'A' && ch <= 'F')
            return ch - 'A' + 10;
        if (ch >= 'a' && ch <= 'f')
            return ch - 'a' + 10;
        return 15;
    }

    // Each channel clamped to 0..1 first, so that one out of range cannot spill into its neighbours.
    public static int ColorToInt(Color c)
    {
        int r = Mathf.RoundToInt(Mathf.Clamp01(c.r) * 255f);
        int g = Mathf.RoundToInt(Mathf.Clamp01(c.g) * 255f);
        int b = Mathf.RoundToInt(Mathf.Clamp01(c.b) * 255f);
        int a = Mathf.RoundToInt(Mathf.Clamp01(c.a) * 255f);
        return (r << 24) | (g << 16) | (b << 8) | a;
    }

    public static Color IntToColor(int v)
    {
        return new Color(((v >> 24) & 255) * ByteToUnit, ((v >> 16) & 255) * ByteToUnit, ((v >> 8) & 255) * ByteToUnit, (v & 255) * ByteToUnit);
    }

    public static Color HexToColor(uint v) { return IntToColor((int)v); }

    public static string IntToBinary(int value, int bits)
    {
        var text = new StringBuilder();
        for (int i = bits; i > 0; --i)
        {
            if (i == 8 || i == 16 || i == 24)
                text.Append(UIToolkitTexts.ByteSeparator);
            text.Append((value & (1 << ((i - 1) & 31))) != 0 ? '1' : '0');
        }
        return text.ToString();
    }

    public static Rect ConvertToTexCoords(Rect rect, int width, int height)
    {
        if (width == 0 || height == 0)
            return rect;
        return Rect.MinMaxRect(rect.xMin / width, 1f - rect.yMax / height, rect.xMax / width, 1f - rect.yMin / height);
    }

    public static Rect ConvertToPixels(Rect rect, int width, int height, bool round)
    {
        float xMin = rect.xMin * width;
        float xMax = rect.xMax * width;
        float yMin = (1f - rect.yMax) * height;
        float yMax = (1f - rect.yMin) * height;
        if (round)
        {
            xMin = Mathf.RoundToInt(xMin);
            xMax = Mathf.RoundToInt(xMax);
            yMin = Mathf.RoundToInt(yMin);
            yMax = Mathf.RoundToInt(yMax);
        }
        return Rect.MinMaxRect(xMin, yMin, xMax, yMax);
    }

    public static Rect MakePixelPerfect(Rect rect)
    {
        return Rect.MinMaxRect(Mathf.RoundToInt(rect.xMin), Mathf.RoundToInt(rect.yMin), Mathf.RoundToInt(rect.xMax), Mathf.RoundToInt(rect.yMax));
    }

    public static Rect MakePixelPerfect(Rect rect, int width, int height)
    {
        return ConvertToTexCoords(MakePixelPerfect(ConvertToPixels(rect, width, height, true)), width, height);
    }

    private static bool HalfPixelPlatform()
    {
        int code = (int)Application.platform;
        return code == 2 || code == 5 || code == 7;
    }

    public static Vector3 ApplyHalfPixelOffset(Vector3 position)
    {
        if (HalfPixelPlatform())
        {
            position.x -= 0.5f;
            position.y += 0.5f;
        }
        return position;
    }

    public static Vector3 ApplyHalfPixelOffset(Vector3 position, Vector3 scale)
    {
        if (HalfPixelPlatform())
        {
            if (Mathf.RoundToInt(scale.x) == Mathf.RoundToInt(scale.x * 0.5f) * 2)
                position.x -= 0.5f;
            if (Mathf.RoundToInt(scale.y) == Mathf.RoundToInt(scale.y * 0.5f) * 2)
                position.y += 0.5f;
        }
        return position;
    }

    public static Vector2 ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea)
    {
        float cx = maxRect.x - minRect.x;
        float cy = maxRect.y - minRect.y;
        float ax = maxArea.x - minArea.x;
        float ay = maxArea.y - minArea.y;
        if (cx > ax)
        {
            float d = cx - ax;
            minArea.x -= d;
            maxArea.x += d;
        }
        if (cy > ay)
        {
            float d = cy - ay;
            minArea.y -= d;
            maxArea.y += d;
        }
        Vector2 offset = Vector2.zero;
        if (minRect.x < minArea.x)
            offset.x += minArea.x - minRect.x;
        if (maxRect.x > maxArea.x)
            offset.x -= maxRect.x - maxArea.x;
        if (minRect.y < minArea.y)
            offset.y += minArea.y - minRect.y;
        if (maxRect.y > maxArea.y)
            offset.y -= maxRect.y - maxArea.y;
        return offset;
    }

    // The four local corners of a widget, in the order the bounds take them.
    private static void LocalCorners(UIWidget w, Vector3[] corners)
    {
        Vector2 s = w.GetRelativeSize();
        Vector2 p = w.GetPivotOffset();
        float cx = (p.x + 0.5f) * s.x;
        float cy = (p.y - 0.5f) * s.y;
        float hx = s.x * 0.5f;
        float hy = s.y * 0.5f;
        corners[0] = new Vector3(cx - hx, cy - hy, 0f);
        corners[1] = new Vector3(cx - hx, cy + hy, 0f);
        corners[2] = new Vector3(cx + hx, cy - hy, 0f);
        corners[3] = new Vector3(cx + hx, cy + hy, 0f);
    }

    private static readonly Vector3[] s_Corners = new Vector3[4];

    private static Bounds WidgetBounds(Transform content, Bounds start, bool relative, Matrix4x4 toRoot)
    {
        UIWidget[] widgets = content.GetComponentsInChildren<UIWidget>();
        bool first = true;
        Bounds bounds = start;
        foreach (UIWidget w in widgets)
        {
            LocalCorners(w, s_Corners);
            Transform t = w.CachedTransform;
            for (int i = 0; i < 4; ++i)
            {
                Vector3 v = t.TransformPoint(s_Corners[i]);
                if (relative)
                    v = toRoot.MultiplyPoint3x4(v);
                if (first)
                {
                    first = false;
                    bounds = new Bounds(v, Vector3.zero);
                }
                else
                {
                    bounds.Encapsulate(v);
                }
            }
        }
        return bounds;
    }

    public static Bounds CalculateAbsoluteWidgetBounds(Transform t)
    {
        return WidgetBounds(t, new Bounds(t.position, Vector3.zero), false, Matrix4x4.identity);
    }

    public static Bounds CalculateRelativeWidgetBounds(Transform root, Transform content)
    {
        return WidgetBounds(content, new Bounds(Vector3.zero, Vector3.zero), true, root.worldToLocalMatrix);
    }

    public static Bounds CalculateRelativeWidgetBounds(Transform t) { return CalculateRelativeWidgetBounds(t, t); }

    public static Vector3 SpringDampen(ref Vector3 velocity, float strength, float deltaTime)
    {
        float factor = 1f - strength * 0.001f;
        int ms = Mathf.RoundToInt(deltaTime * 1000f);
        Vector3 offset = Vector3.zero;
        for (int i = 0; i < ms; ++i)
        {
            offset += velocity * 0.06f;
            velocity *= factor;
        }
        return offset;
    }

    public static Vector2 SpringDampen(ref Vector2 velocity, float strength, float deltaTime)
    {
        Vector3 v = velocity;
        Vector2 offset = SpringDampen(ref v, strength, deltaTime);
        velocity = v;
        return offset;
    }

    public static float SpringLerp(float strength, float deltaTime) { return SpringLerp(0f, 1f, strength, deltaTime); }

    public static float SpringLerp(float from, float to, float strength, float deltaTime)
    {
        int ms = Mathf.RoundToInt(deltaTime * 1000f);
        float step = 0.001f * strength;
        for (int i = 0; i < ms; ++i)
            from = Mathf.Lerp(from, to, step);
        return from;
    }

    public static Vector2 SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime)
    {
        return Vector2.Lerp(from, to, SpringLerp(strength, deltaTime));
    }

    public static Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime)
    {
        return Vector3.Lerp(from, to, SpringLerp(strength, deltaTime));
    }

    public static Quaternion SpringLerp(Quaternion from, Quaternion to, float strength, float deltaTime)
    {
        return Quaternion.Slerp(from, to, SpringLerp(strength, deltaTime));
    }

    public static float RotateTowards(float from, float to, float maxAngle)
    {
        float d = WrapAngle(to - from);
        if (Mathf.Abs(d) > maxAngle)
            d = maxAngle * (d >= 0f ? 1f : -1f);
        return from + d;
    }
}
