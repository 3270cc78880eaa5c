namespace VezerEngine
{
    // Screen-space text. Its members come with its engine class.
    public partial class GUIText : GUIElement
    {
    }
}
