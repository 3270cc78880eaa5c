namespace VezerEngine
{
    // The base of every texture. Its members come with the rendering interface.
    public partial class Texture : Object
    {
    }
}
