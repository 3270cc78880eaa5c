// A one-button notice that GameUtil opens under the interface root: shows its title, text and
// optional icon, keeps the menu closed while it is up, and closes on its button or Escape. The
// button first brings up the interface's follow-up object. The short notice has no button: a tap
// anywhere on the screen closes it (OnScreenTap, from its blocker), once it has been up for the
// question's tap delay, so that the tap that brought it does not take it away unseen. GameUtil
// counts the open notices for their depth; the count falls as they go.
using VezerEngine;

public class NoticePopup : MonoBehaviour
{
    public static int openCount;

    // The last frame a popup (a notice or a question) was up. Escape in that frame or the next is
    // the popup's: the windows under it, and the main menu's quit, leave the key alone, whichever
    // of them reads it first in the frame.
    private static int s_UpFrame = -2;

    public string titleText = "";
    public string bodyText = "";
    public string spriteName = "";
    public UILabel bodyLabel;
    public UILabel titleLabel;
    public UISprite iconSprite;
    public GameObject buttonObject;

    // The real time it came up at.
    private float m_ShownAt;

    // A popup coming up: the menu closes, its labels take its texts. The two-choice popup's too.
    public static void ShowTexts(UILabel titleLabel, string titleText, UILabel bodyLabel, string bodyText)
    {
        if (PanelController.instance != null)
            PanelController.instance.menuAvailable = false;
        if (bodyLabel != null)
            bodyLabel.SetText(bodyText);
        if (titleLabel != null)
            titleLabel.SetText(titleText);
    }

    public void OnEnable()
    {
        m_ShownAt = Time.realtimeSinceStartup;
        MarkUp();
    }

    // Called by every popup while it is up.
    public static void MarkUp()
    {
        s_UpFrame = Time.frameCount;
    }

    // Whether this frame's Escape belongs to a popup that is up or has just gone on it.
    public static bool EscapeIsTaken()
    {
        return Time.frameCount - s_UpFrame <= 1;
    }

    public void Start()
    {
        ShowTexts(titleLabel, titleText, bodyLabel, bodyText);
        if (!string.IsNullOrEmpty(spriteName) && iconSprite != null)
            iconSprite.SetSpriteName(spriteName);
    }

    public void Update()
    {
        MarkUp();
        if (Input.GetKeyDown(KeyCode.Escape))
            Close();
    }

    // The button's message. A missing follow-up object does not keep the notice open.
    public void OnButton()
    {
        GameObject followUp = SceneObjectRegistry.Lookup(ServiceTexts.NoticeFollowUpObject);
        if (followUp != null)
            followUp.SetActiveRecursively(true);
        else
            Debug.LogError(ServiceTexts.MissingObjectError + ServiceTexts.NoticeFollowUpObject);
        Close();
    }

    // A tap on the screen around a notice without a button.
    public void OnScreenTap()
    {
        if (Time.realtimeSinceStartup - m_ShownAt >= ConfirmPopup.TapAnswerDelaySeconds)
            Close();
    }

    public void Close()
    {
        if (PanelController.instance != null)
            PanelController.instance.menuAvailable = true;
        Destroy(gameObject);
    }

    public void OnDestroy()
    {
        openCount = Mathf.Max(openCount - 1, 0);
    }
}
