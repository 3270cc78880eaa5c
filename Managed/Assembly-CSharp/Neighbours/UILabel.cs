// Stand-in for the widget toolkit's text label; deleted when the toolkit lands.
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
