using VezerEngine;

// Colours a widget by the value of the slider on the same object, blending along a list of
// colours; every frame after the start.
public class UISliderTint : MonoBehaviour
{
    public UIWidget tintedWidget;
    public Color[] tintColors = { new Color(1f, 0f, 0f, 1f), new Color(1f, 235f / 255f, 4f / 255f, 1f), new Color(0f, 1f, 0f, 1f) };
    private UIProgressSlider tintSlider;

    private void Start()
    {
        tintSlider = GetComponent<UIProgressSlider>();
        ApplyTint();
    }

    private void Update() { ApplyTint(); }

    public void ApplyTint()
    {
        if (tintedWidget == null || tintSlider == null || tintColors == null || tintColors.Length == 0)
            return;
        int n = tintColors.Length;
        float t = tintSlider.shownValue * (n - 1);
        int i = Mathf.FloorToInt(t);
        Color c = tintColors[0];
        if (i >= 0)
        {
            if (i + 1 < n)
                c = Color.Lerp(tintColors[i], tintColors[i + 1], t - i);
            else if (i < n)
                c = tintColors[i];
            else
                c = tintColors[n - 1];
        }
        c.a = tintedWidget.GetColor().a;
        tintedWidget.SetColor(c);
    }
}
