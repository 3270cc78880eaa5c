// A one-button notice: shows its title, text and optional icon, keeps the menu closed while it is
// up, and closes on its button or Escape. The button first activates the follow-up object of the
// interface. GameUtil counts the open notices for their depth; the count falls as they go.
using VezerEngine;

public class NoticePopup : MonoBehaviour
{
    // A notice without a button is a bare object of this name, which its caller destroys.
    public const string NoButtonObjectName = "NoticeNoButton";

    public static int openCount;

    public string titleText;
    public string bodyText;
    public string spriteName;
    public UILabel bodyLabel;
    public UILabel titleLabel;
    public UISprite iconSprite;
    public GameObject buttonObject;

    public void Start()
    {
        PanelController.menuEnabled = false;
        bodyLabel.SetText(bodyText);
        titleLabel.SetText(titleText);
        if (!string.IsNullOrEmpty(spriteName) && iconSprite != null)
            iconSprite.SetSpriteName(spriteName);
    }

    public void Update()
    {
        if (Input.GetKeyDown(KeyCode.Escape))
            Close();
    }

    // The button's message.
    public void OnButton()
    {
        SceneObjectRegistry.instance.GetObject(ServiceTexts.NoticeFollowUpObject).SetActiveRecursively(true);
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
