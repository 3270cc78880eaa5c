namespace VezerEngine
{
    // The network identity of a game object. Its members come with its engine class.
    public partial class NetworkView : Behaviour
    {
    }
}
