namespace VezerEngine
{
    // Which depth textures a camera makes.
    [System.Flags]
    public enum DepthTextureMode
    {
        None = 0,
        Depth = 1,
        DepthNormals = 2,
    }
}
