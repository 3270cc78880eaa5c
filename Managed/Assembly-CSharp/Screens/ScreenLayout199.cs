using VezerEngine;

// A text bubble: sized to its label's printed text and placed by the screen's shape and the
// bubble's kind (0 on the left, 4 on the right, 1 and 3 at least 260 wide). The chat feed's line
// bubbles are these: the feed sets the text, the anchor (bubblePosition, where the bubble places
// itself as it starts), the speaker's party slot and the quest flag; a tap on a quest line's
// bubble asks the feed for the next line.
public class ScreenLayout199 : MonoBehaviour
{
    public const float WidthMargin = 15f;
    public const float LineHeight = 10f;
    public const float HeightMargin = 25f;
    public const float WideKindWidth = 260f;

    public UILabel textLabel;
    public Transform bubble;
    public Vector3 bubblePosition;
    public bool showBackdrop;
    public int bubbleKind;
    // The party slot of the speaker the bubble is over, -1 for none.
    public int slot = -1;
    public bool isQuestLine;

    // The bubble's size for a printed width: W = min(width, line width) + 15 and
    // H = ceil(width / line width) x 10 + 25; a label without a line width takes one line per text.
    public static Vector2 BubbleSize(float printedWidth, int lineWidth)
    {
        if (lineWidth <= 0)
            return new Vector2(printedWidth + WidthMargin, (printedWidth > 0f ? 1 : 0) * LineHeight + HeightMargin);
        float width = Mathf.Min(printedWidth, lineWidth) + WidthMargin;
        float lines = Mathf.Ceil(printedWidth / lineWidth);
        return new Vector2(width, lines * LineHeight + HeightMargin);
    }

    private static void SetWorldX(Transform target, float x)
    {
        Vector3 position = target.position;
        target.position = new Vector3(x, position.y, position.z);
    }

    private static void SetLocalX(Transform target, float x)
    {
        Vector3 position = target.localPosition;
        target.localPosition = new Vector3(x, position.y, position.z);
    }

    public void Start()
    {
        transform.position = bubblePosition;
        transform.Translate(0f, 0f, -0.01f);
        if (bubble == null || textLabel == null)
            return;
        SetWorldX(bubble, 0f);
        SetWorldX(textLabel.transform, 0f);
        ScreenBackdrop.Show(showBackdrop);

        UITextFont font = textLabel.GetFont();
        float printed = font != null ? font.CalculatePrintedSize(textLabel.GetText(), false).x * font.GetSize() : 0f;
        Vector2 size = BubbleSize(printed, textLabel.GetLineWidth());
        bubble.localScale = new Vector3(size.x, size.y, 1f);
        textLabel.SetDepth(4);
        textLabel.transform.localPosition = bubble.localPosition + new Vector3(0f, size.y / 2f, 0f);

        UIWidget bubbleWidget = bubble.GetComponent<UIWidget>();
        if (TextureScreen204.IsWide())
        {
            SetLocalX(bubble, 0f);
            SetLocalX(textLabel.transform, 0f);
            textLabel.SetDepth(4);
        }
        else if (bubbleKind == 0)
        {
            if (bubbleWidget != null)
                bubbleWidget.SetDepth(6);
            SetWorldX(bubble, -1.42f);
            textLabel.SetDepth(3);
            SetWorldX(textLabel.transform, -1.3f);
        }
        else if (bubbleKind == 1 || bubbleKind == 3)
        {
            textLabel.SetDepth(4);
            bubble.localScale = new Vector3(Mathf.Max(size.x, WideKindWidth), size.y, 1f);
        }
        else if (bubbleKind == 4)
        {
            if (bubbleWidget != null)
                bubbleWidget.SetDepth(8);
            SetWorldX(bubble, 1.42f);
            textLabel.SetDepth(5);
            SetWorldX(textLabel.transform, 1.3f);
        }
    }

    // A tap on the bubble (a collider of its own object, or a child forwarding its click): a quest
    // line gives way to the next.
    public void OnPointerClick()
    {
        if (isQuestLine)
            ChatFeed.Advance();
    }
}
