using VezerEngine;

// Tweens position, rotation and scale between two transforms.
[AddedAtRunTime]
public class UITransformTween : UITweenBase
{
    public Transform fromTransform;
    public Transform toTransform;
    public Transform ownTransform;

    protected override void Awake()
    {
        base.Awake();
        ownTransform = transform;
    }

    public override void ApplyFactor(float value)
    {
        if (fromTransform == null || toTransform == null)
            return;
        ownTransform.position = fromTransform.position * (1f - value) + toTransform.position * value;
        ownTransform.localScale = fromTransform.localScale * (1f - value) + toTransform.localScale * value;
        ownTransform.rotation = Quaternion.Slerp(fromTransform.rotation, toTransform.rotation, value);
    }

    public static UITransformTween Begin(GameObject go, float duration, Transform from, Transform to)
    {
        UITransformTween tween = Begin<UITransformTween>(go, duration);
        tween.fromTransform = from;
        tween.toTransform = to;
        return tween;
    }
}
