namespace VezerEngine
{
    // Which states Animation.Play and CrossFade stop or fade out: those of the same layer, or all.
    public enum PlayMode
    {
        StopSameLayer = 0,
        StopAll = 4,
    }
}
