namespace VezerEngine
{
    // A light. Its members come with its engine class.
    public partial class Light : Behaviour
    {
    }
}
