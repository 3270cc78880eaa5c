namespace VezerEngine
{
    // Whether a light is drawn per pixel, per vertex or as the quality level decides.
    public enum LightRenderMode
    {
        Auto = 0,
        ForcePixel = 1,
        ForceVertex = 2,
    }
}
