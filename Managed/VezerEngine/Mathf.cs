using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // Single-precision scalar functions. Transcendentals widen to double and round back; rounding
    // sends halves to the even neighbour; conversions to int saturate and send NaN to 0.
    public static class Mathf
    {
        // The smallest normal float times eight, the absolute floor of Approximately.
        private const float kApproximatelyFloor = 1.17549435E-38f * 8f;

        public static float Sin(float f) { return (float)Math.Sin(f); }
        public static float Cos(float f) { return (float)Math.Cos(f); }
        public static float Tan(float f) { return (float)Math.Tan(f); }
        public static float Asin(float f) { return (float)Math.Asin(f); }
        public static float Acos(float f) { return (float)Math.Acos(f); }
        public static float Atan(float f) { return (float)Math.Atan(f); }
        public static float Atan2(float y, float x) { return (float)Math.Atan2(y, x); }
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static float Sqrt(float f) { return (float)Math.Sqrt(f); }
        public static float Pow(float f, float p) { return (float)Math.Pow(f, p); }
        public static float Exp(float power) { return (float)Math.Exp(power); }
        public static float Log(float f, float p) { return (float)Math.Log(f, p); }
        public static float Log(float f) { return (float)Math.Log(f); }
        public static float Log10(float f) { return (float)Math.Log10(f); }

        // -0 and NaN come back as they went in.
        public static float Abs(float f) { return f < 0f ? -f : f; }
        // Raises OverflowException for int.MinValue.
        public static int Abs(int value) { return Math.Abs(value); }

        public static float Min(float a, float b) { return a < b ? a : b; }
        public static float Max(float a, float b) { return a > b ? a : b; }
        public static int Min(int a, int b) { return a < b ? a : b; }
        public static int Max(int a, int b) { return a > b ? a : b; }

        // 0 for an empty array.
        public static float MinOf(params float[] values)
        {
            int length = values.Length;
            if (length == 0)
                return 0f;
            float result = values[0];
            for (int i = 1; i < length; i++)
                if (values[i] < result)
                    result = values[i];
            return result;
        }

        public static int MinOf(params int[] values)
        {
            int length = values.Length;
            if (length == 0)
                return 0;
            int result = values[0];
            for (int i = 1; i < length; i++)
                if (values[i] < result)
                    result = values[i];
            return result;
        }

        public static float MaxOf(params float[] values)
        {
            int length = values.Length;
            if (length == 0)
                return 0f;
            float result = values[0];
            for (int i = 1; i < length; i++)
                if (values[i] > result)
                    result = values[i];
            return result;
        }

        public static int MaxOf(params int[] values)
        {
            int length = values.Length;
            if (length == 0)
                return 0;
            int result = values[0];
            for (int i = 1; i < length; i++)
                if (values[i] > result)
                    result = values[i];
            return result;
        }

        public static float Floor(float f) { return (float)FloorOf(f); }
        public static float Ceil(float f) { return (float)CeilOf(f); }
        // Inlined with RoundHalfEven: the automatic layout rounds every position and size.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static float Round(float f) { return (float)RoundHalfEven(f); }
        public static int FloorToInt(float f) { return SaturatingToInt(FloorOf(f)); }
        public static int CeilToInt(float f) { return SaturatingToInt(CeilOf(f)); }
        public static int RoundToInt(float f) { return SaturatingToInt(RoundHalfEven(f)); }

        // Every double of at least this magnitude is a whole number.
        private const double kNoFraction = 4503599627370496.0;

        // Math.Floor's value, computed in place below 2^52 in magnitude (where the conversion to
        // long truncates exactly): the layout rounds every position and size, and Math.Floor is a
        // call into the runtime. Whole numbers, -0 among them, come back as they went in; NaN, the
        // infinities and larger values take Math.Floor.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static double FloorOf(double x)
        {
            if (x > -kNoFraction && x < kNoFraction)
            {
                double t = (double)(long)x;
                if (t == x)
                    return x;
                return x < 0.0 ? t - 1.0 : t;
            }
            return Math.Floor(x);
        }

        // The floor, plus one when that is not the value itself.
        private static double CeilOf(double x)
        {
            double r = FloorOf(x);
            return r != x ? r + 1.0 : r;
        }

        // The nearest whole number, halves to the even one. Written out rather than through
        // Math.Round, whose literal halves the compiler may fold away from zero. Below 2^52 in
        // magnitude, a sum with 2^52 of the same sign has no bits left for a fraction: the
        // processor rounds it to the nearest whole number, halves to the even one (2^52 is
        // even), and taking 2^52 off again is exact; the answer's zero is +0, as the floor plus
        // one gives. Zeros, whole numbers beyond 2^52, the infinities and NaN are their own floor.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static double RoundHalfEven(double x)
        {
            if (x > 0.0 && x < kNoFraction)
                return (x + kNoFraction) - kNoFraction;
            if (x < 0.0 && x > -kNoFraction)
                return (x - kNoFraction) + kNoFraction;
            return FloorOf(x);
        }

        // NaN is 0 and values beyond the int range the nearest end (the plain conversion gives
        // int.MinValue for all of them).
        private static int SaturatingToInt(double integral)
        {
            // NaN is the one value unequal to itself.
            if (integral != integral)
                return 0;
            if (integral >= 2147483647.0)
                return int.MaxValue;
            if (integral <= -2147483648.0)
                return int.MinValue;
            return (int)integral;
        }

        // 1 for 0 and -0, -1 below 0 and for NaN.
        public static float Sign(float f) { return f >= 0f ? 1f : -1f; }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static float Clamp(float value, float min, float max)
        {
            if (value < min)
                return min;
            if (value > max)
                return max;
            return value;
        }

        public static int ClampInt(int value, int min, int max)
        {
            if (value < min)
                return min;
            if (value > max)
                return max;
            return value;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static float Clamp01(float value)
        {
            if (value < 0f)
                return 0f;
            if (value > 1f)
                return 1f;
            return value;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }

        public static float LerpAngle(float a, float b, float t)
        {
            float d = Repeat(b - a, 360f);
            if (d > 180f)
                d -= 360f;
            return a + d * Clamp01(t);
        }

        public static float MoveTowards(float current, float target, float maxDelta)
        {
            if (Abs(target - current) <= maxDelta)
                return target;
            return current + Sign(target - current) * maxDelta;
        }

        public static float MoveTowardsAngle(float current, float target, float maxDelta)
        {
            return MoveTowards(current, current + DeltaAngle(current, target), maxDelta);
        }

        public static float SmoothStep(float from, float to, float t)
        {
            t = Clamp01(t);
            t = -2f * t * t * t + 3f * t * t;
            return to * t + from * (1f - t);
        }

        public static float Gamma(float value, float absmax, float gamma)
        {
            bool negative = value < 0f;
            float a = Abs(value);
            if (a > absmax)
                return negative ? -a : a;
            float r = Pow(a / absmax, gamma) * absmax;
            return negative ? -r : r;
        }

        // Relative to the larger magnitude, with a floor far below rounding errors for values near 0.
        public static bool Approximately(float a, float b)
        {
            return Abs(b - a) < Max(1E-06f * Max(Abs(a), Abs(b)), kApproximatelyFloor);
        }

        public static float SmoothDamp(float current, float target, ref float currentVelocity, float smoothTime, float maxSpeed)
        {
            return SmoothDamp(current, target, ref currentVelocity, smoothTime, maxSpeed, Time.deltaTime);
        }

        public static float SmoothDamp(float current, float target, ref float currentVelocity, float smoothTime)
        {
            return SmoothDamp(current, target, ref currentVelocity, smoothTime, float.PositiveInfinity, Time.deltaTime);
        }

        // A critically damped spring step with a rational approximation of the exponential decay; a
        // value that would pass the target stops on it.
        public static float SmoothDamp(float current, float target, ref float currentVelocity, float smoothTime, float maxSpeed, float deltaTime)
        {
            smoothTime = Max(0.0001f, smoothTime);
            float omega = 2f / smoothTime;
            float x = omega * deltaTime;
            float exp = 1f / (1f + x + 0.48f * x * x + 0.235f * x * x * x);
            float change = current - target;
            float savedTarget = target;
            float maxChange = maxSpeed * smoothTime;
            change = Clamp(change, -maxChange, maxChange);
            target = current - change;
            float temp = (currentVelocity + omega * change) * deltaTime;
            currentVelocity = (currentVelocity - omega * temp) * exp;
            float output = target + (change + temp) * exp;
            if ((savedTarget - current > 0f) == (output > savedTarget))
            {
                output = savedTarget;
                currentVelocity = (output - savedTarget) / deltaTime;
            }
            return output;
        }

        public static float SmoothDampAngle(float current, float target, ref float currentVelocity, float smoothTime, float maxSpeed)
        {
            return SmoothDampAngle(current, target, ref currentVelocity, smoothTime, maxSpeed, Time.deltaTime);
        }

        public static float SmoothDampAngle(float current, float target, ref float currentVelocity, float smoothTime)
        {
            return SmoothDampAngle(current, target, ref currentVelocity, smoothTime, float.PositiveInfinity, Time.deltaTime);
        }

        public static float SmoothDampAngle(float current, float target, ref float currentVelocity, float smoothTime, float maxSpeed, float deltaTime)
        {
            return SmoothDamp(current, current + DeltaAngle(current, target), ref currentVelocity, smoothTime, maxSpeed, deltaTime);
        }

        public static float Repeat(float t, float length) { return t - Floor(t / length) * length; }

        public static float PingPong(float t, float length)
        {
            t = Repeat(t, length * 2f);
            return length - Abs(t - length);
        }

        public static float InverseLerp(float from, float to, float value)
        {
            if (from < to)
            {
                if (value < from)
                    return 0f;
                if (value > to)
                    return 1f;
                return (value - from) / (to - from);
            }
            if (from > to)
            {
                if (value < to)
                    return 1f;
                if (value > from)
                    return 0f;
                return 1f - (value - to) / (from - to);
            }
            return 0f;
        }

        // In (-180, 180]; a difference of exactly 180 stays +180.
        public static float DeltaAngle(float current, float target)
        {
            float d = Repeat(target - current, 360f);
            if (d > 180f)
                d -= 360f;
            return d;
        }

        // The crossing of the line through p1, p2 with the line through p3, p4; false (result
        // untouched) for parallel lines.
        public static bool LineIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, ref Vector2 result)
        {
            float bx = p2.x - p1.x, by = p2.y - p1.y;
            float dx = p4.x - p3.x, dy = p4.y - p3.y;
            float den = bx * dy - by * dx;
            if (den == 0f)
                return false;
            float cx = p3.x - p1.x, cy = p3.y - p1.y;
            float t = (cx * dy - cy * dx) / den;
            result = new Vector2(p1.x + t * bx, p1.y + t * by);
            return true;
        }

        // The same for the segments p1-p2 and p3-p4: false also when the crossing lies outside either.
        public static bool LineSegmentIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, ref Vector2 result)
        {
            float bx = p2.x - p1.x, by = p2.y - p1.y;
            float dx = p4.x - p3.x, dy = p4.y - p3.y;
            float den = bx * dy - by * dx;
            if (den == 0f)
                return false;
            float cx = p3.x - p1.x, cy = p3.y - p1.y;
            float t = (cx * dy - cy * dx) / den;
            if (t < 0f || t > 1f)
                return false;
            float u = (cx * by - cy * bx) / den;
            if (u < 0f || u > 1f)
                return false;
            result = new Vector2(p1.x + t * bx, p1.y + t * by);
            return true;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int ClosestPowerOfTwo(int value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool IsPowerOfTwo(int value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int NextPowerOfTwo(int value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float GammaToLinearSpace(float value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float LinearToGammaSpace(float value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float PerlinNoise(float x, float y);
    }
}
