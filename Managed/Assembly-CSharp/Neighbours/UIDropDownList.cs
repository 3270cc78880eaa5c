// Stand-in for the UI widget toolkit's drop-down list: only what the language picker uses. The
// selection and label are plain state.
using System.Collections.Generic;
using VezerEngine;

public class UIDropDownList : MonoBehaviour
{
    public List<string> items = new List<string>();
    public GameObject eventReceiver;
    public string functionName = "OnSelectionChange";
    public string selection;
    public string label;

    // Selects the item, shows it and sends the function name with it to the receiver.
    public void SetSelection(string text)
    {
        selection = text;
        label = text;
        if (eventReceiver != null && !string.IsNullOrEmpty(functionName))
            eventReceiver.SendMessage(functionName, text, SendMessageOptions.DontRequireReceiver);
    }
}
