using VezerEngine;

// Makes a label editable: while the event camera selects its object it shows the typed text with a
// caret (on the phone the on-screen keyboard edits it), and on submit it sends a message. Empty
// and unselected, the label shows the text and colour it had at start as a placeholder.
public class UITextInput : MonoBehaviour
{
    // The input whose submit message is being sent.
    public static UITextInput current;

    public UILabel label;
    public string caret = UIToolkitTexts.Caret;
    public GameObject eventReceiver;
    public string functionName = UIToolkitTexts.InputSubmit;
    public string text = "";
    public string defaultText = "";
    public TouchScreenKeyboard keyboard;
    public int maxChars;
    public bool isPassword;
    public Color activeColor = Color.white;
    public Color defaultColor = Color.white;
    // The phone players edit through the on-screen keyboard; typed text is not theirs.
    private bool onScreenKeyboard;
    private bool initialised;

    public string GetText()
    {
        if (IsSelected())
            return text;
        if (label == null)
            return "";
        // The placeholder is no text of the user's.
        if (string.IsNullOrEmpty(text) && label.GetText() == defaultText)
            return "";
        return label.GetText();
    }

    public void SetText(string value)
    {
        text = value;
        if (label == null)
            return;
        label.SetSupportEncoding(false);
        bool selected = IsSelected();
        label.SetText(selected ? value + caret : value);
        label.SetShowLastPasswordChar(selected);
    }

    public bool IsSelected() { return UICamera.Selection == gameObject; }

    public void SetSelected(bool selected)
    {
        if (selected)
            UICamera.Selection = gameObject;
        else if (IsSelected())
            UICamera.Selection = null;
    }

    public void Init()
    {
        if (initialised)
            return;
        initialised = true;
        int platform = (int)Application.platform;
        onScreenKeyboard = platform == 8 || platform == 11;
        if (label == null)
            label = GetComponentInChildren<UILabel>();
        if (label == null)
            return;
        defaultText = label.GetText();
        defaultColor = label.color;
        label.SetSupportEncoding(false);
    }

    protected virtual void StartUp() { Init(); }

    private void Start() { StartUp(); }

    private void OnSelectionChange(bool selected)
    {
        Init();
        if (label == null || !enabled || !gameObject.active)
            return;
        if (selected)
        {
            text = label.GetText() == defaultText ? "" : label.GetText();
            label.SetColor(activeColor);
            if (isPassword)
                label.SetPassword(true);
            if (onScreenKeyboard)
            {
                // A password opens the keyboard secure, without autocorrection.
                keyboard = isPassword ? TouchScreenKeyboard.Open(text, TouchScreenKeyboardType.Default, false, false, true) : TouchScreenKeyboard.Open(text);
                return;
            }
            Input.imeCompositionMode = IMECompositionMode.On;
            Camera cam = UICamera.EventCamera;
            if (cam != null)
            {
                Transform t = label.CachedTransform;
                Vector2 pivot = label.GetPivotOffset();
                Vector2 size = label.GetRelativeSize();
                Vector3 screen = cam.WorldToScreenPoint(t.TransformPoint(new Vector3(pivot.x, pivot.y + size.y, 0f)));
                Input.compositionCursorPos = new Vector2(screen.x, screen.y);
            }
            UpdateLabel();
            return;
        }
        if (keyboard != null)
        {
            // Deselected with the keyboard open: the keyboard goes and the input deselects fully.
            keyboard.active = false;
            keyboard = null;
        }
        if (string.IsNullOrEmpty(text))
        {
            label.SetText(defaultText);
            label.SetColor(defaultColor);
            if (isPassword)
                label.SetPassword(false);
        }
        else
        {
            label.SetText(text);
        }
        label.SetShowLastPasswordChar(false);
        Input.imeCompositionMode = IMECompositionMode.Off;
    }

    private void OnTextInput(string input)
    {
        if (onScreenKeyboard || !IsSelected() || !enabled || !gameObject.active)
            return;
        foreach (char ch in input)
        {
            if (ch == '\b')
            {
                if (text.Length > 0)
                    text = text.Substring(0, text.Length - 1);
            }
            else if (ch == '\r' || ch == '\n')
            {
                Submit();
                return;
            }
            else
            {
                text += ch;
            }
        }
        UpdateLabel();
    }

    private void Update()
    {
        if (keyboard == null)
            return;
        string typed = keyboard.text;
        if (typed != text)
        {
            text = typed;
            UpdateLabel();
        }
        if (keyboard.done)
        {
            keyboard = null;
            Submit();
        }
    }

    private void Submit()
    {
        current = this;
        if (eventReceiver == null)
            eventReceiver = gameObject;
        eventReceiver.SendMessage(functionName, SendMessageOptions.DontRequireReceiver);
        current = null;
        SetSelected(false);
    }

    public void UpdateLabel()
    {
        if (maxChars > 0 && text.Length > maxChars)
            text = text.Substring(0, maxChars);
        if (label == null)
            return;
        bool selected = IsSelected();
        string s = selected ? text + Input.compositionString + caret : text;
        UITextFont font = label.GetFont();
        if (font != null)
        {
            float scale = label.CachedTransform.localScale.x;
            s = font.WrapText(s, scale != 0f ? label.GetLineWidth() / scale : 0f, true, false);
        }
        if (!label.GetMultiLine())
        {
            int lineBreak = s.LastIndexOf('\n');
            if (lineBreak >= 0)
                s = s.Substring(lineBreak + 1);
        }
        label.SetText(s);
        label.SetShowLastPasswordChar(selected);
    }
}
