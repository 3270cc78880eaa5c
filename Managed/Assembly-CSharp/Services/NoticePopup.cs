// The notice popup that GameUtil opens under the interface root: a title, a text, an optional
// icon and a close button. While it is up the menu stays closed; Escape or the button closes it
// (the button first brings up the object registered as its follow-up). The count of open notices
// sets each new popup's depth.
using VezerEngine;

public class NoticePopup : MonoBehaviour
{
    public static int openCount;

    public string titleText = "";
    public string bodyText = "";
    public string spriteName = "";
    public UILabel bodyLabel;
    public UILabel titleLabel;
    public UISprite iconSprite;
    public GameObject buttonObject;

    // A popup coming up: the menu closes, its labels take its texts. The two-choice popup's too.
    public static void ShowTexts(UILabel titleLabel, string titleText, UILabel bodyLabel, string bodyText)
    {
        PanelController.menuEnabled = false;
        if (bodyLabel != null)
            bodyLabel.SetText(bodyText);
        if (titleLabel != null)
            titleLabel.SetText(titleText);
    }

    public void Start()
    {
        ShowTexts(titleLabel, titleText, bodyLabel, bodyText);
        if (!string.IsNullOrEmpty(spriteName) && iconSprite != null)
            iconSprite.SetSpriteName(spriteName);
    }

    public void Update()
    {
        if (Input.GetKeyDown(KeyCode.Escape))
            Close();
    }

    // The close button's message.
    public void OnButton()
    {
        GameObject followUp = SceneObjectRegistry.Lookup(ServiceTexts.NoticeFollowUpObject);
        if (followUp != null)
            followUp.SetActiveRecursively(true);
        Close();
    }

    public void Close()
    {
        PanelController.menuEnabled = true;
        Destroy(gameObject);
    }

    public void OnDestroy()
    {
        openCount = Mathf.Max(openCount - 1, 0);
    }
}
