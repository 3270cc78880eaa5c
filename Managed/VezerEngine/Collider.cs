namespace VezerEngine
{
    // A physics shape. Its members come with its engine class.
    public partial class Collider : Component
    {
    }
}
