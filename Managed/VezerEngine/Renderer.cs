namespace VezerEngine
{
    // What draws a game object. Its members come with its engine class.
    public partial class Renderer : Component
    {
    }
}
