namespace VezerEngine
{
    // The older names of the movie scaling modes (the same numbers as FullScreenMovieScalingMode).
    public enum iPhoneMovieScalingMode
    {
        None = 0,
        AspectFit = 1,
        AspectFill = 2,
        Fill = 3,
    }
}
