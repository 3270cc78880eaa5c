using VezerEngine;

// Tweens the local scale; optionally asks the table above to lay itself out again.
[AddedAtRunTime]
public class UIScaleTween : UITweenBase
{
    public Vector3 fromScale;
    public Vector3 toScale;
    public UITableLayout parentTable;
    public bool updateTable;
    public Transform ownTransform;

    protected override void Awake()
    {
        base.Awake();
        ownTransform = transform;
    }

    public Vector3 CurrentScale
    {
        get { return ownTransform.localScale; }
        set { ownTransform.localScale = value; }
    }

    public override void ApplyFactor(float value)
    {
        CurrentScale = fromScale * (1f - value) + toScale * value;
        if (!updateTable)
            return;
        if (parentTable == null)
        {
            parentTable = UIToolUtil.FindInParents<UITableLayout>(gameObject);
            if (parentTable == null)
            {
                updateTable = false;
                return;
            }
        }
        parentTable.repositionPending = true;
    }

    public static UIScaleTween Begin(GameObject go, float duration, Vector3 scale)
    {
        UIScaleTween tween = Begin<UIScaleTween>(go, duration);
        tween.fromScale = tween.CurrentScale;
        tween.toScale = scale;
        return tween;
    }
}
