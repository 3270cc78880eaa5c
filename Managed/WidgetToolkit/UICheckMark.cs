using VezerEngine;

// The toolkit's check box and radio button: toggles on click, fades its mark in or out, plays an
// optional animation, reports every change by a message and, in a group, unchecks the others.
public class UICheckMark : MonoBehaviour
{
    // The check mark whose change message is being sent (kept afterwards).
    public static UICheckMark lastChanged;

    public UIWidget markWidget;
    public Animation toggleAnimation;
    public GameObject changeReceiver;
    public string changeMessage = UIToolkitTexts.CheckChange;
    public Transform groupRoot;
    private Transform ownTransform;
    public bool checkedAtStart = true;
    public bool allowNone;
    public bool groupIsParent;
    private bool checkedState = true;
    private bool hasStarted;

    public bool Checked
    {
        get { return checkedState; }
        set
        {
            if (groupRoot == null || value || allowNone || !hasStarted)
                ApplyState(value);
        }
    }

    private void Awake()
    {
        ownTransform = transform;
        if (!groupIsParent)
            return;
        groupIsParent = false;
        if (groupRoot == null)
            groupRoot = ownTransform.parent;
    }

    private void Start()
    {
        if (changeReceiver == null)
            changeReceiver = gameObject;
        checkedState = !checkedAtStart;
        hasStarted = true;
        ApplyState(checkedAtStart);
    }

    private void OnPointerClick()
    {
        if (enabled)
            Checked = !checkedState;
    }

    public void ApplyState(bool state)
    {
        if (!hasStarted)
        {
            checkedAtStart = state;
            return;
        }
        if (state == checkedState)
            return;
        if (groupRoot != null && state)
        {
            foreach (UICheckMark other in groupRoot.GetComponentsInChildren<UICheckMark>())
                if (other != this && other.groupRoot == groupRoot)
                    other.ApplyState(false);
        }
        checkedState = state;
        if (markWidget != null)
        {
            Color c = markWidget.GetColor();
            c.a = state ? 1f : 0f;
            UIColorTween.Begin(markWidget.gameObject, 0.2f, c);
        }
        if (changeReceiver != null && !string.IsNullOrEmpty(changeMessage))
        {
            lastChanged = this;
            changeReceiver.SendMessage(changeMessage, state, SendMessageOptions.DontRequireReceiver);
        }
        if (toggleAnimation != null)
            UIAnimationPlayer.Run(toggleAnimation, null, state ? 1 : -1, UIEnableCondition.SkipIfInactive, UIDisableCondition.StayActive);
    }
}
