using VezerEngine;

// A text panel whose background grows with its text: 80 high when empty, 225 from 150 characters.
// The chat feed's dialogue panels are these: the feed sets the text, the speaker's portrait and
// the quest flag; a tap on a quest line's panel asks the feed for the next line.
public class ScreenToggle200 : MonoBehaviour
{
    public const float Width = 242f;
    public const float LeastHeight = 80f;
    public const float MostHeight = 225f;

    public UILabel textLabel;
    public Transform background;
    public bool showBackdrop;
    public UISprite portrait;
    public bool isQuestLine;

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

    // A tap on the panel (a collider of its own object, or a child forwarding its click): a quest
    // line gives way to the next.
    public void OnPointerClick()
    {
        if (isQuestLine)
            ChatFeed.Advance();
    }
}
