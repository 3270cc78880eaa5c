using VezerEngine;

// Gives a button three looks by switching a sprite between its rest, hover and pressed names on
// the toolkit's pointer messages.
[AddedAtRunTime]
public class UISpriteButton : MonoBehaviour
{
    public UISprite targetSprite;
    public string normalSpriteName;
    public string hoverSpriteName;
    public string pressedSpriteName;

    private void Start()
    {
        if (targetSprite == null)
            targetSprite = GetComponentInChildren<UISprite>();
    }

    private void OnPointerHover(bool over) { Show(over ? hoverSpriteName : normalSpriteName); }

    private void OnPointerPress(bool pressed) { Show(pressed ? pressedSpriteName : normalSpriteName); }

    private void Show(string name)
    {
        if (targetSprite == null)
            return;
        targetSprite.SetSpriteName(name);
        targetSprite.MakePixelPerfect();
    }
}
