using VezerEngine;

// Tweens the colour of the object's widget, renderer material and light.
[AddedAtRunTime]
public class UIColorTween : UITweenBase
{
    public Color fromColor = Color.white;
    public Color toColor = Color.white;
    public UIWidget targetWidget;
    public Material targetMaterial;
    public Light targetLight;

    protected override void Awake()
    {
        base.Awake();
        targetWidget = GetComponent<UIWidget>();
        Renderer r = renderer;
        if (r != null)
            targetMaterial = r.material;
        targetLight = light;
    }

    // The widget's colour, else the light's, else the material's, else black.
    public Color CurrentColor
    {
        get
        {
            if (targetWidget != null)
                return targetWidget.GetColor();
            if (targetLight != null)
                return targetLight.color;
            if (targetMaterial != null)
                return targetMaterial.color;
            return Color.black;
        }
        set
        {
            if (targetWidget != null)
                targetWidget.SetColor(value);
            if (targetMaterial != null)
                targetMaterial.color = value;
            if (targetLight != null)
            {
                targetLight.color = value;
                targetLight.enabled = value.r + value.g + value.b > 0.01f;
            }
        }
    }

    public override void ApplyFactor(float value) { CurrentColor = fromColor * (1f - value) + toColor * value; }

    public static UIColorTween Begin(GameObject go, float duration, Color color)
    {
        UIColorTween tween = Begin<UIColorTween>(go, duration);
        tween.fromColor = tween.CurrentColor;
        tween.toColor = color;
        return tween;
    }
}
