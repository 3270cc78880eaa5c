namespace VezerEngine
{
    // The base of animation clips. Its members come with its engine class.
    public partial class Motion : Object
    {
    }
}
