namespace VezerEngine
{
    // A piece of audio. Its members come with the audio system.
    public partial class AudioClip : Object
    {
    }
}
