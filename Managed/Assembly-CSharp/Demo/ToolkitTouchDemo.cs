using System.Globalization;
using VezerEngine;

// The widget toolkit demo under the finger: on a fixed clock, it logs every control message it
// receives (the button's click message, the check box's and the slider's changes).
public class ToolkitTouchDemo : MonoBehaviour
{
    public int captureFramerate = 30;

    void Start() { Time.captureFramerate = captureFramerate; }

    private static void Log(string text) { Debug.Log("ToolkitTouchDemo: " + text); }

    void OnButtonClicked(GameObject button) { Log("OnButtonClicked " + button.name); }

    void OnCheckChange(bool state) { Log("OnCheckChange " + state + " from " + UICheckMark.lastChanged.name); }

    void OnSliderChange(float value) { Log("OnSliderChange " + value.ToString("0.###", CultureInfo.InvariantCulture)); }

    void OnOptionChange(string option) { Log("OnOptionChange " + option); }

    void OnInputSubmit() { Log("OnInputSubmit " + (UITextInput.current != null ? UITextInput.current.GetText() : "")); }
}
