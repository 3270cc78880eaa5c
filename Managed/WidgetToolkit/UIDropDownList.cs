using System.Collections.Generic;
using VezerEngine;

// A control that shows one chosen text and, when clicked, opens a popup above or below itself
// with one label per option on a background, a marker on the current option. Pressing an option
// (or an arrow key) chooses it and sends a change message; the popup closes when the control
// loses the selection. Options can be shown through the localisation table.
public class UIDropDownList : MonoBehaviour
{
    public enum Placement
    {
        PlaceByScreenHalf = 0,
        PlaceAbove = 1,
        PlaceBelow = 2,
    }

    private const float AnimationSeconds = 0.15f;
    private const float MarkerSeconds = 0.1f;

    public UISpriteSheet listAtlas;
    public UITextFont listFont;
    public UILabel valueLabel;
    public string frameSpriteName;
    public string markerSpriteName;
    public List<string> options = new List<string>();
    public GameObject choiceReceiver;
    public string choiceMessage = UIToolkitTexts.OptionChange;
    public string chosenOption;
    public Placement openDirection = Placement.PlaceByScreenHalf;
    public Vector2 optionPadding = new Vector2(4f, 4f);
    public float optionTextScale = 1f;
    public Color optionTextColor = Color.white;
    public Color frameColor = Color.white;
    public Color markerColor = new Color(152f / 255f, 1f, 0.2f, 1f);
    public bool animateOpen = true;
    public bool localizeOptions;

    private UIWidgetPanel listPanel;
    private GameObject popupObject;
    private UISprite popupFrame;
    private UISprite popupMarker;
    private UILabel markedLabel;
    private readonly List<UILabel> optionLabels = new List<UILabel>();
    private float frameBorder;

    public bool IsOpen { get { return popupObject != null; } }

    public string GetSelection() { return chosenOption; }

    private static string Shown(string option, bool localize)
    {
        UILocalizationTable table = localize ? UILocalizationTable.GetInstance() : null;
        return table != null ? table.Get(option) : option;
    }

    public void SetSelection(string value)
    {
        if (string.CompareOrdinal(value, chosenOption) == 0 && (value == null) == (chosenOption == null))
            return;
        chosenOption = value;
        if (valueLabel != null)
            valueLabel.SetText(Shown(value, localizeOptions));
        if (choiceReceiver != null && !string.IsNullOrEmpty(choiceMessage))
            choiceReceiver.SendMessage(choiceMessage, chosenOption, SendMessageOptions.DontRequireReceiver);
    }

    private void Start()
    {
        if (string.IsNullOrEmpty(chosenOption))
        {
            if (options.Count > 0)
                SetSelection(options[0]);
            return;
        }
        string preset = chosenOption;
        chosenOption = null;
        SetSelection(preset);
    }

    // The language read again when shown: a list inactive at a change catches up.
    private void OnEnable()
    {
        UILocalizationTable table = UILocalizationTable.GetInstance();
        if (table != null && chosenOption != null)
            OnLanguageChange(table);
    }

    private void OnLanguageChange(UILocalizationTable table)
    {
        if (localizeOptions && valueLabel != null)
            valueLabel.SetText(Shown(chosenOption, true));
    }

    private Behaviour KeyNavigation { get { return GetComponent<UIArrowKeyFocus>(); } }

    private void OnPointerClick()
    {
        if (IsOpen || listAtlas == null || listFont == null || options.Count < 2)
        {
            Close();
            return;
        }
        Open();
    }

    private void OnSelectionChange(bool selected)
    {
        if (!selected)
            Close();
    }

    private void OnNavigationKey(KeyCode key)
    {
        Behaviour navigation = KeyNavigation;
        if (!enabled || !gameObject.active || (navigation != null && navigation.enabled))
            return;
        int index = markedLabel != null ? optionLabels.IndexOf(markedLabel) : -1;
        if (key == KeyCode.UpArrow)
        {
            if (index > 0)
                ChooseOption(optionLabels[index - 1], false);
        }
        else if (key == KeyCode.DownArrow)
        {
            if (index + 1 < optionLabels.Count)
                ChooseOption(optionLabels[index + 1], false);
        }
        else if (key == KeyCode.Escape)
        {
            Close();
        }
    }

    private void Open()
    {
        optionLabels.Clear();
        Behaviour navigation = KeyNavigation;
        if (navigation != null)
            navigation.enabled = false;
        Transform own = transform;
        if (listPanel == null)
            listPanel = UIWidgetPanel.Find(own);
        // In the parent's space; a control at the root lies in the world's.
        Bounds bounds = own.parent != null ? UIMathUtil.CalculateRelativeWidgetBounds(own.parent, own) : UIMathUtil.CalculateAbsoluteWidgetBounds(own);

        popupObject = new GameObject(UIToolkitTexts.DropDownPopup);
        popupObject.layer = gameObject.layer;
        Transform popup = popupObject.transform;
        popup.parent = own.parent;
        popup.localPosition = bounds.min;
        popup.localRotation = Quaternion.identity;
        popup.localScale = Vector3.one;

        popupFrame = UIToolUtil.AddSprite(popupObject, listAtlas, frameSpriteName);
        popupFrame.pivot = UIWidget.AnchorPoint.TopLeft;
        popupFrame.depth = UIToolUtil.CalculateNextDepth(listPanel.gameObject);
        popupFrame.SetColor(frameColor);
        UISpriteSheet.Entry frameSprite = popupFrame.GetAtlasSprite();
        float left = optionPadding.x;
        float top = 0f;
        if (frameSprite != null)
        {
            left += frameSprite.inner.x - frameSprite.outer.x;
            top = frameSprite.inner.y - frameSprite.outer.y;
        }
        frameBorder = top;
        popupFrame.CachedTransform.localPosition = new Vector3(0f, top, 0f);

        popupMarker = UIToolUtil.AddSprite(popupObject, listAtlas, markerSpriteName);
        popupMarker.pivot = UIWidget.AnchorPoint.TopLeft;
        popupMarker.SetColor(markerColor);
        UISpriteSheet.Entry markerSprite = popupMarker.GetAtlasSprite();
        float markerTop = markerSprite != null ? markerSprite.inner.y - markerSprite.outer.y : 0f;
        float markerLeft = markerSprite != null ? markerSprite.inner.x - markerSprite.outer.x : 0f;

        float rowHeight = listFont.GetSize() * optionTextScale;
        float width = 0f;
        float y = -optionPadding.y;
        var labels = new List<UILabel>();
        foreach (string option in options)
        {
            UILabel label = UIToolUtil.AddWidget<UILabel>(popupObject);
            label.pivot = UIWidget.AnchorPoint.TopLeft;
            label.SetFont(listFont);
            label.SetText(Shown(option, localizeOptions));
            label.SetColor(optionTextColor);
            label.CachedTransform.localPosition = new Vector3(left, y, 0f);
            label.MakePixelPerfect();
            if (optionTextScale != 1f)
                label.CachedTransform.localScale *= optionTextScale;
            y -= rowHeight;
            y -= optionPadding.y;
            width = Mathf.Max(width, label.GetRelativeSize().x * rowHeight);
            UIEventHooks hooks = UIEventHooks.Attach(label.gameObject);
            hooks.hoverHandler = OnOptionHover;
            hooks.pressHandler = OnOptionPress;
            hooks.userData = option;
            if (option == chosenOption)
                MoveMarker(label, true);
            optionLabels.Add(label);
            labels.Add(label);
        }
        width = Mathf.Max(width, bounds.size.x - 2f * left);
        foreach (UILabel label in labels)
        {
            BoxCollider box = UIToolUtil.AddWidgetCollider(label.gameObject);
            if (box == null)
                continue;
            box.center = new Vector3(width * 0.5f / rowHeight, -0.5f, box.center.z);
            box.size = new Vector3(width / rowHeight, (rowHeight + optionPadding.y) / rowHeight, 1f);
        }
        width += 2f * left;
        y -= top;
        popupFrame.CachedTransform.localScale = new Vector3(width, -y + top, 1f);
        popupMarker.CachedTransform.localScale = new Vector3(width - 2f * left + 2f * markerLeft, rowHeight + 2f * markerTop, 1f);

        bool above = openDirection == Placement.PlaceAbove;
        if (openDirection == Placement.PlaceByScreenHalf)
        {
            UICamera events = UICamera.FindEventCameraForLayer(gameObject.layer);
            above = events != null && events.OwnCamera.WorldToViewportPoint(own.position).y < 0.5f;
        }
        if (animateOpen)
        {
            float bottom = y + rowHeight;
            FadeAndSlideIn(popupMarker, above, bottom);
            foreach (UILabel label in labels)
                FadeAndSlideIn(label, above, bottom);
            FadeIn(popupFrame);
            GrowIn(popupFrame, above, -y + top);
        }
        if (above)
            popup.localPosition = new Vector3(bounds.min.x, bounds.max.y - y - top, bounds.min.z);
    }

    private static void FadeIn(UIWidget w)
    {
        Color c = w.GetColor();
        Color clear = c;
        clear.a = 0f;
        w.SetColor(clear);
        UIColorTween.Begin(w.gameObject, AnimationSeconds, c).curve = UITweenBase.Curve.EaseOut;
    }

    private static void SlideIn(UIWidget w, bool above, float bottom)
    {
        Transform t = w.CachedTransform;
        Vector3 rest = t.localPosition;
        t.localPosition = new Vector3(rest.x, above ? bottom : 0f, rest.z);
        UIMoveTween.Begin(w.gameObject, AnimationSeconds, rest).curve = UITweenBase.Curve.EaseOut;
    }

    private static void FadeAndSlideIn(UIWidget w, bool above, float bottom)
    {
        FadeIn(w);
        SlideIn(w, above, bottom);
    }

    private void GrowIn(UIWidget w, bool above, float fullHeight)
    {
        float minimum = listFont.GetSize() * optionTextScale + 2f * frameBorder;
        Transform t = w.CachedTransform;
        Vector3 scale = t.localScale;
        t.localScale = new Vector3(scale.x, minimum, scale.z);
        UIScaleTween.Begin(w.gameObject, AnimationSeconds, scale).curve = UITweenBase.Curve.EaseOut;
        if (!above)
            return;
        Vector3 rest = t.localPosition;
        t.localPosition = new Vector3(rest.x, rest.y - fullHeight + minimum, rest.z);
        UIMoveTween.Begin(w.gameObject, AnimationSeconds, rest).curve = UITweenBase.Curve.EaseOut;
    }

    private void OnOptionHover(GameObject go, bool over)
    {
        if (over)
            MoveMarker(go.GetComponent<UILabel>(), false);
    }

    private void OnOptionPress(GameObject go, bool pressed)
    {
        if (pressed)
            ChooseOption(go.GetComponent<UILabel>(), true);
    }

    private void ChooseOption(UILabel label, bool instant)
    {
        if (label == null)
            return;
        MoveMarker(label, instant);
        UIEventHooks hooks = label.GetComponent<UIEventHooks>();
        if (hooks != null)
            SetSelection(hooks.userData as string);
        foreach (UIClickSound sound in GetComponents<UIClickSound>())
            if (sound.fireOn == UIClickSound.Trigger.Click)
                UIToolUtil.PlaySound(sound.soundClip, sound.soundVolume);
    }

    private void MoveMarker(UILabel label, bool instant)
    {
        if (popupMarker == null || label == null)
            return;
        UIMoveTween slide = label.GetComponent<UIMoveTween>();
        if (slide != null && slide.enabled)
            return;
        markedLabel = label;
        UISpriteSheet.Entry sprite = popupMarker.GetAtlasSprite();
        Vector3 offset = sprite != null ? new Vector3(-(sprite.inner.x - sprite.outer.x), sprite.inner.y - sprite.outer.y, 0f) : Vector3.zero;
        Vector3 target = label.CachedTransform.localPosition + offset;
        if (instant || !animateOpen)
            popupMarker.CachedTransform.localPosition = target;
        else
            UIMoveTween.Begin(popupMarker.gameObject, MarkerSeconds, target).curve = UITweenBase.Curve.EaseOut;
    }

    private void Close()
    {
        if (popupObject == null)
            return;
        optionLabels.Clear();
        Behaviour navigation = KeyNavigation;
        if (navigation != null)
            navigation.enabled = true;
        if (animateOpen)
        {
            foreach (UIWidget w in popupObject.GetComponentsInChildren<UIWidget>())
            {
                Color c = w.GetColor();
                c.a = 0f;
                UIColorTween.Begin(w.gameObject, AnimationSeconds, c).curve = UITweenBase.Curve.EaseOut;
            }
            foreach (Collider c in popupObject.GetComponentsInChildren<Collider>())
                c.enabled = false;
            UpdateManager.AddDestroy(popupObject, AnimationSeconds);
        }
        else
        {
            UIToolUtil.Destroy(popupObject);
        }
        popupFrame = null;
        popupMarker = null;
        popupObject = null;
    }
}
