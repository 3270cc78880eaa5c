// Stand-in for the script-made textures of the rendering scripting API (a Texture2D made and filled
// from scripts): the screen fade gets no texture of its own.
using VezerEngine;

public static class FadeTexture
{
    // A 1 × 1 white texture, applied; none yet.
    public static Texture2D MakeWhite()
    {
        return null;
    }
}
