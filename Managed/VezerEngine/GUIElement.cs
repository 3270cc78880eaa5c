namespace VezerEngine
{
    // The base of the screen-space text and texture elements. Its members come with its engine class.
    public partial class GUIElement : Behaviour
    {
    }
}
