// A scale punch at start through the tween library.
using VezerEngine;

public class TweenPunch : MonoBehaviour
{
    public const float PunchSeconds = 0.6f;

    public float punchFactor = 0.6f;

    public void Start()
    {
        TweenEngine.TweenVectorShort(gameObject, transform.localScale * punchFactor, PunchSeconds);
    }
}
