// The two-choice popup that GameUtil opens under the interface root: confirm sends confirmMessage,
// cancel (or Escape) sends cancelMessage to the target, and either closes it. While it is up the
// menu stays closed. The count of open popups sets each new popup's depth.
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

    // Set by the first choice: the popup lives on to the frame's end, and a second choice in that
    // frame (a button and Escape together) sends nothing more.
    private bool m_Closed;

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
        Choose(confirmMessage);
    }

    public void Cancel()
    {
        Choose(cancelMessage);
    }

    private void Choose(string message)
    {
        if (m_Closed)
            return;
        m_Closed = true;
        if (target != null && !string.IsNullOrEmpty(message))
            target.SendMessage(message, SendMessageOptions.DontRequireReceiver);
        Close();
    }

    private void Close()
    {
        openCount = Mathf.Max(openCount - 1, 0);
        PanelController.menuEnabled = true;
        Destroy(gameObject);
    }
}
