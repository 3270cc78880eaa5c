// A floating text: its label fades out over a second while it moves by 0.8 times its motion,
// and the object goes after 1.5 s. Each text keeps its own motion, which GameUtil sets.
using VezerEngine;

public class FadeAndDestroy : MonoBehaviour
{
    public const float FadeSeconds = 1f;
    public const float LifeSeconds = 1.5f;
    public const float MotionShare = 0.8f;
    private const string FadeStepMethod = "OnFadeStep";

    public Vector3 motion;

    public UILabel fadeLabel;

    public void Start()
    {
        fadeLabel = GetComponent<UILabel>();
        TweenEngine.LaunchValueTween(gameObject, TweenEngine.MakeArgs(TweenConstants.FromValue, 1f, TweenConstants.ToValue, 0f,
                                                                      TweenConstants.Duration, FadeSeconds, TweenConstants.Easing,
                                                                      TweenEngine.Ease.InExpo, TweenConstants.UpdateCallback, FadeStepMethod));
        TweenEngine.LaunchTransformTween(gameObject, TweenEngine.MakeArgs(TweenConstants.Position, transform.position + motion * MotionShare,
                                                                          TweenConstants.Duration, FadeSeconds, TweenConstants.Easing,
                                                                          TweenEngine.Ease.Linear));
        Destroy(gameObject, LifeSeconds);
    }

    // The fade's step: the label's alpha, its colour kept.
    public void OnFadeStep(float alpha)
    {
        if (fadeLabel != null)
            fadeLabel.SetAlpha(alpha);
    }
}
