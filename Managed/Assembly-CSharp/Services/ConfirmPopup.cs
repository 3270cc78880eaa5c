// A two-choice popup: confirm sends its confirm message to the target, cancel or Escape its cancel
// message, then it closes. The menu stays closed while it is up.
using VezerEngine;

public class ConfirmPopup : MonoBehaviour
{
    public static int openCount;

    public string titleText;
    public string bodyText;
    public GameObject target;
    public string confirmMessage;
    public string cancelMessage;
    public UILabel bodyLabel;
    public UILabel titleLabel;

    public void Start()
    {
        PanelController.menuEnabled = false;
        bodyLabel.SetText(bodyText);
        titleLabel.SetText(titleText);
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
        if (target != null && !string.IsNullOrEmpty(message))
            target.SendMessage(message, SendMessageOptions.DontRequireReceiver);
        Close();
    }

    public void Close()
    {
        openCount = Mathf.Max(openCount - 1, 0);
        PanelController.menuEnabled = true;
        Destroy(gameObject);
    }
}
