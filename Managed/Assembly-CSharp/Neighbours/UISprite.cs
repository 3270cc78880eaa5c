// Stand-in for the widget toolkit's sprite. It keeps its sprite name and its atlas.
using System.Collections.Generic;

public class UISprite : UIWidget
{
    public string spriteName;
    public VezerEngine.Object atlas;
    public readonly List<string> names = new List<string>();

    public void SetSpriteName(string value)
    {
        spriteName = value;
        names.Add(value);
    }
}
