namespace VezerEngine
{
    // A physics body. Its members come with its engine class.
    public partial class Rigidbody : Component
    {
    }
}
