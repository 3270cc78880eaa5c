using VezerEngine;

// Passes the chosen pointer, selection and text messages on to another object.
public class UIEventForwarder : MonoBehaviour
{
    public GameObject forwardTarget;
    public bool forwardHover;
    public bool forwardPress;
    public bool forwardClick;
    public bool forwardSelection;
    public bool forwardDrag;
    public bool forwardDrop;
    public bool forwardText;
    public bool forwardSubmit;

    private void Forward(bool flag, string message)
    {
        if (flag && forwardTarget != null)
            forwardTarget.SendMessage(message, SendMessageOptions.DontRequireReceiver);
    }

    private void Forward(bool flag, string message, object argument)
    {
        if (flag && forwardTarget != null)
            forwardTarget.SendMessage(message, argument, SendMessageOptions.DontRequireReceiver);
    }

    private void OnPointerHover(bool over) { Forward(forwardHover, UIToolkitTexts.PointerHover, over); }

    private void OnPointerPress(bool pressed) { Forward(forwardPress, UIToolkitTexts.PointerPress, pressed); }

    private void OnPointerClick() { Forward(forwardClick, UIToolkitTexts.PointerClick); }

    private void OnSelectionChange(bool selected) { Forward(forwardSelection, UIToolkitTexts.SelectionChange, selected); }

    private void OnPointerDrag(Vector2 delta) { Forward(forwardDrag, UIToolkitTexts.PointerDrag, delta); }

    private void OnPointerDrop(GameObject dropped) { Forward(forwardDrop, UIToolkitTexts.PointerDrop, dropped); }

    private void OnTextInput(string text) { Forward(forwardText, UIToolkitTexts.TextInput, text); }

    private void OnInputSubmit() { Forward(forwardSubmit, UIToolkitTexts.InputSubmit); }
}
