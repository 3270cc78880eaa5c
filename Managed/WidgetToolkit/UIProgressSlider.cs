using VezerEngine;

// The toolkit's progress bar and slider: a value between 0 and 1, optionally in steps, shown by
// scaling a foreground along one axis or by a fill sprite's amount, with a knob at the end of the
// filled part. With a box collider it follows the pointer and steps with the navigation keys;
// every change of the shown value is reported by a message.
public class UIProgressSlider : UIRealTimeBehaviour
{
    public enum Axis
    {
        AlongX = 0,
        AlongY = 1,
    }

    // The slider whose change message is being sent; none outside the message.
    public static UIProgressSlider lastChangedSlider;

    public Transform barForeground;
    public Transform knob;
    public GameObject valueReceiver;
    public string valueMessage = UIToolkitTexts.SliderChange;
    public Axis barAxis = Axis.AlongX;
    public Vector2 barFullSize = Vector2.zero;
    public int stepCount;
    public float requestedValue = 1f;
    public float shownValue = 1f;
    private BoxCollider barCollider;
    private Transform ownTransform;
    private Transform barTransform;
    private UIWidget barWidget;
    private UIFillSprite barFill;
    private bool initialised;

    public void SetValue(float value) { ApplyValue(value, false); }

    public void Refresh() { ApplyValue(requestedValue, true); }

    public float GetValue() { return shownValue; }

    protected override void Awake()
    {
        base.Awake();
        ownTransform = transform;
        barCollider = collider as BoxCollider;
    }

    private void Start()
    {
        Initialise();
        if (Application.isPlaying && knob != null && knob.collider != null)
        {
            UIEventHooks hooks = UIEventHooks.Attach(knob.gameObject);
            hooks.pressHandler += OnKnobPress;
            hooks.dragHandler += OnKnobDrag;
        }
        ApplyValue(requestedValue, false);
    }

    public void Initialise()
    {
        initialised = true;
        if (barForeground != null)
        {
            barWidget = barForeground.GetComponent<UIWidget>();
            barFill = barWidget as UIFillSprite;
            barTransform = barForeground;
            if (barFullSize == Vector2.zero)
                barFullSize = new Vector2(barForeground.localScale.x, barForeground.localScale.y);
        }
        else if (barCollider != null)
        {
            if (barFullSize == Vector2.zero)
                barFullSize = new Vector2(barCollider.size.x, barCollider.size.y);
        }
        else
        {
            Debug.LogWarning(UIToolkitTexts.SliderWithoutBar, this);
        }
    }

    private void OnPointerPress(bool pressed)
    {
        if (pressed)
            FollowPointer();
    }

    private void OnPointerDrag(Vector2 delta) { FollowPointer(); }

    private void OnKnobPress(GameObject go, bool pressed)
    {
        if (pressed)
            FollowPointer();
    }

    private void OnKnobDrag(GameObject go, Vector2 delta) { FollowPointer(); }

    private void FollowPointer()
    {
        Camera cam = UICamera.EventCamera;
        UICamera.MouseOrTouch pointer = UICamera.activePointer;
        if (barCollider == null || cam == null || pointer == null)
            return;
        // Dragging a slider never clicks it.
        pointer.clickMode = UICamera.ClickMode.None;
        Ray ray = cam.ScreenPointToRay(pointer.screenPosition);
        var plane = new Plane(ownTransform.rotation * Vector3.back, ownTransform.position);
        float distance;
        if (!plane.Raycast(ray, out distance))
            return;
        Vector3 local = ownTransform.InverseTransformPoint(ray.GetPoint(distance));
        Vector3 corner = barCollider.center - barCollider.size * 0.5f;
        Vector3 along = local - corner;
        float value = barAxis == Axis.AlongX ? along.x / barCollider.size.x : along.y / barCollider.size.y;
        ApplyValue(value, false);
    }

    private void OnNavigationKey(KeyCode key)
    {
        float step = stepCount > 1 ? 1f / (stepCount - 1) : 0.125f;
        if (barAxis == Axis.AlongX)
        {
            if (key == KeyCode.LeftArrow)
                ApplyValue(requestedValue - step, false);
            else if (key == KeyCode.RightArrow)
                ApplyValue(requestedValue + step, false);
        }
        else if (key == KeyCode.DownArrow)
        {
            ApplyValue(requestedValue - step, false);
        }
        else if (key == KeyCode.UpArrow)
        {
            ApplyValue(requestedValue + step, false);
        }
    }

    public void ApplyValue(float value, bool force)
    {
        if (!initialised)
            Initialise();
        float v = Mathf.Clamp01(value);
        if (v < 0.001f)
            v = 0f;
        requestedValue = v;
        if (stepCount > 1)
            v = Mathf.Round(v * (stepCount - 1)) / (stepCount - 1);
        if (!force && shownValue == v)
            return;
        shownValue = v;
        var size = new Vector3(barFullSize.x, barFullSize.y, 0f);
        if (barAxis == Axis.AlongX)
            size.x *= v;
        else
            size.y *= v;
        if (barFill != null)
        {
            barFill.SetFillAmount(v);
        }
        else if (barTransform != null)
        {
            barTransform.localScale = size;
            if (barWidget != null)
            {
                if (v > 0.001f)
                {
                    barWidget.enabled = true;
                    barWidget.MarkAsChanged();
                }
                else
                {
                    barWidget.enabled = false;
                }
            }
        }
        if (knob != null)
        {
            Vector3 p = knob.localPosition;
            if (barFill != null)
            {
                switch (barFill.GetFillMode())
                {
                    case UIFillSprite.FillMode.LeftToRight:
                        p.x = size.x;
                        break;
                    case UIFillSprite.FillMode.BottomToTop:
                        p.y = size.y;
                        break;
                    case UIFillSprite.FillMode.RightToLeft:
                        p.x = barFullSize.x - size.x;
                        break;
                    case UIFillSprite.FillMode.TopToBottom:
                        p.y = barFullSize.y - size.y;
                        break;
                }
            }
            else if (barAxis == Axis.AlongX)
            {
                p.x = size.x;
            }
            else
            {
                p.y = size.y;
            }
            knob.localPosition = p;
        }
        if (valueReceiver != null && !string.IsNullOrEmpty(valueMessage) && Application.isPlaying)
        {
            lastChangedSlider = this;
            valueReceiver.SendMessage(valueMessage, shownValue, SendMessageOptions.DontRequireReceiver);
            lastChangedSlider = null;
        }
    }

}
