namespace VezerEngine
{
    // A camera. Its members come with its engine class.
    public partial class Camera : Behaviour
    {
    }
}
