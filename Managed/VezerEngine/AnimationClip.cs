namespace VezerEngine
{
    // Keyframed curves for the legacy animation player. Its members come with its engine class.
    public partial class AnimationClip : Motion
    {
    }
}
