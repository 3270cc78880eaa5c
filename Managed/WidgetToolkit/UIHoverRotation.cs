using VezerEngine;

// Turns a control while the pointer hovers or presses it, and back to how it rested.
public class UIHoverRotation : MonoBehaviour
{
    public Transform effectTarget;
    public Vector3 hoverAngles = Vector3.zero;
    public Vector3 pressedAngles = Vector3.zero;
    public float effectDuration = 0.2f;
    private Quaternion restingRotation;
    private bool initialized;

    private void TweenTo(bool turned, Vector3 angles)
    {
        if (!enabled)
            return;
        if (!initialized)
        {
            initialized = true;
            if (effectTarget == null)
                effectTarget = transform;
            restingRotation = effectTarget.localRotation;
        }
        Quaternion target = turned ? restingRotation * Quaternion.Euler(angles) : restingRotation;
        UIRotateTween.Begin(effectTarget.gameObject, effectDuration, target).curve = UITweenBase.Curve.EaseInOut;
    }

    private void OnPointerPress(bool pressed) { TweenTo(pressed, pressedAngles); }

    private void OnPointerHover(bool over) { TweenTo(over, hoverAngles); }

    private void OnDisable()
    {
        if (!initialized || effectTarget == null)
            return;
        UIRotateTween tween = effectTarget.GetComponent<UIRotateTween>();
        if (tween == null)
            return;
        tween.CurrentRotation = restingRotation;
        tween.enabled = false;
    }
}
