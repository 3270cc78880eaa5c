namespace VezerEngine
{
    // A texture of two dimensions. Its members come with the rendering interface.
    public partial class Texture2D : Texture
    {
    }
}
