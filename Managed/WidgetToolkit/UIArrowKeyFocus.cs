using VezerEngine;

// Moves the toolkit's selection between neighbouring controls on navigation keys and clicks.
public class UIArrowKeyFocus : MonoBehaviour
{
    public Component focusOnClick;
    public Component focusUp;
    public Component focusDown;
    public Component focusLeft;
    public Component focusRight;
    public bool focusAtStart;

    private void Start()
    {
        GameObject current = UICamera.Selection;
        if (focusAtStart && (current == null || !current.active))
            UICamera.Selection = gameObject;
    }

    private static void Select(Component target)
    {
        if (target != null)
            UICamera.Selection = target.gameObject;
    }

    private void OnNavigationKey(KeyCode key)
    {
        if (!enabled || !gameObject.active)
            return;
        switch (key)
        {
            case KeyCode.UpArrow:
                Select(focusUp);
                break;
            case KeyCode.DownArrow:
                Select(focusDown);
                break;
            case KeyCode.LeftArrow:
                Select(focusLeft);
                break;
            case KeyCode.RightArrow:
                Select(focusRight);
                break;
            case KeyCode.Tab:
                Select(focusRight != null ? focusRight : focusDown);
                break;
        }
    }

    private void OnPointerClick()
    {
        if (enabled && gameObject.active)
            Select(focusOnClick);
    }
}
