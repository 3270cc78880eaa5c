// Stand-in for the widget toolkit's text label; deleted when the toolkit lands.
public class UILabel : UIWidget
{
    public string text;
}
