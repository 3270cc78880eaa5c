// A two-choice popup that GameUtil opens under the interface root: confirm sends its confirm
// message to the target, cancel or Escape its cancel message, then it closes. The menu stays
// closed while it is up. The count of open popups sets each new popup's depth.
using VezerEngine;

public class ConfirmPopup : MonoBehaviour
{
    public static int openCount;

    public string titleText = "";
    public string bodyText = "";
    public GameObject target;
    public string confirmMessage = "";
    public string cancelMessage = "";
    public UILabel bodyLabel;
    public UILabel titleLabel;

    // Set by the first answer: the popup lives on to the frame's end, and a second answer in that
    // frame (a button and Escape together) sends nothing more.
    private bool m_Answered;

    public void Start()
    {
        NoticePopup.ShowTexts(titleLabel, titleText, bodyLabel, bodyText);
    }

    public void Update()
    {
        if (Input.GetKeyDown(KeyCode.Escape))
            Cancel();
    }

    public void Confirm()
    {
        Answer(confirmMessage);
    }

    public void Cancel()
    {
        Answer(cancelMessage);
    }

    private void Answer(string message)
    {
        if (m_Answered)
            return;
        m_Answered = true;
        if (target != null && !string.IsNullOrEmpty(message))
            target.SendMessage(message, SendMessageOptions.DontRequireReceiver);
        Close();
    }

    // Closes, unanswered, the open questions the object asked: once the asker has gone (a list or
    // a command panel closed under its question) an answer would find nobody waiting for it.
    public static void CloseAskedBy(GameObject asker)
    {
        SceneObjectRegistry registry = SceneObjectRegistry.instance;
        if (registry == null || asker == null)
            return;
        foreach (ConfirmPopup popup in registry.GetComponentsInChildren<ConfirmPopup>(true))
            if (popup != null && popup.target == asker && !popup.m_Answered)
            {
                popup.m_Answered = true;
                popup.Close();
            }
    }

    public void Close()
    {
        openCount = Mathf.Max(openCount - 1, 0);
        if (PanelController.instance != null)
            PanelController.instance.menuAvailable = true;
        Destroy(gameObject);
    }
}
