// The prompt of a pick in battle (an enemy to attack, a member to use an item or a skill on): a
// title and a body label; closing it ends the pick.
using VezerEngine;

public class TargetPrompt : MonoBehaviour
{
    public UILabel titleLabel;
    public UILabel bodyLabel;

    // The two labels as children, made on first use.
    public void SetTexts(string title, string body)
    {
        if (titleLabel == null)
            titleLabel = NewLabel("Title");
        if (bodyLabel == null)
            bodyLabel = NewLabel("Body");
        titleLabel.SetText(title);
        bodyLabel.SetText(body);
    }

    private UILabel NewLabel(string labelName)
    {
        var holder = new GameObject(labelName);
        holder.transform.parent = transform;
        return holder.AddComponent<UILabel>();
    }

    public void Close()
    {
        gameObject.SetActiveRecursively(false);
    }
}
