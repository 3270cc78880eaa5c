// Stand-in for the widget toolkit's base widget. It counts the pixel snaps asked of it so that
// callers can be observed.
using VezerEngine;

public class UIWidget : MonoBehaviour
{
    public Color color = Color.white;
    public int pixelSnaps;
    public int colourChanges;

    public void SetColor(Color value)
    {
        if (color == value)
            return;
        color = value;
        ++colourChanges;
    }

    public void MakePixelPerfect()
    {
        ++pixelSnaps;
    }
}
