using System.Collections.Generic;
using VezerEngine;

// The text half of the widget toolkit demo on the demo's fixed clock: snaps its labels to their
// font's pixels, fills the scrolling text (one more line at chatFrame), switches the toolkit's
// language at languageFrame, and logs at every listed frame what each label and the scrolling
// text show. The on-screen debug log shows the languages.
public class ToolkitTextDemo : MonoBehaviour
{
    public UILabel[] labels = new UILabel[0];
    public UILocalizationTable localisation;
    public string secondLanguage = "";
    public int languageFrame = 20;
    public UIScrollingText chat;
    public string[] chatLines = new string[0];
    public int chatFrame = 25;
    public string lastLine = "";
    public int[] logFrames = new int[0];

    void Start()
    {
        foreach (UILabel label in labels)
            if (label != null)
                label.MakePixelPerfect();
        if (localisation != null)
        {
            Debug.Log("ToolkitTextDemo: language " + localisation.GetLanguage());
            UIDebugLog.Log("language " + localisation.GetLanguage());
        }
        if (chat == null)
            return;
        chat.StartUp();
        if (chat.label != null)
            chat.label.MakePixelPerfect();
        foreach (string line in chatLines)
            chat.Add(line);
    }

    void Update()
    {
        int frame = Time.frameCount;
        if (localisation != null && frame == languageFrame)
        {
            localisation.SetLanguage(secondLanguage);
            Debug.Log("ToolkitTextDemo: frame " + frame + " switches the language to " + localisation.GetLanguage());
            UIDebugLog.Log("language " + localisation.GetLanguage());
        }
        if (chat != null && frame == chatFrame)
            chat.Add(lastLine);
        if (System.Array.IndexOf(logFrames, frame) < 0)
            return;
        var parts = new List<string>();
        foreach (UILabel label in labels)
            if (label != null)
                parts.Add(label.name + "=\"" + label.GetText() + "\"");
        if (chat != null && chat.label != null)
            parts.Add(chat.name + "=\"" + chat.label.GetText().Replace("\n", " | ") + "\"");
        Debug.Log("ToolkitTextDemo: frame " + frame + " says " + string.Join(" ", parts.ToArray()));
    }

}
