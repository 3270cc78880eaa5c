namespace VezerEngine
{
    // Whether an animator poses its bones while none of its renderers is visible.
    public enum AnimatorCullingMode
    {
        AlwaysAnimate = 0,
        BasedOnRenderers = 1
    }
}
