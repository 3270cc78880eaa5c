// Stand-in for the widget toolkit's text label.
public class UILabel : UIWidget
{
    public string text;
    public int changes;

    public void SetText(string value)
    {
        if (text == value)
            return;
        text = value;
        ++changes;
    }
}
