using VezerEngine;

// Base of the toolkit components that move at wall-clock speed whatever the time scale: menus,
// tweens, drags and springs keep moving while the game is paused. A derived component calls
// AdvanceRealTime once at the start of each of its steps.
public abstract class UIRealTimeBehaviour : MonoBehaviour
{
    private float previousRealTime;
    private float lastRealDelta;

    // The step of the last AdvanceRealTime; 0 before the first.
    public float RealDelta { get { return lastRealDelta; } }

    // The real time since the previous call (or since wake-up or enabling), never negative.
    protected float AdvanceRealTime()
    {
        float now = Time.realtimeSinceStartup;
        float step = Mathf.Max(0f, now - previousRealTime);
        lastRealDelta = step;
        previousRealTime = now;
        return step;
    }

    protected virtual void Awake() { previousRealTime = Time.realtimeSinceStartup; }

    protected virtual void OnEnable() { previousRealTime = Time.realtimeSinceStartup; }
}
