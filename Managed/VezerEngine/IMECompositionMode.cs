namespace VezerEngine
{
    // Whether typed text goes through an input method's composition; stored only on this platform.
    public enum IMECompositionMode
    {
        Auto = 0,
        On = 1,
        Off = 2,
    }
}
