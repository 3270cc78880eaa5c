// Stand-in for the widget toolkit's sprite, on the real widget base. It keeps its sprite name and
// its atlas, draws nothing (it has no material) and counts the pixel snaps asked of it.
using System.Collections.Generic;

public class UISprite : UIWidget
{
    public string spriteName;
    public VezerEngine.Object atlas;
    public readonly List<string> names = new List<string>();
    public int pixelSnaps;

    public void SetSpriteName(string value)
    {
        spriteName = value;
        names.Add(value);
    }

    public override void MakePixelPerfect()
    {
        ++pixelSnaps;
        base.MakePixelPerfect();
    }
}
