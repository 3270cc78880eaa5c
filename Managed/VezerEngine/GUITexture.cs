namespace VezerEngine
{
    // A screen-space texture. Its members come with its engine class.
    public partial class GUITexture : GUIElement
    {
    }
}
