namespace VezerEngine
{
    // The legacy animation player of a game object. Its members come with its engine class.
    public partial class Animation : Behaviour
    {
    }
}
