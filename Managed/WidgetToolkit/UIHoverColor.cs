using VezerEngine;

// Tints a control while the pointer hovers or presses it, and back to the colour it had before.
public class UIHoverColor : MonoBehaviour
{
    public GameObject effectTarget;
    public Color hoverColor = new Color(0.6f, 1f, 0.2f, 1f);
    public Color pressedColor = new Color(0.5f, 0.5f, 0.5f, 1f);
    public float effectDuration = 0.05f;
    private Color restingColor;
    private bool initialized;

    private void CaptureRestingValue()
    {
        initialized = true;
        if (effectTarget == null)
            effectTarget = gameObject;
        UIWidget widget = effectTarget.GetComponent<UIWidget>();
        if (widget != null)
        {
            restingColor = widget.GetColor();
            return;
        }
        Renderer r = effectTarget.renderer;
        if (r != null)
        {
            restingColor = r.material.color;
            return;
        }
        Light l = effectTarget.light;
        if (l != null)
        {
            restingColor = l.color;
            return;
        }
        Debug.LogWarning(UIToolUtil.GetHierarchy(effectTarget) + UIToolkitTexts.NothingToTint, this);
        enabled = false;
    }

    private void TweenTo(Color c)
    {
        if (!initialized)
            CaptureRestingValue();
        if (enabled)
            UIColorTween.Begin(effectTarget, effectDuration, c);
    }

    private void OnPointerPress(bool pressed) { TweenTo(pressed ? pressedColor : restingColor); }

    private void OnPointerHover(bool over) { TweenTo(over ? hoverColor : restingColor); }

    private void OnDisable()
    {
        if (!initialized || effectTarget == null)
            return;
        UIColorTween tween = effectTarget.GetComponent<UIColorTween>();
        if (tween == null)
            return;
        tween.CurrentColor = restingColor;
        tween.enabled = false;
    }
}
