// A glow that pulses up and fades at start, and a press feedback on click: the press target redraws
// and shrinks to 0.85 of its scale.
using VezerEngine;

public class TweenTrigger : MonoBehaviour
{
    public const float PressScale = 0.85f;
    public const float RiseSeconds = 0.3f;
    public const float FadeSeconds = 3f;
    private const string GlowStepMethod = "OnGlowStep";
    private static readonly Color s_Glow = new Color(1f, 0.9f, 0.4f, 1f);

    public UIWidget pressTarget;
    public UIWidget glowWidget;

    public void Start()
    {
        TweenEngine.LaunchValueTween(gameObject, TweenEngine.MakeArgs(TweenConstants.FromValue, 0f, TweenConstants.ToValue, 1f,
                                                                      TweenConstants.Duration, RiseSeconds, TweenConstants.Easing,
                                                                      TweenEngine.Ease.OutExpo, TweenConstants.UpdateCallback, GlowStepMethod));
        TweenEngine.LaunchValueTween(gameObject, TweenEngine.MakeArgs(TweenConstants.FromValue, 1f, TweenConstants.ToValue, 0f,
                                                                      TweenConstants.Delay, RiseSeconds, TweenConstants.Duration, FadeSeconds,
                                                                      TweenConstants.Easing, TweenEngine.Ease.OutExpo,
                                                                      TweenConstants.UpdateCallback, GlowStepMethod));
    }

    public void OnGlowStep(float t)
    {
        if (glowWidget != null)
            glowWidget.SetColor(Color.Lerp(Color.white, s_Glow, t));
    }

    public void OnPointerClick()
    {
        if (pressTarget == null)
            return;
        pressTarget.MarkAsChanged();
        pressTarget.transform.localScale = pressTarget.transform.localScale * PressScale;
    }
}
