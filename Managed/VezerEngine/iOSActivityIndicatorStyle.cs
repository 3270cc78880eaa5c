namespace VezerEngine
{
    // Styles of the loading activity indicator; a negative style shows none.
    public enum iOSActivityIndicatorStyle
    {
        DontShow = -1,
        WhiteLarge = 0,
        White = 1,
        Gray = 2,
    }
}
