using VezerEngine;

// A text panel whose background grows with its text: 80 high when empty, 225 from 150 characters.
public class ScreenToggle200 : MonoBehaviour
{
    public const float Width = 242f;
    public const float LeastHeight = 80f;
    public const float MostHeight = 225f;

    public UILabel textLabel;
    public Transform background;
    public bool showBackdrop;

    public static float PanelHeight(int textLength)
    {
        return Mathf.Lerp(LeastHeight, MostHeight, textLength / 25f / 6f);
    }

    public void Start()
    {
        ScreenBackdrop.Show(showBackdrop);
        string text = textLabel != null ? textLabel.GetText() : null;
        if (background != null)
            background.localScale = new Vector3(Width, PanelHeight(text != null ? text.Length : 0), 1f);
    }
}
