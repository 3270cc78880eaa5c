using VezerEngine;

// The screen fade's texture: one pixel of one colour, applied. Install makes one the fade object's
// texture, whether the fade object is new or already there.
public static class ScreenFadeTexture
{
    public static Texture2D Make(Color colour)
    {
        var texture = new Texture2D(1, 1);
        texture.SetPixel(0, 0, colour);
        texture.Apply();
        return texture;
    }

    public static Texture2D Install(Color colour)
    {
        Texture2D texture = Make(colour);
        TweenEngine.SetFadeTexture(texture, ScreenTexts.FadeDepth);
        TweenEngine.SwapFadeTexture(texture);
        return texture;
    }
}
