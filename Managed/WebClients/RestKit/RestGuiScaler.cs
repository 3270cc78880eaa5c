// The REST kit's base for test screens drawn with the immediate-mode GUI: buttons in one or two
// full-height columns sized for the screen, single buttons in the bottom corners, and toggle
// buttons that remember their state by label. A derived component calls these from its OnGUI.
using System.Collections.Generic;
using VezerEngine;

public class RestGuiScaler : MonoBehaviour
{
    // A screen this many pixels wide or high takes the large buttons.
    public const int RetinaSide = 960;

    protected Dictionary<string, bool> toggleStates = new Dictionary<string, bool>();
    protected float columnWidth;
    protected float buttonHeight;

    public static bool IsRetinaSize(int width, int height)
    {
        return width >= RetinaSide || height >= RetinaSide;
    }

    public bool IsRetina()
    {
        return IsRetinaSize(Screen.width, Screen.height);
    }

    public void BeginColumn()
    {
        columnWidth = Screen.width / 2 - 15;
        buttonHeight = IsRetina() ? 70f : 30f;
        GUIStyle button = GUI.skin.button;
        RectOffset margin = button.margin;
        margin.left = 0;
        margin.right = 0;
        margin.top = 10;
        margin.bottom = 0;
        button.stretchWidth = true;
        button.fixedHeight = buttonHeight;
        button.wordWrap = false;
        GUIAutoLayout.BeginArea(new Rect(10f, 10f, columnWidth, Screen.height));
        GUIAutoLayout.BeginVertical();
    }

    public void EndColumn()
    {
        EndColumn(false);
    }

    public void EndColumn(bool hasSecondColumn)
    {
        GUIAutoLayout.EndVertical();
        GUIAutoLayout.EndArea();
        if (hasSecondColumn)
            BeginRightColumn();
    }

    public void BeginRightColumn()
    {
        GUIAutoLayout.BeginArea(new Rect(Screen.width - columnWidth - 10f, 10f, columnWidth, Screen.height));
        GUIAutoLayout.BeginVertical();
    }

    public bool BottomLeftButton(string text, float width)
    {
        return BottomButton(text, 10f, width);
    }

    public bool BottomRightButton(string text, float width)
    {
        return BottomButton(text, Screen.width - width - 10f, width);
    }

    public bool BottomCenterButton(string text, float width)
    {
        return BottomButton(text, Screen.width / 2 - width / 2f, width);
    }

    private bool BottomButton(string text, float x, float width)
    {
        return GUI.Button(new Rect(x, Screen.height - buttonHeight - 10f, width, buttonHeight), text);
    }

    // A layout button showing defaultText while its state is on (bold, red) and selectedText while
    // it is off (bold and italic, yellow); a click flips the state, which it returns. The button
    // style and the content colour are left plain and white.
    public bool ToggleButton(string defaultText, string selectedText)
    {
        bool state = ToggleButtonState(defaultText);
        string label = state ? defaultText : selectedText;
        GUIStyle button = GUI.skin.button;
        button.fontStyle = state ? FontStyle.Bold : FontStyle.BoldAndItalic;
        GUI.contentColor = state ? Color.red : Color.yellow;
        if (GUIAutoLayout.Button(label))
            toggleStates[defaultText] = label != defaultText;
        button.fontStyle = FontStyle.Normal;
        GUI.contentColor = Color.white;
        return toggleStates[defaultText];
    }

    // The toggle's state, on for a label not seen before.
    public bool ToggleButtonState(string defaultText)
    {
        bool state;
        if (!toggleStates.TryGetValue(defaultText, out state))
            toggleStates[defaultText] = state = true;
        return state;
    }
}
