// The floating text's motion: its label fades out over a second while it moves by 0.8 times its
// motion, and the object is destroyed after 1.5 s.
using VezerEngine;
using K = TweenConstants;

public class FadeAndDestroy : MonoBehaviour
{
    public const float FadeSeconds = 1f;
    public const float LifeSeconds = 1.5f;
    public const float MotionShare = 0.8f;
    public const string FadeStepMethod = "OnFadeStep";

    public UILabel fadeLabel;
    public Vector3 motion;

    public void Start()
    {
        fadeLabel = GetComponent<UILabel>();
        TweenEngine.LaunchValueTween(gameObject, TweenEngine.MakeArgs(K.FromValue, 1f, K.ToValue, 0f, K.Duration, FadeSeconds,
                                                                     K.Easing, TweenEngine.Ease.InExpo, K.UpdateCallback, FadeStepMethod));
        TweenEngine.LaunchTransformTween(gameObject, TweenEngine.MakeArgs(K.Position, transform.position + motion * MotionShare, K.Duration, FadeSeconds,
                                                                         K.Easing, TweenEngine.Ease.Linear));
        Destroy(gameObject, LifeSeconds);
    }

    // The fade's step: the label's alpha, its colour kept.
    public void OnFadeStep(float alpha)
    {
        if (fadeLabel != null)
            fadeLabel.SetAlpha(alpha);
    }
}
