using VezerEngine;

// Tweens the local rotation between two sets of Euler angles (degrees).
[AddedAtRunTime]
public class UIRotateTween : UITweenBase
{
    public Vector3 fromAngles;
    public Vector3 toAngles;
    public Transform ownTransform;

    protected override void Awake()
    {
        base.Awake();
        ownTransform = transform;
    }

    public Quaternion CurrentRotation
    {
        get { return ownTransform.localRotation; }
        set { ownTransform.localRotation = value; }
    }

    public override void ApplyFactor(float value)
    {
        CurrentRotation = Quaternion.Slerp(Quaternion.Euler(fromAngles), Quaternion.Euler(toAngles), value);
    }

    public static UIRotateTween Begin(GameObject go, float duration, Quaternion rotation)
    {
        UIRotateTween tween = Begin<UIRotateTween>(go, duration);
        tween.fromAngles = tween.CurrentRotation.eulerAngles;
        tween.toAngles = rotation.eulerAngles;
        return tween;
    }
}
