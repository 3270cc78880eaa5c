using VezerEngine;

// Tweens the local position.
[AddedAtRunTime]
public class UIMoveTween : UITweenBase
{
    public Vector3 fromPosition;
    public Vector3 toPosition;
    public Transform ownTransform;

    protected override void Awake()
    {
        base.Awake();
        ownTransform = transform;
    }

    public Vector3 CurrentPosition
    {
        get { return ownTransform.localPosition; }
        set { ownTransform.localPosition = value; }
    }

    public override void ApplyFactor(float value) { CurrentPosition = fromPosition * (1f - value) + toPosition * value; }

    public static UIMoveTween Begin(GameObject go, float duration, Vector3 position)
    {
        UIMoveTween tween = Begin<UIMoveTween>(go, duration);
        tween.fromPosition = tween.CurrentPosition;
        tween.toPosition = position;
        return tween;
    }
}
