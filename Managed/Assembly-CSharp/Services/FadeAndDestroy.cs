// A floating text: its label fades out over a second while it moves by 0.8 times its motion,
// and the object goes after 1.5 s. Each text keeps its own motion, which GameUtil sets.
using VezerEngine;

public class FadeAndDestroy : MonoBehaviour
{
    public const float FadeSeconds = 1f;
    public const float LifeSeconds = 1.5f;
    public const float MotionShare = 0.8f;
    private const string NoStepsError = "FadeAndDestroy: no fade and move component could be added to ";

    public Vector3 motion;

    public UILabel fadeLabel;

    public void Start()
    {
        fadeLabel = GetComponent<UILabel>();
        // The fade (exponential in-curve) and the move (linear) in one component of their own.
        FadeAndMove steps = gameObject.AddComponent<FadeAndMove>();
        if (steps == null)
            Debug.LogError(NoStepsError + name);
        else
        {
            steps.owner = this;
            steps.duration = FadeSeconds;
            steps.end = transform.position + motion * MotionShare;
        }
        Destroy(gameObject, LifeSeconds);
    }

    // The fade's step: the label's alpha, its colour kept.
    public void OnFadeStep(float alpha)
    {
        if (fadeLabel != null)
            fadeLabel.SetAlpha(alpha);
    }
}
