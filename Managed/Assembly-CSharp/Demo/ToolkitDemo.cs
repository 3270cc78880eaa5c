using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// The widget toolkit demo on a fixed clock (captureFramerate frames a second): it logs the atlas it
// is given (texture size, sprite names and the records of the sprites it names), fills the bar to
// barFill, points at the sprite button at hoverFrame (hover) and presses it at pressFrame, and logs
// at every listed frame what each sprite shows.
public class ToolkitDemo : MonoBehaviour
{
    public int captureFramerate = 30;
    public UISpriteSheet atlas;
    public UIFillSprite bar;
    public float barFill = 0.6f;
    public GameObject button;
    public int hoverFrame = 10;
    public int pressFrame = 40;
    public UISprite[] shown = new UISprite[0];
    public int[] logFrames = new int[0];

    void Start()
    {
        Time.captureFramerate = captureFramerate;
        if (atlas == null)
        {
            Debug.Log("ToolkitDemo: no atlas");
            return;
        }
        Texture texture = atlas.GetTexture();
        Debug.Log("ToolkitDemo: atlas " + atlas.name + " " + (texture != null ? texture.width + " x " + texture.height : "without texture") +
                  ", sprites " + string.Join(" ", atlas.GetSpriteNames().ToArray()));
        foreach (UISprite sprite in shown)
            if (sprite != null)
            {
                UISpriteSheet.Entry entry = atlas.GetSprite(sprite.GetSpriteName());
                if (entry != null)
                    Debug.Log("ToolkitDemo: " + sprite.name + " draws " + entry.name + " outer " + Describe(entry.outer) + " inner " + Describe(entry.inner));
            }
        if (bar != null)
            bar.SetFillAmount(barFill);
    }

    void Update()
    {
        int frame = Time.frameCount;
        if (button != null && frame == hoverFrame)
        {
            button.SendMessage("OnPointerHover", true, SendMessageOptions.DontRequireReceiver);
            Debug.Log("ToolkitDemo: frame " + frame + " hovers over " + button.name);
        }
        if (button != null && frame == pressFrame)
        {
            button.SendMessage("OnPointerPress", true, SendMessageOptions.DontRequireReceiver);
            Debug.Log("ToolkitDemo: frame " + frame + " presses " + button.name);
        }
        if (System.Array.IndexOf(logFrames, frame) < 0)
            return;
        var parts = new List<string>();
        foreach (UISprite sprite in shown)
            if (sprite != null)
                parts.Add(sprite.name + "=" + sprite.GetSpriteName());
        Debug.Log("ToolkitDemo: frame " + frame + " shows " + string.Join(" ", parts.ToArray()));
    }

    private static string Describe(Rect r)
    {
        return string.Format(CultureInfo.InvariantCulture, "{0} {1} {2} {3}", r.x, r.y, r.width, r.height);
    }
}
