namespace VezerEngine
{
    // How far the graphics device handles textures whose sides are not powers of two.
    public enum NPOTSupport
    {
        None = 0,
        Restricted = 1,
        Full = 2,
    }
}
