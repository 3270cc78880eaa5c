// Stand-in for the rendering scripting API's script-made textures (0.14); replaced when Texture2D
// can be made and filled from scripts. Until then the screen fade gets no texture of its own.
using VezerEngine;

public static class FadeTexture
{
    // A 1 × 1 white texture, applied; none yet.
    public static Texture2D MakeWhite()
    {
        return null;
    }
}
