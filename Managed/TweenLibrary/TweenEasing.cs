using System.Runtime.CompilerServices;
using VezerEngine;

// The easing curves: each maps a start, an end and the progress to the current value, in double
// precision on the float inputs, with the float constants below.
public partial class TweenEngine
{
    public enum Ease
    {
        InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart,
        InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo,
        InCirc, OutCirc, InOutCirc, Linear, Spring, OutBounce, InBack, OutBack, InOutBack,
        // Selects no curve: the kick tweens use their own.
        Kick,
    }

    public delegate float EaseFunction(float start, float end, float value);

    private const float Pi = 3.14159274f;
    private const float HalfPi = 1.57079637f;
    private const float TwoPi = 6.28318548f;
    private const float BackOvershoot = 1.70158f;
    // Curves of the members 0 to 26, in member order.
    public const int EaseCurveCount = 27;

    // The curve of a member, or null for Kick and values out of range.
    public static EaseFunction EaseFunctionOf(TweenEngine owner, Ease ease)
    {
        switch (ease)
        {
            case Ease.InQuad: return owner.InQuad;
            case Ease.OutQuad: return owner.OutQuad;
            case Ease.InOutQuad: return owner.InOutQuad;
            case Ease.InCubic: return owner.InCubic;
            case Ease.OutCubic: return owner.OutCubic;
            case Ease.InOutCubic: return owner.InOutCubic;
            case Ease.InQuart: return owner.InQuart;
            case Ease.OutQuart: return owner.OutQuart;
            case Ease.InOutQuart: return owner.InOutQuart;
            case Ease.InQuint: return owner.InQuint;
            case Ease.OutQuint: return owner.OutQuint;
            case Ease.InOutQuint: return owner.InOutQuint;
            case Ease.InSine: return owner.InSine;
            case Ease.OutSine: return owner.OutSine;
            case Ease.InOutSine: return owner.InOutSine;
            case Ease.InExpo: return owner.InExpo;
            case Ease.OutExpo: return owner.OutExpo;
            case Ease.InOutExpo: return owner.InOutExpo;
            case Ease.InCirc: return owner.InCirc;
            case Ease.OutCirc: return owner.OutCirc;
            case Ease.InOutCirc: return owner.InOutCirc;
            case Ease.Linear: return owner.Linear;
            case Ease.Spring: return owner.Spring;
            case Ease.OutBounce: return owner.OutBounce;
            case Ease.InBack: return owner.InBack;
            case Ease.OutBack: return owner.OutBack;
            case Ease.InOutBack: return owner.InOutBack;
            default: return null;
        }
    }

    private void SelectEaseFunction()
    {
        easeFunction = EaseFunctionOf(this, easing);
        m_SelectedEase = easeFunction;
    }

    // The curve at the current progress from start to end: while easeFunction is the one
    // SelectEaseFunction chose, its member is called directly instead of through the delegate.
    private float EaseAxis(float start, float end)
    {
        if ((object)easeFunction != (object)m_SelectedEase)
            return easeFunction(start, end, progress);
        switch (easing)
        {
            case Ease.InQuad: return InQuad(start, end, progress);
            case Ease.OutQuad: return OutQuad(start, end, progress);
            case Ease.InOutQuad: return InOutQuad(start, end, progress);
            case Ease.InCubic: return InCubic(start, end, progress);
            case Ease.OutCubic: return OutCubic(start, end, progress);
            case Ease.InOutCubic: return InOutCubic(start, end, progress);
            case Ease.InQuart: return InQuart(start, end, progress);
            case Ease.OutQuart: return OutQuart(start, end, progress);
            case Ease.InOutQuart: return InOutQuart(start, end, progress);
            case Ease.InQuint: return InQuint(start, end, progress);
            case Ease.OutQuint: return OutQuint(start, end, progress);
            case Ease.InOutQuint: return InOutQuint(start, end, progress);
            case Ease.InSine: return InSine(start, end, progress);
            case Ease.OutSine: return OutSine(start, end, progress);
            case Ease.InOutSine: return InOutSine(start, end, progress);
            case Ease.InExpo: return InExpo(start, end, progress);
            case Ease.OutExpo: return OutExpo(start, end, progress);
            case Ease.InOutExpo: return InOutExpo(start, end, progress);
            case Ease.InCirc: return InCirc(start, end, progress);
            case Ease.OutCirc: return OutCirc(start, end, progress);
            case Ease.InOutCirc: return InOutCirc(start, end, progress);
            // Linear is Mathf.Lerp: called at once, one call fewer an axis.
            case Ease.Linear: return Mathf.Lerp(start, end, progress);
            case Ease.Spring: return Spring(start, end, progress);
            case Ease.OutBounce: return OutBounce(start, end, progress);
            case Ease.InBack: return InBack(start, end, progress);
            case Ease.OutBack: return OutBack(start, end, progress);
            case Ease.InOutBack: return InOutBack(start, end, progress);
            default: return easeFunction(start, end, progress);
        }
    }

    // EaseAxis on each axis from start to end, into eased. Linear (while it is the chosen curve)
    // clamps the progress once for the three axes, as Mathf.Lerp would for each. The vectors go by
    // reference, inlined into the step: a frame copies none of them.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void EaseAxes(ref Vector3 start, ref Vector3 end, out Vector3 eased)
    {
        if (easing != Ease.Linear || (object)easeFunction != (object)m_SelectedEase)
        {
            eased.x = EaseAxis(start.x, end.x);
            eased.y = EaseAxis(start.y, end.y);
            eased.z = EaseAxis(start.z, end.z);
            return;
        }
        float t = Mathf.Clamp01(progress);
        eased.x = start.x + (end.x - start.x) * t;
        eased.y = start.y + (end.y - start.y) * t;
        eased.z = start.z + (end.z - start.z) * t;
    }

    public float InQuad(float start, float end, float value)
    {
        double c = (double)end - start, t = value;
        return (float)(c * t * t + start);
    }

    public float OutQuad(float start, float end, float value)
    {
        double c = (double)end - start, t = value;
        return (float)(-c * t * (t - 2) + start);
    }

    public float InOutQuad(float start, float end, float value)
    {
        double c = (double)end - start, u = value / 0.5;
        if (u < 1)
            return (float)(c / 2 * u * u + start);
        double w = u - 1;
        return (float)(-c / 2 * (w * (w - 2) - 1) + start);
    }

    public float InCubic(float start, float end, float value)
    {
        double c = (double)end - start, t = value;
        return (float)(c * t * t * t + start);
    }

    public float OutCubic(float start, float end, float value)
    {
        double c = (double)end - start, w = (double)value - 1;
        return (float)(c * (w * w * w + 1) + start);
    }

    public float InOutCubic(float start, float end, float value)
    {
        double c = (double)end - start, u = value / 0.5;
        if (u < 1)
            return (float)(c / 2 * u * u * u + start);
        double w = u - 2;
        return (float)(c / 2 * (w * w * w + 2) + start);
    }

    public float InQuart(float start, float end, float value)
    {
        double c = (double)end - start, t = value;
        return (float)(c * t * t * t * t + start);
    }

    public float OutQuart(float start, float end, float value)
    {
        double c = (double)end - start, w = (double)value - 1;
        return (float)(-c * (w * w * w * w - 1) + start);
    }

    public float InOutQuart(float start, float end, float value)
    {
        double c = (double)end - start, u = value / 0.5;
        if (u < 1)
            return (float)(c / 2 * u * u * u * u + start);
        double w = u - 2;
        return (float)(-c / 2 * (w * w * w * w - 2) + start);
    }

    public float InQuint(float start, float end, float value)
    {
        double c = (double)end - start, t = value;
        return (float)(c * t * t * t * t * t + start);
    }

    public float OutQuint(float start, float end, float value)
    {
        double c = (double)end - start, w = (double)value - 1;
        return (float)(c * (w * w * w * w * w + 1) + start);
    }

    public float InOutQuint(float start, float end, float value)
    {
        double c = (double)end - start, u = value / 0.5;
        if (u < 1)
            return (float)(c / 2 * u * u * u * u * u + start);
        double w = u - 2;
        return (float)(c / 2 * (w * w * w * w * w + 2) + start);
    }

    public float InSine(float start, float end, float value)
    {
        double c = (double)end - start;
        return (float)(-c * Mathf.Cos((float)((double)value * HalfPi)) + c + start);
    }

    public float OutSine(float start, float end, float value)
    {
        double c = (double)end - start;
        return (float)(c * Mathf.Sin((float)((double)value * HalfPi)) + start);
    }

    public float InOutSine(float start, float end, float value)
    {
        double c = (double)end - start;
        return (float)(-c / 2 * (Mathf.Cos((float)((double)Pi * value)) - 1) + start);
    }

    public float InExpo(float start, float end, float value)
    {
        double c = (double)end - start;
        return (float)(c * Mathf.Pow(2f, (float)(10 * ((double)value - 1))) + start);
    }

    public float OutExpo(float start, float end, float value)
    {
        double c = (double)end - start;
        return (float)(c * (1 - Mathf.Pow(2f, (float)(-10 * (double)value))) + start);
    }

    public float InOutExpo(float start, float end, float value)
    {
        double c = (double)end - start, u = value / 0.5;
        if (u < 1)
            return (float)(c / 2 * Mathf.Pow(2f, (float)(10 * (u - 1))) + start);
        double w = u - 1;
        return (float)(c / 2 * (2 - Mathf.Pow(2f, (float)(-10 * w))) + start);
    }

    public float InCirc(float start, float end, float value)
    {
        double c = (double)end - start, t = value;
        return (float)(-c * (Mathf.Sqrt((float)(1 - t * t)) - 1) + start);
    }

    public float OutCirc(float start, float end, float value)
    {
        double c = (double)end - start, w = (double)value - 1;
        return (float)(c * Mathf.Sqrt((float)(1 - w * w)) + start);
    }

    public float InOutCirc(float start, float end, float value)
    {
        double c = (double)end - start, u = value / 0.5;
        if (u < 1)
            return (float)(-c / 2 * (Mathf.Sqrt((float)(1 - u * u)) - 1) + start);
        double w = u - 2;
        return (float)(c / 2 * (Mathf.Sqrt((float)(1 - w * w)) + 1) + start);
    }

    public float Linear(float start, float end, float value)
    {
        return Mathf.Lerp(start, end, value);
    }

    public float Spring(float start, float end, float value)
    {
        double t = Mathf.Clamp01(value);
        double f = (Mathf.Sin((float)(t * Pi * (0.2f + 2.5f * t * t * t))) * Mathf.Pow((float)(1 - t), 2.2f) + t) * (1 + 1.2f * (1 - t));
        return (float)(start + ((double)end - start) * f);
    }

    public float OutBounce(float start, float end, float value)
    {
        double c = (double)end - start, t = value;
        if (t < 0.36363637f)
            return (float)(c * (7.5625 * t * t) + start);
        if (t < 0.72727275f)
        {
            double w = t - 0.54545456f;
            return (float)(c * (7.5625 * w * w + 0.75) + start);
        }
        if (t < 2.5 / 2.75)
        {
            double w = t - 0.81818181f;
            return (float)(c * (7.5625 * w * w + 0.9375) + start);
        }
        double v = t - 0.95454544f;
        return (float)(c * (7.5625 * v * v + 0.984375) + start);
    }

    public float InBack(float start, float end, float value)
    {
        double c = (double)end - start, t = value, k = BackOvershoot;
        return (float)(c * t * t * ((k + 1) * t - k) + start);
    }

    public float OutBack(float start, float end, float value)
    {
        double c = (double)end - start, w = (double)value - 1, k = BackOvershoot;
        return (float)(c * (w * w * ((k + 1) * w + k) + 1) + start);
    }

    public float InOutBack(float start, float end, float value)
    {
        double c = (double)end - start, u = value / 0.5, k = (double)BackOvershoot * 1.525f;
        if (u < 1)
            return (float)(c / 2 * (u * u * ((k + 1) * u - k)) + start);
        double w = u - 2;
        return (float)(c / 2 * (w * w * ((k + 1) * w + k) + 2) + start);
    }

    // Degrees, the short way round; the result is not wrapped into 0 to 360.
    public static float AngleLerp(float start, float end, float value)
    {
        double half = 180, s = start, e = end, t = value;
        if (e - s < -half)
            return (float)(s + ((360 - s) + e) * t);
        if (e - s > half)
            return (float)(s - ((360 - e) + s) * t);
        return (float)(s + (e - s) * t);
    }

    // A decaying oscillation, 0 at 0 and at 1, with the period 0.3.
    public static float KickAmplitude(float amplitude, float value)
    {
        if (value == 0f || value == 1f)
            return 0f;
        return (float)(amplitude * (double)Mathf.Pow(2f, (float)(-10 * (double)value)) * Mathf.Sin((float)((double)value * TwoPi / 0.3f)));
    }
}
