namespace VezerEngine
{
    // How a state's curves combine with those of the states below it.
    public enum AnimationBlendMode
    {
        Blend = 0,
        Additive = 1,
    }
}
