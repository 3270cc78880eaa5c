namespace VezerEngine
{
    // The elements of a lens flare: textures, sizes and colours along the line through the screen.
    public sealed class Flare : Object
    {
    }
}
