using VezerEngine;

// Moves a control while the pointer hovers or presses it, and back to where it rested.
public class UIHoverOffset : MonoBehaviour
{
    public Transform effectTarget;
    public Vector3 hoverOffset = Vector3.zero;
    public Vector3 pressedOffset = new Vector3(2f, -2f, 0f);
    public float effectDuration = 0.2f;
    private Vector3 restingPosition;
    private bool initialized;

    private void TweenTo(Vector3 offset)
    {
        if (!enabled)
            return;
        if (!initialized)
        {
            initialized = true;
            if (effectTarget == null)
                effectTarget = transform;
            restingPosition = effectTarget.localPosition;
        }
        UIMoveTween.Begin(effectTarget.gameObject, effectDuration, restingPosition + offset).curve = UITweenBase.Curve.EaseInOut;
    }

    private void OnPointerPress(bool pressed)
    {
        if (pressed)
            TweenTo(pressedOffset);
        else
            TweenTo(Vector3.zero);
    }

    private void OnPointerHover(bool over)
    {
        if (over)
            TweenTo(hoverOffset);
        else
            TweenTo(Vector3.zero);
    }

    private void OnDisable()
    {
        if (!initialized || effectTarget == null)
            return;
        UIMoveTween tween = effectTarget.GetComponent<UIMoveTween>();
        if (tween == null)
            return;
        tween.CurrentPosition = restingPosition;
        tween.enabled = false;
    }
}
