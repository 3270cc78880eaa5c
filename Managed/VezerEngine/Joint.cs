namespace VezerEngine
{
    // The base of the physics joints. Its members come with its engine class.
    public partial class Joint : Component
    {
    }
}
