// A two-choice popup that GameUtil opens under the interface root: confirm sends its confirm
// message to the target, cancel or Escape its cancel message, then it closes. The menu stays
// closed while it is up, and the Escape it takes closes nothing under it. The count of open popups sets each new popup's depth.
//
// Its buttons answer through OnYesButton and OnNoButton, which take no tap in the popup's first
// half second: the popup comes up under the finger that asked, and the second tap of a double tap
// would otherwise answer a question the player never saw.
using VezerEngine;

public class ConfirmPopup : MonoBehaviour
{
    // Seconds of real time from the popup's coming up to the first tap it takes: a double tap's
    // second tap comes within it.
    public const float TapAnswerDelaySeconds = 0.5f;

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
    // The real time it came up at.
    private float m_ShownAt;

    public void OnEnable()
    {
        m_ShownAt = Time.realtimeSinceStartup;
        NoticePopup.MarkUp();
    }

    public void Start()
    {
        NoticePopup.ShowTexts(titleLabel, titleText, bodyLabel, bodyText);
    }

    public void Update()
    {
        NoticePopup.MarkUp();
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

    // The buttons' taps: an answer once the popup has been up for the delay, none before.
    public void OnYesButton()
    {
        if (TakesTaps())
            Confirm();
    }

    public void OnNoButton()
    {
        if (TakesTaps())
            Cancel();
    }

    private bool TakesTaps()
    {
        return Time.realtimeSinceStartup - m_ShownAt >= TapAnswerDelaySeconds;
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
