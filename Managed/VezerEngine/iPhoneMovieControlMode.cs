namespace VezerEngine
{
    // The older names of the full-screen movie controls (the same numbers as FullScreenMovieControlMode).
    public enum iPhoneMovieControlMode
    {
        Full = 0,
        Minimal = 1,
        CancelOnTouch = 2,
        Hidden = 3,
        VolumeOnly = 1,
    }
}
