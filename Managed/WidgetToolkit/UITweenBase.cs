using VezerEngine;

// The timing of the toolkit's own tweens: one value moved from a start to an end over a duration
// in real time, shaped by a curve, played once, looped or ping-ponged, forward or backward. The
// kinds only say how a blend value becomes their property (ApplyFactor).
public abstract class UITweenBase : UIRealTimeBehaviour
{
    public enum Curve
    {
        Linear = 0,
        EaseIn = 1,
        EaseOut = 2,
        EaseInOut = 3,
    }

    public enum Repeat
    {
        Once = 0,
        Loop = 1,
        PingPong = 2,
    }

    private const float HalfPi = 1.5707964f;
    private const float TwoPi = 6.2831855f;

    public GameObject finishReceiver;
    public string finishMessage;
    public Curve curve = Curve.Linear;
    public Repeat repeat = Repeat.Once;
    public float tweenDuration = 1f;
    public bool steeperCurve;
    public int tweenGroup;
    public float cachedDuration;
    public float stepPerSecond = 1f;
    public float factor;
    // A duration of 0 equals the cached duration's default, so it is derived once regardless.
    private bool stepDerived;

    public abstract void ApplyFactor(float value);

    // The signed change of factor per second; a changed duration derives it again, forward.
    public float GetStepPerSecond()
    {
        if (cachedDuration != tweenDuration || (!stepDerived && tweenDuration == 0f))
        {
            stepDerived = true;
            cachedDuration = tweenDuration;
            stepPerSecond = tweenDuration > 0f ? Mathf.Abs(1f / tweenDuration) : 1000f;
        }
        return stepPerSecond;
    }

    public UIPlayDirection Direction { get { return stepPerSecond < 0f ? UIPlayDirection.PlayBackward : UIPlayDirection.PlayForward; } }

    // Runs from where the tween is, in the given direction.
    public void Play(bool forward)
    {
        stepPerSecond = Mathf.Abs(GetStepPerSecond());
        if (!forward)
            stepPerSecond = -stepPerSecond;
        enabled = true;
    }

    public void PlayByState(bool state) { Play(state); }

    // Back to the start of the current direction; the next step applies it.
    public void Toggle() { factor = stepPerSecond < 0f ? 1f : 0f; }

    // Reverses a tween that has moved off its start; otherwise runs forward.
    public void FlipDirection()
    {
        float step = GetStepPerSecond();
        stepPerSecond = factor > 0f ? -step : Mathf.Abs(step);
        enabled = true;
    }

    public static T Begin<T>(GameObject target, float duration) where T : UITweenBase
    {
        T tween = target.GetComponent<T>();
        if (tween == null)
            tween = target.AddComponent<T>();
        tween.tweenDuration = duration;
        tween.factor = 0f;
        tween.repeat = Repeat.Once;
        tween.enabled = true;
        return tween;
    }

    protected virtual void Start() { StepTween(); }

    protected virtual void Update() { StepTween(); }

    private float Shape(float v)
    {
        switch (curve)
        {
            case Curve.EaseIn:
                v = 1f - Mathf.Sin(HalfPi * (1f - v));
                if (steeperCurve)
                    v *= v;
                break;
            case Curve.EaseOut:
                v = Mathf.Sin(HalfPi * v);
                if (steeperCurve)
                    v = 1f - (1f - v) * (1f - v);
                break;
            case Curve.EaseInOut:
                if (steeperCurve)
                {
                    float w = 2f * v - 1f;
                    float s = w >= 0f ? 1f : -1f;
                    w = 1f - Mathf.Abs(w);
                    w = 1f - w * w;
                    v = s * w * 0.5f + 0.5f;
                }
                else
                {
                    v -= Mathf.Sin(TwoPi * v) / TwoPi;
                }
                break;
        }
        return v;
    }

    private void StepTween()
    {
        float dt = AdvanceRealTime();
        factor += GetStepPerSecond() * dt;
        if (repeat == Repeat.Loop)
        {
            // Wrapped at both ends, so a loop played backward keeps looping.
            if (factor > 1f || factor < 0f)
                factor -= Mathf.Floor(factor);
        }
        else if (repeat == Repeat.PingPong)
        {
            if (factor > 1f)
            {
                factor = 1f - (factor - Mathf.Floor(factor));
                stepPerSecond = -stepPerSecond;
            }
            else if (factor < 0f)
            {
                factor = -factor;
                factor -= Mathf.Floor(factor);
                stepPerSecond = -stepPerSecond;
            }
        }
        ApplyFactor(Shape(Mathf.Clamp01(factor)));
        if (repeat != Repeat.Once || (factor <= 1f && factor >= 0f))
            return;
        factor = Mathf.Clamp01(factor);
        if (string.IsNullOrEmpty(finishMessage))
        {
            enabled = false;
            return;
        }
        GameObject receiver = finishReceiver != null ? finishReceiver : gameObject;
        receiver.SendMessage(finishMessage, this, SendMessageOptions.DontRequireReceiver);
        if ((factor == 1f && stepPerSecond > 0f) || (factor == 0f && stepPerSecond < 0f))
            enabled = false;
    }
}
