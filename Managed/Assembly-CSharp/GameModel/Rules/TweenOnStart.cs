using VezerEngine;

// Moves its object by an amount once, as it starts.
public class TweenOnStart : MonoBehaviour
{
    public float duration;
    public Vector3 amount;
    public TweenEngine.Ease easeType = TweenEngine.Ease.Linear;

    private void Start()
    {
        TweenEngine.LaunchSimpleTweenA(gameObject, TweenEngine.MakeArgs(GameConstants.TweenAmountKey, amount, GameConstants.TweenTimeKey, (double)duration,
                                                                         GameConstants.TweenEaseKey, easeType));
    }
}
