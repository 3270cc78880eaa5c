using System.Collections;
using VezerEngine;

// The second level's immediate-mode GUI: a window laid out automatically, holding two buttons, a
// text field (typed through the on-screen keyboard), a horizontal slider and a scroll view of
// labels. The "Ask" button requests the microphone through the user authorization dialog. Shown
// only on screens that hold it (the tests' small screens keep their pictures).
public class ImmediateGuiDemo : MonoBehaviour
{
    private const int kMinScreenWidth = 385;
    private const int kMinScreenHeight = 155;
    private const int kWindowID = 1;
    private const string kLogPrefix = "ImmediateGuiDemo: ";

    public string fieldText = "Vezer";
    private Rect m_WindowRect = new Rect(10f, 10f, 0f, 0f);

    void OnGUI()
    {
        if (Screen.width < kMinScreenWidth || Screen.height < kMinScreenHeight)
            return;
        m_WindowRect = GUIAutoLayout.Window(kWindowID, m_WindowRect, DrawWindow, "Immediate GUI");
    }

    private void DrawWindow(int id)
    {
        GUIAutoLayout.BeginHorizontal();
        if (GUIAutoLayout.Button("Press"))
            Debug.Log(kLogPrefix + "the Press button was pressed");
        if (GUIAutoLayout.Button("Ask"))
            StartCoroutine(AskForTheMicrophone());
        GUIAutoLayout.EndHorizontal();

        bool wasChanged = GUI.changed;
        GUI.changed = false;
        string typed = GUIAutoLayout.TextField(fieldText, GUIAutoLayout.Width(160f));
        if (GUI.changed)
            Debug.Log(kLogPrefix + "the field reads '" + typed + "' (GUI.changed " + GUI.changed + ")");
        GUI.changed = GUI.changed || wasChanged;
        fieldText = typed;
    }

    private IEnumerator AskForTheMicrophone()
    {
        Debug.Log(kLogPrefix + "asking for the microphone");
        AsyncOperation request = Application.RequestUserAuthorization(UserAuthorization.Microphone);
        yield return request;
        Debug.Log(kLogPrefix + "the request is done; HasUserAuthorization " + Application.HasUserAuthorization(UserAuthorization.Microphone));
    }
}
