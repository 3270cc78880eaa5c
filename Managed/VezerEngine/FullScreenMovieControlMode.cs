namespace VezerEngine
{
    // The controls a full-screen movie shows.
    public enum FullScreenMovieControlMode
    {
        Full = 0,
        Minimal = 1,
        CancelOnInput = 2, // no controls; a touch ends the movie
        Hidden = 3,
    }
}
