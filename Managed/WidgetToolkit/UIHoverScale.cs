using VezerEngine;

// Resizes a control while the pointer hovers or presses it, and back to the size it rested at.
public class UIHoverScale : MonoBehaviour
{
    public Transform effectTarget;
    public Vector3 hoverScale = new Vector3(1.1f, 1.1f, 1.1f);
    public Vector3 pressedScale = new Vector3(1.05f, 1.05f, 1.05f);
    public float effectDuration = 0.2f;
    private Vector3 restingScale;
    private bool initialized;

    private void TweenTo(Vector3 factor)
    {
        if (!enabled)
            return;
        if (!initialized)
        {
            initialized = true;
            if (effectTarget == null)
                effectTarget = transform;
            restingScale = effectTarget.localScale;
        }
        UIScaleTween.Begin(effectTarget.gameObject, effectDuration, Vector3.Scale(restingScale, factor)).curve = UITweenBase.Curve.EaseInOut;
    }

    private void OnPointerPress(bool pressed) { TweenTo(pressed ? pressedScale : Vector3.one); }

    private void OnPointerHover(bool over) { TweenTo(over ? hoverScale : Vector3.one); }

    private void OnDisable()
    {
        if (!initialized || effectTarget == null)
            return;
        UIScaleTween tween = effectTarget.GetComponent<UIScaleTween>();
        if (tween == null)
            return;
        tween.CurrentScale = restingScale;
        tween.enabled = false;
    }
}
