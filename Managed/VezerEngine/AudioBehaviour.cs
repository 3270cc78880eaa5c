namespace VezerEngine
{
    // The base of the audio components. Its members come with its engine class.
    public partial class AudioBehaviour : Behaviour
    {
    }
}
