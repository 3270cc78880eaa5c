namespace VezerEngine
{
    // A sound source. Its members come with its engine class.
    public partial class AudioSource : AudioBehaviour
    {
    }
}
