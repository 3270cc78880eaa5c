namespace VezerEngine
{
    // The process-wide anisotropic filtering mode.
    public enum AnisotropicFiltering
    {
        Disable = 0,
        Enable = 1,
        ForceEnable = 2,
    }
}
