namespace VezerEngine
{
    // The colour space a render texture is read and written in.
    public enum RenderTextureReadWrite
    {
        Default = 0,
        Linear = 1,
        sRGB = 2,
    }
}
